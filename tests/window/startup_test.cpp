// The window as a pupil first sees it.
#include "program_fixture.h"
#include "state.h"

TEST_F(ProgramTest, StartsWithTheEntryPanelOverThePlayView) {
    startProgram();
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(Form1->window())), std::string("Tivolane."));
    EXPECT_EQ(Form1->ClientWidth(), 971);
    EXPECT_EQ(Form1->ClientHeight(), 521);
    EXPECT_TRUE(Form1->Entree->Visible());
    EXPECT_FALSE(Form1->Fini->Visible());
    EXPECT_FALSE(Form1->commence->Visible());
    EXPECT_FALSE(Form1->Label3->Visible());
    EXPECT_FALSE(Form1->BitBtn1->Enabled());
    EXPECT_FALSE(Form1->BitBtn5->Enabled());
    EXPECT_EQ(Form1->Edit1->Text(), "9");
    EXPECT_TRUE(Form1->Timer1->Running());
    EXPECT_FALSE(Form1->Timer2->Running());
    // No scale image is chosen yet: the reload that the first paint armed runs out by itself and loads
    // nothing, the placeholder stays.
    EXPECT_EQ(state::scaleBase, 0);
    cairo_surface_t* placeholder = Form1->Image2->Picture()->Graphic()->surface();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(runUntil([] { return !Form1->Timer3->Running(); }, 2000)) << "the reload timer never stops";
    EXPECT_EQ(Form1->Image2->Picture()->Graphic()->surface(), placeholder);
    EXPECT_EQ(state::playerName, "null");
    EXPECT_EQ(Form1->ComboBox1->Text(), "Qui joue ?");
    EXPECT_EQ(Form1->ListBox1->Items()->Count(), 0);
}
