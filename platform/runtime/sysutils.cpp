// The run-time library's integer conversions and arithmetic.
#include "runtime/sysutils.h"

#include <cstdint>
#include <string>

std::string IntToStr(int32_t value) { return std::to_string(value); }

namespace {

[[noreturn]] void invalidInteger(const std::string& text) {
    throw EConvertError("\"" + text + "\" is an invalid integer");
}

// Gives -1 for any character that is not a digit. Letters count only in hex.
int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int32_t StrToInt(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // '$' follows the sign, so "-$FF" gives -255.
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    }
    // An empty text, "+", "$" or "-$" raises here.
    if (i == n) invalidInteger(text);  // no digit at all

    const uint64_t base = hex ? 16 : 10;
    // A negative text may reach 2147483648. "-2147483648" becomes INT32_MIN, while "2147483648"
    // raises.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    uint64_t value = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i], hex);
        if (digit < 0) invalidInteger(text);
        // value is at most 2^31 before this step, so value * 16 + 15 stays far below 2^64.
        value = value * base + static_cast<uint64_t>(digit);
        if (value > limit) invalidInteger(text);  // checked at every digit, so no overflow of value
    }
    // The negation is done in 64 bits because 2147483648 does not fit in int32.
    const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return static_cast<int32_t>(signedValue);
}

namespace {

void checkDivisor(int32_t divisor) {
    // The check runs before the division, so a zero never reaches the divide instruction.
    if (divisor == 0) throw EDivByZero("Division by zero");
}

}  // namespace

// Computed in 64 bits, so INT32_MIN / -1 wraps to INT32_MIN instead of trapping.
int32_t IntDiv(int32_t dividend, int32_t divisor) {
    checkDivisor(divisor);
    return static_cast<int32_t>(static_cast<int64_t>(dividend) / static_cast<int64_t>(divisor));
}

int32_t IntMod(int32_t dividend, int32_t divisor) {
    checkDivisor(divisor);
    // The remainder takes the dividend's sign: IntMod(-7, 3) is -1. INT32_MIN % -1 gives 0 in 64
    // bits.
    return static_cast<int32_t>(static_cast<int64_t>(dividend) % static_cast<int64_t>(divisor));
}
