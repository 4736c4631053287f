// The steps the round tests share: a registered player chosen and his round started, the gauge read
// back from the X server, and the pictures the scale image loads.
#pragma once
#include <memory>
#include <string>

#include "program_fixture.h"

class RoundTest : public ProgramTest {
protected:
    // Registers and chooses the player, then clicks "Jouer".
    void playAt(const std::string& name, const std::string& levelLine);
    // playAt, then a click on the start button: the first number is asked.
    void startRound(const std::string& name, const std::string& levelLine);

    // True when the answer box is the window's focus widget.
    static bool answerBoxHasFocus();
};

// The gauge label's rectangle in the client area.
inline constexpr int gaugeLeft = 831, gaugeTop = 16, gaugeWidth = 120, gaugeHeight = 474;

// The gauge as it shows now, in the label's own coordinates.
class GaugeView {
public:
    GaugeView() : shot_(Form1->clientFixed(), gaugeLeft, gaugeTop, gaugeWidth, gaugeHeight) {}
    Rgb at(int x, int y) const { return shot_.at(gaugeLeft + x, gaugeTop + y); }
    bool sameAs(const GaugeView& other) const { return shot_ == other.shot_; }

private:
    ClientShot shot_;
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
