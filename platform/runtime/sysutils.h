// The run-time library's errors and its integer conversions and arithmetic.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// Base of every error the run-time and component libraries raise; the error box shows message().
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message: what() ends at its first NUL byte, which a text read from a file may hold.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// A file operation failed; the message names the file and the reason.
class EInOutError : public Exception {
public:
    EInOutError(const std::string& message, int errorCode) : Exception(message), errorCode_(errorCode) {}
    int errorCode() const { return errorCode_; }  // the errno value behind it, 0 when none
private:
    int errorCode_;
};

// A text was not a number: '"abc" is an invalid integer'.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An integer division or remainder by zero.
class EDivByZero : public Exception {
public:
    using Exception::Exception;
};

// Decimal text of an integer: no blanks, no leading zeros, '-' before a negative value.
std::string IntToStr(int32_t value);

// The 32-bit signed integer a text stands for. Accepts an optional sign and decimal digits, or '$' and
// hexadecimal digits; anything else (blanks, an empty text, a value outside 32 bits) raises
// EConvertError whose message is the text in double quotes followed by " is an invalid integer".
int32_t StrToInt(const std::string& text);

// Integer division and remainder truncating towards zero; a zero divisor raises EDivByZero
// ("Division by zero").
int32_t IntDiv(int32_t dividend, int32_t divisor);
int32_t IntMod(int32_t dividend, int32_t divisor);
