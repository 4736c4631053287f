// Each kind of value a form description gives a property, read from its source text: texts, numbers,
// sets, picture data and names, and the malformed ones stopping the build with the form error and the line.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/formreader.h"
#include "components/forms.h"
#include "window_support.h"

namespace {

// Keeps whatever its description gives the property Value.
class TValueForm : public TForm {
public:
    explicit TValueForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TValueForm"; }
    // Any method lookup stops with EFormError, which expectRead would catch like any other read
    // error.
    MethodRef publishedMethod(const std::string& name) override { throw EFormError("no method " + name); }
    // Named components are not recorded and no published field is checked, so the form needs no
    // member beyond read.
    void publishField(const std::string&, TComponent*) override {}
    void checkPublishedFields() override {}
    // Every property but Value goes on to TForm::setProperty and its answer is returned; Value is
    // always taken, and a second Value in one description would replace the first.
    bool setProperty(const std::string& prop, const PropValue& value) override {
        if (prop != "Value") return TForm::setProperty(prop, value);
        read = value;
        return true;
    }
    // Stays empty until the reader delivers Value; a read that succeeds without it fails at the
    // has_value check in expectRead.
    std::optional<PropValue> read;
};

// A source text and the value it reads as, or the error it stops with on that line of the description.
template <class T>
struct Case {
    // Used only as the suffix of the test's name, through caseNames.
    const char* name;
    std::string source;
    // Compared with what get picks out of the read value; left default in failing cases, where
    // expectRead never compares it.
    T expected{};
    // nullptr means the source must read; otherwise this is a phrase the error message has to
    // contain.
    const char* error = nullptr;
    // The description line the error must name; 2 is the Value line, and cases whose reader runs
    // past the line end, like NothingAfterPlus and NoValue, expect 3, the line of end.
    int line = 2;
};
// Lets gtest show the source text, rather than the struct's raw bytes, when a case fails.
template <class T>
void PrintTo(const Case<T>& c, std::ostream* out) {
    *out << c.source;
}
// Builds a failing case with T{} in expected, which expectRead never reaches once it catches the
// error.
template <class T>
Case<T> fails(const char* name, std::string source, const char* error, int line = 2) {
    return {name, std::move(source), T{}, error, line};
}

class ValueTest : public ::testing::Test {
protected:
    // The ASSERT in SetUp stops the test before any form is built when no test display opens.
    void SetUp() override { ASSERT_TRUE(openTestDisplay()); }

    // Reads the source as the value of Value, on the description's second line, and checks what comes of it.
    template <class T, class Get>
    static void expectRead(const Case<T>& c, PropValue::Kind kind, Get get) {
        const std::string description = "object F: TValueForm\n  Value = " + c.source + "\nend\n";
        // A fresh form with no owner for every case, so one case's Value never carries into the
        // next.
        TValueForm form(nullptr);
        try {
            // Only EFormError is caught; any other exception escapes and gtest records the test as
            // failed.
            ReadForm(form, description);
        } catch (const EFormError& error) {
            const std::string message = error.what();
            // An error in a case meant to read is a failure that shows the message.
            ASSERT_NE(c.error, nullptr) << "stopped at " << c.source << ": " << message;
            // A substring search, so the message may carry more around the phrase, such as the
            // line number.
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            EXPECT_NE(message.find("line " + std::to_string(c.line) + ":"), std::string::npos) << message;
            return;
        }
        // Reached only after a read without error, which fails any case that expected one.
        ASSERT_EQ(c.error, nullptr) << "read " << c.source;
        ASSERT_TRUE(form.read.has_value());
        // Kinds are compared as int so a mismatch prints as a number.
        EXPECT_EQ(static_cast<int>(form.read->kind), static_cast<int>(kind));
        // get picks the field matching the kind: text for Str, Data and Ident, number for Int,
        // items for Set.
        EXPECT_EQ(get(*form.read), c.expected);
    }
};

// Names each instance after its case, e.g. Sources/TextValue.ReadsAsItsCharacters/Quoted; gtest
// wants such names unique within a suite and made of letters, digits and underscores, as every
// name here is.
const auto caseNames = [](const auto& info) { return std::string(info.param.name); };

using TextCase = Case<std::string>;
// Joins the shared read check with a Case<std::string> parameter.
class TextValue : public ValueTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextValue, ReadsAsItsCharacters) {
    expectRead(GetParam(), PropValue::Kind::Str, [](const PropValue& v) { return v.text; });
}

