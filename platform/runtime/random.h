// The run-time library's pseudo-random generator (MT19937).
#pragma once
#include <cstdint>

// Seeds the generator from the clock, in whole seconds.
void Randomize();
// Seeds the generator with a fixed value (tests).
void RandSeed(uint32_t seed);
// A uniform integer from 0 to range - 1: the upper 32 bits of the 64-bit product of the generator's
// 32-bit output and range. 0 for a range of 0 or less.
int32_t Random(int32_t range);
