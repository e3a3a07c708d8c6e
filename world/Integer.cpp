/*
 * Parses numbers from text without exceptions and does 32-bit arithmetic that wraps. ParseInteger
 * walks the digits itself, while ParseTruncatedDecimal first measures the part that is a decimal
 * number and hands only that to strtod. Both give nothing, rather than a clamped value, when the
 * result does not fit in 32 bits.
 */
#include "world/Integer.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && IsSpace(text[position])) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    std::size_t firstDigit = position;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        ++position;
    }
    // A sign alone, or text that starts with a letter, ends here: without this check it would read
    // as 0.
    if (position == firstDigit) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (std::size_t i = firstDigit; i < position; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked at each digit, so that a long row of digits cannot overflow the 64-bit
        // magnitude. One more than INT32_MAX passes because "-2147483648" is valid; without the
        // minus sign the range check below refuses it.
        if (magnitude > std::int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseInteger(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return ParseInteger(std::string_view(text));
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t position) {
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
    }
    return position;
}

std::size_t SkipSign(std::string_view text, std::size_t position) {
    bool sign = position < text.size() && (text[position] == '+' || text[position] == '-');
    return sign ? position + 1 : position;
}

// Where the exponent that starts at position ends; position itself when there is none.
std::size_t ExponentEnd(std::string_view text, std::size_t position) {
    if (position >= text.size() || (text[position] != 'e' && text[position] != 'E')) {
        return position;
    }
    std::size_t firstDigit = SkipSign(text, position + 1);
    std::size_t end = SkipDigits(text, firstDigit);
    // An 'e' without digits gives back its own position, so "1.5e+" is read as "1.5".
    return end == firstDigit ? position : end;
}

// The length of the leading decimal number of text; 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && IsSpace(text[position])) {
        ++position;
    }
    std::size_t firstDigit = SkipSign(text, position);
    position = SkipDigits(text, firstDigit);
    // Digits must come before the point: ".5" has length 0, while "5." is taken whole.
    if (position == firstDigit) {
        return 0;
    }
    if (position < text.size() && text[position] == '.') {
        position = SkipDigits(text, position + 1);
    }
    return ExponentEnd(text, position);
}

}  // namespace

std::optional<std::int32_t> ParseTruncatedDecimal(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    // strtod alone would also take hexadecimal, "inf" and "nan": it only
    // converts the prefix found here.
    std::string number(text, DecimalPrefixLength(text));
    if (number.empty()) {
        return std::nullopt;
    }
    // An overflow gives an infinity; an underflow a value that truncates to 0.
    double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    double whole = std::trunc(value);
    // The range is tested after truncation, so "2147483647.9" still gives 2147483647. The test
    // must come before the cast, which is undefined for a double outside the range.
    if (whole < INT32_MIN || whole > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined:
    // 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
