// A round on the real 800 ms clock: started with the start button, it ends by itself on its 100th tick,
// whatever was answered meanwhile.
#include "session_steps.h"
#include "state.h"

TEST_F(SessionTest, RoundOnTheRealClockEndsByItselfAfterAHundredTicks) {
    startRound("Lea", 2);
    scoreUpTo(2);
    runFor(3000);
    Form1->Edit1->setText("0");  // never the number to read
    click(Form1->BitBtn5);
    ASSERT_TRUE(Form1->Label3->Visible());
    scoreUpTo(3);

    ASSERT_TRUE(runUntil([] { return Form1->Fini->Visible(); }, 120000)) << "the round did not end";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Bravo ! C'est fini pour cette fois.");
    EXPECT_EQ(state::elapsedTicks, 100);
    EXPECT_FALSE(Form1->Timer2->Running());
    runFor(1000);
    EXPECT_EQ(state::elapsedTicks, 100);
    EXPECT_EQ(readFile(playerFile("Lea")),
              "Niveau atteint :\n2\nTes résultats :\nNiveau 2 - nombres 1 à 22 : 3 points.");
}
