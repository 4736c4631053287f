// The ways out of the program as save points: the menu's "Quitter" and the close request each save the
// round once and end the program, a round saved at its end is not saved again, and "Quitter" on the
// end-of-round panel saves nothing.
#include "session_steps.h"
#include "state.h"

namespace {
const std::string savedAtLevelThree =
    "Niveau atteint :\n3\nTes résultats :\nNiveau 3 - nombres 3 à 27 : 8 points.";
}

enum class Way { Quitter, Close };

struct LeaveCase {
    const char* name;
    Way first, second;
};
inline void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeaveTest : public SessionTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void leave(Way way) {
        if (way == Way::Quitter) activate(Form1->MenuItem4);
        else requestClose();
    }
};

const auto bothOrders = ::testing::Values(LeaveCase{"QuitterThenClose", Way::Quitter, Way::Close},
                                          LeaveCase{"CloseThenQuitter", Way::Close, Way::Quitter});
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

class LeaveMidRoundTest : public LeaveTest {};

TEST_P(LeaveMidRoundTest, WritesTheRoundOnceAndEnds) {
    startRound("Paul", 3);
    scoreUpTo(8);
    leave(GetParam().first);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), savedAtLevelThree);

    leave(GetParam().second);
    EXPECT_EQ(readFile(playerFile("Paul")), savedAtLevelThree);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveMidRoundTest, bothOrders, caseName);

class LeaveAfterRoundEndTest : public LeaveTest {};

TEST_P(LeaveAfterRoundEndTest, WritesNothingMore) {
    startRound("Paul", 3);
    scoreUpTo(8);
    runClockOut();
    ASSERT_EQ(readFile(playerFile("Paul")), savedAtLevelThree);

    leave(GetParam().first);
    EXPECT_TRUE(Application->Terminated());
    leave(GetParam().second);
    EXPECT_EQ(readFile(playerFile("Paul")), savedAtLevelThree);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveAfterRoundEndTest, bothOrders, caseName);

TEST_F(SessionTest, QuitterOnThePanelSavesNothingEvenWithPointsInALaterRound) {
    startRound("Paul", 16);
    scoreUpTo(20);
    runClockOut();
    const std::string saved = readFile(playerFile("Paul"));
    ASSERT_EQ(saved, "Niveau atteint :\n17\nTes résultats :\nNiveau 16 - nombres 1 à 107 : 20 points.");

    // "Niveau précédent" sets up a round at 16 and leaves the panel shown.
    activate(Form1->MenuItem6);
    click(Form1->commence);
    scoreUpTo(3);
    ASSERT_TRUE(Form1->Fini->Visible());
    click(Form1->BitBtn4);

    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(readFile(playerFile("Paul")), saved);
}
