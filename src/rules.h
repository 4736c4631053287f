// The exercise's rules that the steps share, named: the length of a round, the level rule, the
// marker's place above a tick and the keys the answer box knows.
#pragma once
#include <cstdint>

namespace rules {

// A round lasts this many ticks of the 800 ms round clock: 80 seconds.
inline constexpr int32_t roundTicks = 100;

// The level rule. A round that runs to its end raises the level at 20 points or more; a round left
// early by "Changer de joueur" raises it only past 20, so that leaving early never earns more than
// playing the round out.
inline constexpr int32_t pointsToRaise = 20;
inline bool roundEndRaisesLevel(int32_t score) { return score >= pointsToRaise; }
inline bool changingPlayerRaisesLevel(int32_t score) { return score > pointsToRaise; }

// The marker stands above tick position markerShift + markPosition: the positions lie 48 pixels apart,
// the first one 64 pixels from the client area's left edge.
inline int32_t markerLeft(int32_t markerShift, int32_t markPosition) {
    return (markerShift + markPosition) * 48 + 64;
}

// Characters the answer box's key handler sees; keySwallowed in their place drops the key.
inline constexpr char keyBackspace = 8;
inline constexpr char keyEnter = 13;
inline constexpr char keySwallowed = 0;

}  // namespace rules
