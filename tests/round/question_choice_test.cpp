// Choosing what the pupil reads: the tick counter picks the scale image, the draw avoids the multiples of
// 5 and the recent numbers until its 51st try, the ring of recent numbers wraps, and the marker stands
// above the number's tick.
#include <algorithm>
#include <climits>
#include <iterator>

#include "round_steps.h"
#include "runtime/random.h"
#include "runtime/sysutils.h"
#include "state.h"

namespace {
struct Range {
    int lo, hi;
};
// Ranges of the level table, and one of a single image at each end.
constexpr Range ranges[] = {{0, 2},  {0, 3},   {1, 4},  {4, 8}, {0, 8},
                            {9, 14}, {14, 20}, {0, 20}, {0, 1}, {19, 20}};

// The image each range shows (named by its first number) at each of these tick counts: the count
// modulo the number of images in the range picks one, in order from the range's first.
constexpr int32_t tickCounts[] = {0, 1, 2, 3, 5, 7, 19, 20, 21, 123457, 1 << 30};
constexpr int32_t imagePicked[std::size(ranges)][std::size(tickCounts)] = {
    {1, 3, 1, 3, 3, 3, 3, 1, 3, 3, 1},
    {1, 3, 8, 1, 8, 3, 3, 8, 1, 3, 3},
    {3, 8, 13, 3, 13, 8, 8, 13, 3, 8, 8},
    {18, 23, 28, 33, 23, 33, 33, 18, 23, 23, 18},
    {1, 3, 8, 13, 23, 33, 13, 18, 23, 3, 1},
    {43, 48, 53, 58, 43, 53, 63, 43, 48, 53, 63},
    {68, 73, 78, 83, 93, 73, 73, 78, 83, 73, 88},
    {1, 3, 8, 13, 23, 33, 93, 1, 3, 83, 18},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {93, 93, 93, 93, 93, 93, 93, 93, 93, 93, 93},
};

bool isRecent(const std::array<int32_t, 11>& ring, int32_t n) {
    return std::find(ring.begin(), ring.end(), n) != ring.end();
}
}  // namespace

TEST_F(RoundTest, TheTickCounterAlonePicksTheScaleImage) {
    startProgram();
    for (size_t r = 0; r < std::size(ranges); ++r) {
        const Range range = ranges[r];
        for (size_t t = 0; t < std::size(tickCounts); ++t) {
            const int32_t ticks = tickCounts[t];
            SCOPED_TRACE(testing::Message()
                         << "range " << range.lo << "-" << range.hi << ", tickCount " << ticks);
            state::tickCount = ticks;
            const int32_t expected = imagePicked[r][t];
            for (uint32_t seed : {1u, 77u}) {
                RandSeed(seed);
                Form1->choixregleP(range.lo, range.hi);
                EXPECT_EQ(state::scaleBase, expected);
            }
            EXPECT_TRUE(showsResource(*Form1->Image2->Picture()->Graphic(), IntToStr(expected) + "p"));
            EXPECT_EQ(state::markerShift, expected == 1 ? 3 : 0);
        }
    }
}

