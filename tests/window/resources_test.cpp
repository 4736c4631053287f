// The named resources linked into the program and the pictures the form description gives its
// controls.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "components/resources.h"
#include "program_fixture.h"

namespace {
std::vector<std::pair<std::string, std::string>> registered() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& r : Resources()) entries.emplace_back(r.name, r.type);
    return entries;
}

std::vector<std::pair<std::string, std::string>> unit1Resources() {
    std::vector<std::pair<std::string, std::string>> entries{{"TForm1", "FORMDATA"}};
    for (int start : {1, 3, 8, 13, 18, 23, 28, 33, 38, 43, 48, 53, 58, 63, 68, 73, 78, 83, 88, 93})
        entries.emplace_back(std::to_string(start) + "p", "PNG");
    entries.emplace_back("commencer", "BMP");
    entries.emplace_back("commencer2", "BMP");
    return entries;
}
}  // namespace

TEST_F(ProgramTest, ModuleStartUpRegistersTheWindowsResourcesThenTheIconFollows) {
    // Before the main block's first step, only the main window's module has registered.
    EXPECT_EQ(registered(), unit1Resources());

    startProgram();
    auto expected = unit1Resources();
    expected.emplace_back("MAINICON", "ICO");
    EXPECT_EQ(registered(), expected);
    EXPECT_EQ(Resources().front().value.rfind("object Form1: TForm1", 0), 0u);
    // The application took the icon.
    EXPECT_EQ(Application->Icon()->Width(), 126);
    EXPECT_EQ(Application->Icon()->Height(), 126);
}

TEST_F(ProgramTest, EveryPictureOfTheFormDescriptionIsLoaded) {
    startProgram();
    struct Expected {
        TImage* image;
        const char* kind;
        int width, height;
        bool alpha;
    };
    // The placeholder keeps black as its transparent color; the marker and the logo are opaque.
    for (const Expected& e : {Expected{Form1->Image2, "TPortableNetworkGraphic", 100, 100, true},
                              Expected{Form1->Image4, "TPortableNetworkGraphic", 66, 78, false},
                              Expected{Form1->Image1, "TBitmap", 126, 126, false}}) {
        SCOPED_TRACE(e.image->Name());
        TGraphic* graphic = e.image->Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        ASSERT_FALSE(graphic->Empty());
        EXPECT_STREQ(graphic->ClassName(), e.kind);
        EXPECT_EQ(graphic->Width(), e.width);
        EXPECT_EQ(graphic->Height(), e.height);
        EXPECT_EQ(gdk_pixbuf_get_has_alpha(graphic->pixbuf()), e.alpha);
    }
    // The start button's face is given at start-up.
    EXPECT_EQ(Form1->commence->Glyph()->Width(), 200);
    EXPECT_EQ(Form1->commence->Glyph()->Height(), 100);
}

// The list serves a resource laid out in one piece of memory where it lies, and joins pieces that lie
// apart into a copy of its own; either way the value is the pieces in order.
TEST(ResourceListTest, ServesContiguousPiecesWithoutACopyAndJoinsOthers) {
    static const char together[] = "abcdefgh";
    AddResource("together", "PNG", {std::string_view(together, 3), std::string_view(together + 3, 5)});
    const std::string first = "ab", second = "cd";
    AddResource("apart", "PNG", {std::string_view(first), std::string_view(second)});

    const NamedResource& served = ResourceOfType("together", "PNG");
    EXPECT_EQ(served.value, "abcdefgh");
    EXPECT_EQ(served.value.data(), together);
    const NamedResource& joined = ResourceOfType("apart", "PNG");
    EXPECT_EQ(joined.value, "abcd");
    EXPECT_NE(joined.value.data(), first.data());
}
