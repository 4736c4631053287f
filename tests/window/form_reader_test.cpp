// Building a window from its form description: a small form class of the test's own, built as the
// program builds its main window, and every kind of unknown name stopping the build with its line.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "components/formreader.h"
#include "components/forms.h"
#include "components/resources.h"
#include "components/stdctrls.h"
#include "window_support.h"

namespace {

// A form class of the test's own: its published table is the only bridge from names in a
// description to its fields and handlers, and the two counters let a test see that a handler was
// really reached.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TTestForm"; }

    // Left null until the reader hands the built components over through publishField; the tests
    // check both are set after a build.
    TButton* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    int clicks = 0;
    int closes = 0;
    void Button1Click(TObject*) { ++clicks; }
    void FormClose(TObject*, TCloseAction&) { ++closes; }

    // Each hook goes through the one shared table, so a name the table does not list is known to
    // none of them.
    MethodRef publishedMethod(const std::string& name) override { return published().methodOf(*this, name); }
    void publishField(const std::string& name, TComponent* c) override { published().assign(*this, name, c); }
    void checkPublishedFields() override { published().checkAssigned(*this); }

private:
    static const PublishedTable<TTestForm>& published() {
        // Filled once, on the first call, and shared by every form of the class afterwards.
        static const PublishedTable<TTestForm> table = [] {
            PublishedTable<TTestForm> t;
            t.field("Button1", &TTestForm::Button1).field("Label1", &TTestForm::Label1);
            t.method("Button1Click", &TTestForm::Button1Click).method("FormClose", &TTestForm::FormClose);
            return t;
        }();
        return table;
    }
};

const std::string goodDescription =
    "object TestForm: TTestForm\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Caption = 'Essai'\n"
    "  OnClose = FormClose\n"
    "  object Button1: TButton\n"
    "    Left = 10\n"
    "    Top = 20\n"
    "    Width = 80\n"
    "    Height = 30\n"
    "    Caption = 'Go'\n"
    "    OnClick = Button1Click\n"
    "  end\n"
    "  object Label1: TLabel\n"
    "    Left = 10\n"
    "    Top = 60\n"
    "    Font.Height = -13\n"
    "    Caption = 'Texte'\n"
    "  end\n"
    "end\n";

// The good description with one line replaced, and the number of that line.
std::pair<std::string, int> replacingLine(const std::string& line, const std::string& by) {
    size_t at = goodDescription.find(line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    int number = 1;
    for (size_t i = 0; i < at; ++i) number += goodDescription[i] == '\n';
    std::string text = goodDescription;
    // Only the line's own characters are replaced; its newline stays, so the lines after keep
    // their numbers.
    text.replace(at, line.size(), by);
    return {text, number};
}

class FormReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openTestDisplay());
        // The display must open before the application is initialised; a failed ASSERT here stops
        // the test before it runs.
        Application->Initialize();
    }
};

}  // namespace

TEST_F(FormReaderTest, BuildsTheFormFromItsRegisteredDescription) {
    AddResource("TTestForm", "FORMDATA", {goodDescription.substr(0, 40), goodDescription.substr(40)});
    TTestForm* form = nullptr;
    // CreateForm fills the pointer it is given; it stays null if the build throws.
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "TestForm");
    EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(form->window())), std::string("Essai"));
    ASSERT_NE(form->Button1, nullptr);
    ASSERT_NE(form->Label1, nullptr);
    EXPECT_EQ(form->Button1->Parent(), form);
    EXPECT_EQ(form->Button1->Left(), 10);
    EXPECT_EQ(form->Button1->Top(), 20);
    EXPECT_EQ(form->Button1->Caption(), "Go");
    EXPECT_EQ(form->Label1->Font()->Height(), -13);
    EXPECT_EQ(form->Label1->Caption(), "Texte");

    // A click sent to the toolkit widget only reaches Button1Click if the OnClick line was bound
    // to the published method.
    gtk_button_clicked(GTK_BUTTON(form->Button1->widget()));
    EXPECT_EQ(form->clicks, 1);
    // The handler ignores the action; only the count is checked.
    TCloseAction action = TCloseAction::caFree;
    ASSERT_TRUE(form->OnClose);
    form->OnClose(form, action);
    EXPECT_EQ(form->closes, 1);
}

