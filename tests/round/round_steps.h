// The steps the round tests share: a registered player chosen and his round started, the gauge read
// back from the X server, the pictures the scale image loads, and where the marker stands.
#pragma once
#include <cstdint>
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

// The marker's left edge that puts its point (columns 29 to 36 of the marker) over the face of each tick
// position of a scale image, from the image's left.
inline constexpr int markerLeftOverTick[15] = {64,  112, 160, 208, 256, 304, 352, 400,
                                               448, 496, 544, 592, 640, 688, 736};
// The tick position of a number on the scale image that begins with `first`: "1p" has no tick at its
// first three positions, every other image has its first number at its first position.
int tickPositionOf(int32_t first, int32_t number);

// The number the marker points at, read off the screen: the shown image's first number (the one it is
// named after, state::scaleBase) plus the ticks left of the one under the marker's point. -1, with a
// failure saying why, when the point is over no tick.
int32_t numberUnderMarkerOnScreen();
