// The error box: what a handler lets pass is shown with a full stop, OK goes on with the program,
// Cancel ends it at once.
#include <sys/wait.h>

#include "components/dispatch.h"
#include "program_fixture.h"

namespace {
struct Shown {
    const char* name;
    const char* thrown;
    const char* shown;
};
void PrintTo(const Shown& s, std::ostream* out) { *out << '"' << s.thrown << '"'; }
}  // namespace

class ErrorBoxText : public ProgramTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(ErrorBoxText, ShowsTheMessageEndingWithOneFullStopAndGoesOnAfterOk) {
    startProgram();
    dispatchEvent([] { throw Exception(GetParam().thrown); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, testhooks::BoxKind::Error);
    EXPECT_EQ(boxes[0].text, GetParam().shown);
    EXPECT_EQ(testhooks::openBoxCount(), 0);
    EXPECT_FALSE(Application->Terminated());

    // Later events are handled as before: the About command opens its box.
    gtk_menu_item_activate(GTK_MENU_ITEM(Form1->MenuItem5->widget()));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].kind, testhooks::BoxKind::Message);
    EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxText,
                         ::testing::Values(Shown{"WithoutFullStop", "boom", "boom."},
                                           Shown{"EndingWithFullStop", "déjà fini.", "déjà fini."},
                                           Shown{"EndingWithQuote", "\"abc\" is an invalid integer",
                                                 "\"abc\" is an invalid integer."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, CancelInTheErrorBoxEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    startProgram();
    boxAnswer = false;
    EXPECT_EXIT(
        {
            dispatchEvent([] { throw Exception("boom"); });
            std::_Exit(0);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}
