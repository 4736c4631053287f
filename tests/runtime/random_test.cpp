// The pseudo-random generator: its clock seed and draws below a bound.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Reseeds before drawing, so two calls with the same seed give whole sequences that can be
// compared element by element.
std::vector<int32_t> draws(uint32_t seed, int32_t range, int count) {
    RandSeed(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random(range));
    return out;
}

TEST(Random, StaysInRange) {
    RandSeed(12345);
    // A range of 1 leaves only 0 to draw, and INT32_MAX checks the top of the bound.
    for (int32_t range : {1, 2, 3, 7, 10, 100, 1000000, INT32_MAX}) {
        SCOPED_TRACE(range);
        for (int i = 0; i < 20000; ++i) {
            const int32_t r = Random(range);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, range);
        }
    }
    // A range of zero or below gives 0 rather than failing.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    Randomize();
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random(6), 6);
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(draws(42, 1000, 500), draws(42, 1000, 500));
    EXPECT_NE(draws(42, 1000, 500), draws(43, 1000, 500));

    std::mt19937 reference(42);  // the documented formula on a generator of our own
    const auto ours = draws(42, 37, 500);
    // Each draw is the high 32 bits of a 32-bit output times the range. An output of 2^31 with
    // range 37 gives (2^31 × 37) >> 32 = 18, always below 37.
    for (int32_t value : ours) EXPECT_EQ(value, static_cast<int32_t>((uint64_t{reference()} * 37u) >> 32));
}

TEST(Random, UsesEveryValue) {
    RandSeed(7);
    std::vector<int> seen(10);
    for (int i = 0; i < 10000; ++i) ++seen[Random(10)];
    // 10000 draws over 10 values average 1000 each, so more than 800 for every value shows each
    // one turns up.
    for (int count : seen) EXPECT_GT(count, 800);
}

}  // namespace
