// The steps the round tests share: a registered player chosen in the player box, clicks, keys typed into
// the answer box as the toolkit delivers them, and regions of the window read back from the X server.
#pragma once
#include <memory>
#include <string>

#include "program_fixture.h"

class RoundTest : public ProgramTest {
protected:
    // Starts the program and keeps the window's contents even where another window covers it, so that
    // pixels read back are the window's own.
    void startWindow();

    static std::string playerFile(const std::string& name);
    // A player file as registration writes it, with `levelLine` as its second line.
    static void registerPlayer(const std::string& name, const std::string& levelLine);
    // Types the name into the player box's entry, as the pupil does.
    void choosePlayer(const std::string& name);
    // Registers and chooses the player, then clicks "Jouer".
    void playAt(const std::string& name, const std::string& levelLine);
    // playAt, then a click on the start button: the first number is asked.
    void startRound(const std::string& name, const std::string& levelLine);

    void click(TButton* button);
    void activate(TMenuItem* item);
    // One key press delivered to the window's focus widget; '\b' is Backspace and '\r' Enter.
    void press(char key);
    // Gives the answer box the focus and presses each key in turn.
    void type(const std::string& keys);
    // True when the answer box is the window's focus widget.
    static bool answerBoxHasFocus();
};

// A rectangle of the form's client area as the X server holds it; coordinates stay the client area's.
class ClientRegion {
public:
    ClientRegion(int x, int y, int width, int height);
    ClientRegion(const ClientRegion&) = delete;
    ClientRegion& operator=(const ClientRegion&) = delete;
    ~ClientRegion();
    Rgb at(int x, int y) const;
    bool sameAs(const ClientRegion& other) const;

private:
    int x_, y_, width_, height_;
    GdkPixbuf* pixbuf_ = nullptr;
};

// The gauge label's rectangle in the client area.
inline constexpr int gaugeLeft = 831, gaugeTop = 16, gaugeWidth = 120, gaugeHeight = 474;

// The gauge as it shows now, in the label's own coordinates.
class GaugeView {
public:
    GaugeView() : region_(gaugeLeft, gaugeTop, gaugeWidth, gaugeHeight) {}
    Rgb at(int x, int y) const { return region_.at(gaugeLeft + x, gaugeTop + y); }
    bool sameAs(const GaugeView& other) const { return region_.sameAs(other.region_); }

private:
    ClientRegion region_;
};

// Has the toolkit repaint the gauge's area of the client window now, as after being uncovered.
void repaintGaugeArea();

// Counts the pictures loaded into an image from the moment it is made.
class PictureLoads {
public:
    explicit PictureLoads(TImage* image);
    int count() const { return *count_; }

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

// True when a picture holds exactly the pixels of the named resource.
bool showsResource(const TGraphic& graphic, const std::string& name);
