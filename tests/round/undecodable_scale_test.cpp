// A scale picture linked into the program that does not decode (a damaged build): the error box tells
// it once for each choice of that picture, the delayed reload does not tell it again, and the round
// goes on.
#include <string_view>
#include <utility>
#include <vector>

#include "components/resources.h"
#include "round_steps.h"
#include "state.h"

namespace {
// Makes the bytes of level 1's two scale pictures undecodable while the test lives.
class DamagedScalePictures {
public:
    DamagedScalePictures() {
        for (const char* name : {"1p", "3p"}) {
            auto* entry = const_cast<NamedResource*>(FindResource(name));
            if (!entry) continue;
            saved_.emplace_back(entry, entry->value);
            entry->value = "not a picture";
        }
    }
    ~DamagedScalePictures() {
        for (const auto& [entry, value] : saved_) entry->value = value;
    }
    bool damaged() const { return saved_.size() == 2; }

private:
    std::vector<std::pair<NamedResource*, std::string_view>> saved_;
};

// Paints the whole window as after being uncovered, and lets the reload timer run its count out.
void repaintAndLetTheReloadRun() {
    for (int i = 0; i < 3; ++i) {
        gdk_window_invalidate_rect(gtk_widget_get_window(Form1->clientFixed()), nullptr, TRUE);
        driver::runFor(300);
    }
}
}  // namespace

TEST_F(RoundTest, AScalePictureThatDoesNotDecodeIsToldOnceForEachChoiceAndTheRoundGoesOn) {
    DamagedScalePictures damage;
    ASSERT_TRUE(damage.damaged());
    startProgram();

    ASSERT_NO_FATAL_FAILURE(playAt("Paul", "1"));

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(boxes[0].text.rfind("cannot decode the TPortableNetworkGraphic picture", 0), 0u)
        << boxes[0].text;
    // The round is set up all the same: the start button, the demonstration number, nothing saved yet.
    EXPECT_TRUE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Entree->Visible());
    EXPECT_EQ(state::resultSaved, 0);
    EXPECT_EQ(Form1->Edit1->Text(), std::to_string(state::scaleBase + state::markPosition));
    repaintAndLetTheReloadRun();
    EXPECT_EQ(boxes.size(), 1u) << "the reload told it again";

    click(Form1->commence);
    ASSERT_EQ(boxes.size(), 2u);  // the first number's choice
    ASSERT_NE(state::targetNumber, 0);
    Form1->Edit1->setText(std::to_string(state::targetNumber));
    click(Form1->BitBtn5);
    EXPECT_EQ(state::score, 1);
    EXPECT_TRUE(Form1->Timer2->Running());
    EXPECT_EQ(boxes.size(), 3u);  // the next number's choice
    repaintAndLetTheReloadRun();
    EXPECT_EQ(boxes.size(), 3u) << "the reload told it again";
}
