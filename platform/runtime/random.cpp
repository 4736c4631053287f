// The run-time library's pseudo-random generator (MT19937).
#include "runtime/random.h"

#include <ctime>
#include <random>

namespace {
std::mt19937 generator;  // default seed until Randomize or RandSeed
}

void Randomize() { generator.seed(static_cast<uint32_t>(std::time(nullptr))); }

void RandSeed(uint32_t seed) { generator.seed(seed); }

int32_t Random(int32_t range) {
    if (range <= 0) return 0;
    const uint64_t draw = static_cast<uint32_t>(generator());
    return static_cast<int32_t>((draw * static_cast<uint32_t>(range)) >> 32);
}
