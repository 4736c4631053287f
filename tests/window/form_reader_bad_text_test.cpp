// Malformed form descriptions found by fuzzing the form reader: each one stops the build with the form
// error, never with another exception.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "components/formreader.h"
#include "components/forms.h"
#include "window_support.h"

namespace {

class TBareForm : public TForm {
public:
    explicit TBareForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TBareForm"; }
    MethodRef publishedMethod(const std::string& name) override { throw EFormError("no method " + name); }
    void publishField(const std::string&, TComponent*) override {}
    void checkPublishedFields() override {}
};

struct BadText {
    const char* name;
    const char* description;
    const char* named;  // what the message must say
};
void PrintTo(const BadText& b, std::ostream* out) { *out << b.name; }

class MalformedDescription : public ::testing::TestWithParam<BadText> {
protected:
    void SetUp() override { ASSERT_TRUE(openTestDisplay()); }
};

}  // namespace

TEST_P(MalformedDescription, RaisesTheFormErrorNamingTheLine) {
    TBareForm form(nullptr);
    try {
        ReadForm(form, GetParam().description);
        FAIL() << "read " << GetParam().description;
    } catch (const EFormError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("line 2:"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedDescription,
    ::testing::Values(
        // A character code of more digits than an int holds.
        BadText{"CharacterCodeBeyondAnyInteger", "object F: TBareForm\n  Caption = #99999999999\nend\n",
                "character codes above 127"},
        BadText{"CharacterCodeJustAbove127", "object F: TBareForm\n  Caption = 'a' + #128\nend\n",
                "character codes above 127"},
        BadText{"NumberBeyond64Bits", "object F: TBareForm\n  Width = 99999999999999999999\nend\n",
                "number out of range"},
        // A picture's '{' never closed: the lines after it are no picture data.
        BadText{"PictureDataNeverClosed",
                "object F: TBareForm\n  Picture.Data = {\n    0102\n  Width = 3\nend\n",
                "picture data opened with '{' has no closing '}'"},
        BadText{"PictureDataCutAtTheEnd", "object F: TBareForm\n  Picture.Data = {0102",
                "picture data opened with '{' has no closing '}'"}),
    [](const auto& info) { return std::string(info.param.name); });