TEST_F(FormReaderTest, MissingComponentStopsTheBuild) {
    // The text is cut at Label1's object line and closed with one "end", so the class publishes a
    // field the description never builds.
    const std::string withoutLabel =
        goodDescription.substr(0, goodDescription.find("  object Label1")) + "end\n";
    AddResource("TTestForm", "FORMDATA", {withoutLabel});
    TTestForm* form = nullptr;
    try {
        Application->CreateForm(form);
        FAIL() << "built a form that lacks Label1";
    } catch (const EFormError& error) {
        EXPECT_NE(std::string(error.what()).find("Label1"), std::string::npos) << error.what();
    }
}

// `line` is a whole line of the good description without its newline; `replacement` takes its
// place.
struct BadLine {
    const char* name;
    const char* line;
    const char* replacement;
    const char* named;  // what the message must name
};
// The replacement is printed so a failing case shows the bad line itself.
void PrintTo(const BadLine& b, std::ostream* out) { *out << b.replacement; }

// Deriving from FormReaderTest opens the display and initialises the application first.
class BadLineInDescription : public FormReaderTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadLineInDescription, StopsWithAMessageSayingWhatAndItsLine) {
    // `line` is the number the message must cite, counted in the good description, which the
    // replacement leaves unchanged.
    auto [text, line] = replacingLine(GetParam().line, GetParam().replacement);
    // The form is built straight from the text with ReadForm, not through a registered resource.
    TTestForm form(nullptr);
    try {
        ReadForm(form, text);
        FAIL() << "read a description with " << GetParam().replacement;
    } catch (const EFormError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
        EXPECT_NE(message.find("line " + std::to_string(line) + ":"), std::string::npos) << message;
    }
}

// Shared by both suites, so each case is named by its own `name` field.
const auto caseName = [](const auto& info) { return std::string(info.param.name); };

// Every kind of unknown name.
INSTANTIATE_TEST_SUITE_P(
    UnknownNames, BadLineInDescription,
    ::testing::Values(
        BadLine{"UnknownClass", "  object Label1: TLabel", "  object Label1: TLabal", "TLabal"},
        BadLine{"MisspeltProperty", "    Caption = 'Go'", "    Captoin = 'Go'", "Captoin"},
        BadLine{"MisspeltFormProperty", "  Caption = 'Essai'", "  Capton = 'Essai'", "Capton"},
        BadLine{"MisspeltFontProperty", "    Font.Height = -13", "    Font.Heigth = -13", "Font.Heigth"},
        BadLine{"UnknownEvent", "    OnClick = Button1Click", "    OnClik = Button1Click", "OnClik"},
        BadLine{"UnknownMethod", "    OnClick = Button1Click", "    OnClick = Button1Clik", "Button1Clik"},
        BadLine{"MethodOfTheWrongKind", "  OnClose = FormClose", "  OnClose = Button1Click", "OnClose"},
        BadLine{"ComponentWithoutField", "  object Label1: TLabel", "  object Label2: TLabel", "Label2"}),
    caseName);

// Lines that a lax reader would take in another sense than they were written with: a second component
// or value of one name (the second would win), a word that only begins with a keyword, a malformed name,
// two statements on one line.
INSTANTIATE_TEST_SUITE_P(
    StrayTexts, BadLineInDescription,
    ::testing::Values(
        BadLine{"SecondComponentOfOneName", "  object Label1: TLabel", "  object Button1: TLabel",
                "two components named Button1"},
        BadLine{"PropertySetTwice", "    Top = 20", "    Left = 20", "Button1.Left is set twice"},
        BadLine{"WordBeginningWithEnd", "  end", "  end_x", "end_x"},
        BadLine{"KeywordWithADot", "  end", "  end.x", "expected the end of the line"},
        BadLine{"NameBeginningWithADigit", "  object Label1: TLabel", "  object 1Label: TLabel",
                "expected a name"},
        BadLine{"DottedComponentName", "  object Label1: TLabel", "  object Label1.x: TLabel",
                "expected ':'"},
        BadLine{"PropertyNameEndingInADot", "    Font.Height = -13", "    Font. = -13", "expected a name"},
        BadLine{"TwoPropertiesOnOneLine", "    Caption = 'Go'", "    Caption = 'Go' Hint = 'x'",
                "expected the end of the line"},
        BadLine{"EndAndObjectOnOneLine", "  end", "  end object Label2: TLabel",
                "expected the end of the line"},
        BadLine{"ClassNameAndPropertyOnOneLine", "  object Label1: TLabel",
                "  object Label1: TLabel Left = 3", "expected the end of the line"}),
    caseName);
