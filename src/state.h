// The exercise state: the module-level variables of the main window's module, with their start values.
// Nothing else holds exercise state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "components/classes.h"

namespace state {

// The loaded player's level; may exceed 16 until the next round set-up brings it down.
inline int32_t currentLevel = 1;
// Points of the round.
inline int32_t score = 0;
// Round-clock ticks of the round, 0 to 100; also the gauge's fill in percent.
inline int32_t elapsedTicks = 0;
// Range of scale images allowed at the level: indexes firstScale to scaleLimit - 1.
inline int32_t firstScale = 0;
inline int32_t scaleLimit = 0;
// First number shown on each scale image: 1, then 5k - 2.
inline constexpr std::array<int32_t, 20> scaleStarts{1,  3,  8,  13, 18, 23, 28, 33, 38, 43,
                                                     48, 53, 58, 63, 68, 73, 78, 83, 88, 93};
// The number to read minus the first number of the shown scale image.
inline int32_t markPosition = 0;
// 3 on the scale image that starts at 1 (its first three positions have no tick), else 0.
inline int32_t markerShift = 0;
// The number to read; 0 while the demonstration item is shown.
inline int32_t targetNumber = 0;
// The chosen player and the name of the player file; "null" while none is chosen.
inline std::string playerName;
// The players directory, relative to the working directory.
inline const std::string playersDir = "./Eleves/VOSKG1/";
// 1 once a save point of the round has returned without error; 0 again at each round set-up.
inline int32_t resultSaved = 0;
// 1 while the last load of the chosen player failed: the results list does not hold that player's file,
// and a save would throw its results away.
inline int32_t loadFailed = 0;
// 1 once the round has raised the level; 0 again at each round set-up. A round raises it at most once.
inline int32_t levelRaised = 0;

// The numbers asked last, each new one overwriting the oldest; the 1 counts as recent at start.
inline std::array<int32_t, 11> recentNumbers{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The slot of recentNumbers that the next number asked overwrites.
inline int32_t historyIndex = 0;
// Ticks of the 456 ms timer since start-up: steers the choice of scale image and number.
inline int32_t tickCount = 0;
// First number of the scale image shown; 0 while none has been chosen.
inline int32_t scaleBase = 0;
// First number of the scale image the scale picture shows, which the delayed reload loads again; 0 while
// none has been loaded, or when the last one did not decode.
inline int32_t shownScale = 0;
// Draws made by the last choice of a number.
inline int32_t drawCount = 0;
// Ticks of the reload timer since it was started.
inline int32_t reloadDelay = 0;

// The gauge's frame color, the same as the gauge label's background.
inline constexpr TColor gaugeColor = 0xAA10AA;

}  // namespace state