// A doubled quote inside quotes gives one quote, #n gives the character of decimal code n from 0
// to 127, and + joins pieces even across a line end; expected values holding a NUL are built with
// std::string(1, '\0') because a "\0" literal would make an empty string.
INSTANTIATE_TEST_SUITE_P(
    Sources, TextValue,
    ::testing::Values(TextCase{"Quoted", "'Essai'", "Essai"}, TextCase{"Empty", "''", ""},
                      TextCase{"DoubledQuote", "'l''a'", "l'a"}, TextCase{"OnlyAQuote", "''''", "'"},
                      TextCase{"Utf8", "'Vérifier'", "Vérifier"}, TextCase{"Blanks", "'  a  '", "  a  "},
                      TextCase{"CharacterCode", "#13", "\r"},
                      TextCase{"CodeZero", "#0", std::string(1, '\0')}, TextCase{"Code127", "#127", "\x7f"},
                      TextCase{"Joined", "'a' + #10 + 'b'", "a\nb"},
                      TextCase{"JoinedAcrossLines", "'a' +\n    'b'", "ab"},
                      TextCase{"CommentInside", "'a // b'", "a // b"},
                      fails<std::string>("Unterminated", "'abc", "unterminated text"),
                      fails<std::string>("LineEndInside", "'ab\ncd'", "unterminated text"),
                      fails<std::string>("CodeWithoutDigits", "#", "expected a character code after #"),
                      fails<std::string>("HexadecimalCode", "#$0D", "expected a character code after #"),
                      fails<std::string>("CodeAbove127", "#128", "character codes above 127"),
                      fails<std::string>("CodeGluedToAName", "#13abc", "malformed character code #13abc"),
                      fails<std::string>("NothingAfterPlus", "'a' +", "expected a text", 3),
                      fails<std::string>("TwoPlus", "'a' + + 'b'", "expected a text"),
                      fails<std::string>("PiecesWithoutPlus", "'a' 'b'", "expected the end of the line"),
                      fails<std::string>("CodeAfterAPieceWithoutPlus", "'a'#13",
                                         "expected the end of the line")),
    caseNames);

using NumberCase = Case<int64_t>;
class NumberValue : public ValueTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberValue, ReadsAsAWholeNumber) {
    // The value comes back as a 64-bit signed number.
    expectRead(GetParam(), PropValue::Kind::Int, [](const PropValue& v) { return v.number; });
}

// A leading minus must touch the digits or the $ of hexadecimal; INT64_MAX reads in either base,
// while "-9223372036854775808" stops as out of range although INT64_MIN has that value; a //
// comment after the number is ignored.
INSTANTIATE_TEST_SUITE_P(
    Sources, NumberValue,
    ::testing::Values(
        NumberCase{"Decimal", "971", 971}, NumberCase{"Zero", "0", 0}, NumberCase{"LeadingZeros", "007", 7},
        NumberCase{"Negative", "-13", -13}, NumberCase{"Hexadecimal", "$FFAEF9", 0xFFAEF9},
        NumberCase{"LowerCaseHexadecimal", "$ff", 255}, NumberCase{"NegativeHexadecimal", "-$10", -16},
        NumberCase{"Largest", "9223372036854775807", INT64_MAX},
        NumberCase{"LargestHexadecimal", "$7FFFFFFFFFFFFFFF", INT64_MAX},
        NumberCase{"FollowedByAComment", "12 // pixels", 12},
        fails<int64_t>("LettersAfterTheDigits", "12ab", "malformed number 12ab"),
        fails<int64_t>("Exponent", "1e3", "malformed number 1e3"),
        fails<int64_t>("Fraction", "12.5", "malformed number 12.5"),
        fails<int64_t>("UnderscoreAfterTheDigits", "12_", "malformed number 12_"),
        fails<int64_t>("NotAHexadecimalDigit", "$FG", "malformed number $FG"),
        fails<int64_t>("MinusAlone", "-", "expected a number"),
        fails<int64_t>("DollarAlone", "$", "expected a number"),
        fails<int64_t>("BlankAfterMinus", "- 5", "expected a number"),
        fails<int64_t>("PlusSign", "+5", "expected a value"),
        fails<int64_t>("BeyondTheLargest", "9223372036854775808", "number out of range"),
        fails<int64_t>("BeyondTheSmallestMagnitude", "-9223372036854775808", "number out of range"),
        fails<int64_t>("HexadecimalBeyond64Bits", "$10000000000000000", "number out of range"),
        fails<int64_t>("TwoNumbers", "12 13", "expected the end of the line")),
    caseNames);

