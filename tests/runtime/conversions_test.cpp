// Integer to text and text to integer, with the conversion error's message, and integer division.
#include "runtime/sysutils.h"
#include "test_support.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The two ends of the 32-bit range, checked both as decimal and as hexadecimal text.
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// An optional sign, leading zeros, and a "$" hexadecimal prefix with digits in either case are
// accepted; the sign must come before the "$".
TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"+5", 5},
        {"-5", -5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", Max},
        {"-2147483648", Min},
        {"+2147483647", Max},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"+$a", 10},
        {"$7FFFFFFF", Max},
        {"-$80000000", Min},
        {"$0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

// Covers spaces at either end, values one past either bound, a bare sign or "$", "$80000000" (too
// big as positive hexadecimal, though "-$80000000" is accepted), the "0x" prefix, doubled or
// misplaced signs, exponents, and bytes outside ASCII.
TEST(StrToInt, RejectsAnythingElseNamingTheText) {
    const char* cases[] = {
        "",
        " 1",
        "1 ",
        " ",
        "abc",
        "12a",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "$",
        "-",
        "+",
        "-$",
        "$G",
        "$80000000",
        "0x10",
        "1.5",
        "--1",
        "+-1",
        "$-1",
        "1e3",
        "\xef\xbc\x91",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto e = expectError<EConvertError>([&] { StrToInt(text); });
        // The message quotes the text exactly as given, even when it is empty.
        EXPECT_EQ(e.message(), "\"" + std::string(text) + "\" is an invalid integer");
    }
    // Spot checks against literal messages, independent of the loop's string building.
    EXPECT_EQ(expectError<EConvertError>([] { StrToInt("abc"); }).message(), "\"abc\" is an invalid integer");
    EXPECT_EQ(expectError<EConvertError>([] { StrToInt(""); }).message(), "\"\" is an invalid integer");
}

TEST(IntToStr, PlainDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(42), "42");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(Max), "2147483647");
    EXPECT_EQ(IntToStr(Min), "-2147483648");
    // Each value survives a round trip through text.
    for (int32_t v : {0, 1, -1, 123456, Min, Max}) EXPECT_EQ(StrToInt(IntToStr(v)), v);
}

// The quotient truncates toward zero and the remainder takes the dividend's sign: -7 / 2 gives -3,
// remainder -1; Min / -1 gives Min, remainder 0.
TEST(IntDivMod, TruncateTowardsZero) {
    const struct {
        int32_t a, b, quotient, remainder;
    } cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1},  {7, -2, -3, 1},   {-7, -2, 3, -1},   {0, 5, 0, 0},
        {6, 3, 2, 0}, {Max, 1, Max, 0}, {Min, 1, Min, 0}, {Min, -1, Min, 0}, {Min, Max, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(IntDiv(c.a, c.b), c.quotient);
        EXPECT_EQ(IntMod(c.a, c.b), c.remainder);
    }
}

// A zero divisor raises EDivByZero for every dividend, Min included.
TEST(IntDivMod, ZeroDivisorRaises) {
    for (int32_t a : {0, 1, -1, Min}) {
        EXPECT_EQ(expectError<EDivByZero>([&] { IntDiv(a, 0); }).message(), "Division by zero");
        EXPECT_EQ(expectError<EDivByZero>([&] { IntMod(a, 0); }).message(), "Division by zero");
    }
}

}  // namespace