TEST_F(RoundTest, OnlyTheFiftyFirstDrawMayAskARecentNumberOrAMultipleOfFive) {
    startProgram();
    RandSeed(20240611);
    int leftOnOne[2] = {INT_MAX, INT_MIN}, leftElsewhere[2] = {INT_MAX, INT_MIN};
    int choices = 0, takenAtFiftyOne = 0;
    for (const Range range : ranges) {
        if (range.hi - range.lo == 1) continue;  // a single image soon has every number of it recent
        state::firstScale = range.lo;
        state::scaleLimit = range.hi;
        for (int32_t ticks = 0; ticks < 160; ++ticks, ++choices) {
            state::tickCount = ticks * 7 + range.lo;
            const auto before = state::recentNumbers;
            const int32_t slot = state::historyIndex;
            Form1->proposer();
            SCOPED_TRACE(testing::Message() << "choice " << choices << ": " << state::targetNumber
                                            << " after " << state::drawCount << " draws");

            const int32_t positions = state::scaleBase == 1 ? 12 : 15;
            ASSERT_GE(state::drawCount, 1);
            ASSERT_LE(state::drawCount, 51);
            ASSERT_GE(state::markPosition, 0);
            ASSERT_LT(state::markPosition, positions);
            ASSERT_EQ(state::targetNumber, state::scaleBase + state::markPosition);
            if (state::drawCount <= 50) {
                EXPECT_FALSE(isRecent(before, state::targetNumber));
                EXPECT_NE(state::targetNumber % 5, 0);
            } else {
                ++takenAtFiftyOne;
            }
            EXPECT_EQ(state::recentNumbers[slot], state::targetNumber);
            EXPECT_EQ(state::historyIndex, (slot + 1) % 11);

            const int left = Form1->Image4->Left();
            ASSERT_EQ(left, markerLeftOverTick[tickPositionOf(state::scaleBase, state::targetNumber)]);
            int* seen = state::scaleBase == 1 ? leftOnOne : leftElsewhere;
            seen[0] = std::min(seen[0], left);
            seen[1] = std::max(seen[1], left);
        }
    }
    // Positions 0 and 14 on an image above 1; the numbers 1 and 12 on the image that starts at 1.
    EXPECT_EQ(leftElsewhere[0], 64);
    EXPECT_EQ(leftElsewhere[1], 736);
    EXPECT_EQ(leftOnOne[0], 208);
    EXPECT_EQ(leftOnOne[1], 736);
    EXPECT_LT(takenAtFiftyOne, choices / 100);
}

TEST_F(RoundTest, FiftyFirstDrawIsTakenWhenEveryNumberOfTheFirstImageIsRecent) {
    startProgram();
    state::recentNumbers = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 0};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandSeed(seed);
        state::tickCount = static_cast<int32_t>(seed * 3);
        Form1->choixregleP(0, 1);
        EXPECT_EQ(state::scaleBase, 1);
        EXPECT_EQ(state::drawCount, 51);
        EXPECT_EQ(state::targetNumber, 1 + state::markPosition);
        EXPECT_TRUE(isRecent(state::recentNumbers, state::targetNumber) || state::targetNumber % 5 == 0);
    }
    // One number of the image not recent: the draw finds it well before the cap.
    state::recentNumbers[9] = 0;
    RandSeed(5);
    Form1->choixregleP(0, 1);
    EXPECT_LT(state::drawCount, 51);
    EXPECT_EQ(state::targetNumber, 12);
}

TEST_F(RoundTest, RecentNumbersRingWrapsAtTheTwelfthNumber) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "16"));
    // The demonstration number is not recorded.
    EXPECT_EQ(state::recentNumbers, (std::array<int32_t, 11>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state::historyIndex, 0);

    click(Form1->commence);
    std::vector<int32_t> asked{state::targetNumber};
    EXPECT_NE(asked[0], 1);  // the 1 of slot 0 counts as recent until overwritten
    // Timer1 ticks between the questions, so they come from several images.
    RandSeed(3);
    for (int i = 1; i < 11; ++i) {
        state::tickCount = 100 + i;
        Form1->proposer();
        asked.push_back(state::targetNumber);
    }
    EXPECT_EQ(state::historyIndex, 0);
    for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(state::recentNumbers[slot], asked[slot]) << slot;

    state::tickCount = 111;
    Form1->proposer();
    ASSERT_LE(state::drawCount, 50);
    EXPECT_EQ(state::historyIndex, 1);
    EXPECT_EQ(state::recentNumbers[0], state::targetNumber);
    EXPECT_NE(state::targetNumber, asked[0]);
    for (int slot = 1; slot < 11; ++slot) EXPECT_EQ(state::recentNumbers[slot], asked[slot]) << slot;
}