using SetCase = Case<std::vector<std::string>>;
class SetValue : public ValueTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetValue, ReadsAsItsNames) {
    // The set's names come back in the order written.
    expectRead(GetParam(), PropValue::Kind::Set, [](const PropValue& v) { return v.items; });
}

// Names in brackets, separated by commas, with blanks and line breaks allowed around them; []
// reads as an empty list, and an empty slot, a number or a dot in a name stops the read.
INSTANTIATE_TEST_SUITE_P(
    Sources, SetValue,
    ::testing::Values(SetCase{"Empty", "[]", {}}, SetCase{"One", "[fsBold]", {"fsBold"}},
                      SetCase{"Two", "[fsBold, fsItalic]", {"fsBold", "fsItalic"}},
                      SetCase{"Blanks", "[ fsBold ,fsItalic ]", {"fsBold", "fsItalic"}},
                      SetCase{"AcrossLines", "[fsBold,\n    fsItalic]", {"fsBold", "fsItalic"}},
                      fails<std::vector<std::string>>("TrailingComma", "[fsBold,]", "expected a name"),
                      fails<std::vector<std::string>>("LeadingComma", "[,fsBold]", "expected a name"),
                      fails<std::vector<std::string>>("NoComma", "[fsBold fsItalic]", "expected ',' or ']'"),
                      fails<std::vector<std::string>>("DottedName", "[fs.Bold]", "expected ',' or ']'"),
                      fails<std::vector<std::string>>("Number", "[1]", "expected a name"),
                      fails<std::vector<std::string>>("Unclosed", "[fsBold", "expected ',' or ']'"),
                      fails<std::vector<std::string>>("TextAfter", "[fsBold] x",
                                                      "expected the end of the line")),
    caseNames);

using DataCase = Case<std::string>;
class DataValue : public ValueTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DataValue, ReadsAsItsBytes) {
    // Picture data comes back as raw bytes in the same text field that texts and names use.
    expectRead(GetParam(), PropValue::Kind::Data, [](const PropValue& v) { return v.text; });
}

// Hexadecimal digit pairs of either case between braces, each pair one byte; blanks and line
// breaks may fall between pairs but not inside one, so {1 2} stops like an odd count of digits,
// and // is refused as non-hexadecimal rather than read as a comment.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataValue,
    ::testing::Values(
        DataCase{"Empty", "{}", ""}, DataCase{"Bytes", "{0aFF}", "\x0a\xff"},
        DataCase{"Blanks", "{ 0A ff }", "\x0a\xff"}, DataCase{"ZeroByte", "{00}", std::string(1, '\0')},
        DataCase{"AcrossLines", "{\n    0102\n    03}", "\x01\x02\x03"},
        fails<std::string>("OneDigit", "{1}", "picture data has an odd number of digits"),
        fails<std::string>("OddRun", "{ 123 }", "picture data has an odd number of digits"),
        fails<std::string>("ByteSplitByABlank", "{1 2}", "picture data has an odd number of digits"),
        fails<std::string>("NotHexadecimal", "{0G}", "picture data must be hexadecimal"),
        fails<std::string>("Comment", "{01 // x\n  02}", "picture data must be hexadecimal"),
        fails<std::string>("Unclosed", "{0102", "picture data opened with '{' has no closing '}'"),
        fails<std::string>("TextAfter", "{01} x", "expected the end of the line")),
    caseNames);

using NameCase = Case<std::string>;
class NameValue : public ValueTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameValue, ReadsAsTheName) {
    // Names come back in the text field, spelled as written.
    expectRead(GetParam(), PropValue::Kind::Ident, [](const PropValue& v) { return v.text; });
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NameValue,
    ::testing::Values(NameCase{"Word", "True", "True"},
                      NameCase{"MixedCase", "poScreenCenter", "poScreenCenter"},
                      NameCase{"Digits", "MainMenu1", "MainMenu1"}, NameCase{"Underscore", "_x_1", "_x_1"},
                      fails<std::string>("Dotted", "Foo.Bar", "expected the end of the line"),
                      fails<std::string>("TwoNames", "True False", "expected the end of the line"),
                      fails<std::string>("NotALetter", "@", "expected a value"),
                      fails<std::string>("NotAnAsciiLetter", "élan", "expected a value"),
                      fails<std::string>("NoValue", "", "expected a value", 3),
                      fails<std::string>("Keyword", "object", "expected a value")),
    caseNames);

}  // namespace
