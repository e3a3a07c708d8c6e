#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a decimal integer the way the level and save files write numbers:
// leading white space skipped, an optional sign, at least one digit, and
// reading stops at the first other character. Nothing when there is no
// number or it lies outside the 32-bit signed range.
std::optional<std::int32_t> ParseInteger(std::string_view text);
std::optional<std::int32_t> ParseInteger(const char* text);

// Reads a number the way "%.8g" writes one, so that a saved health such as
// 1.2345679e+08 comes back whole: leading white space, an optional sign, at
// least one digit, an optional '.' with digits, and an optional exponent ('e'
// or 'E', an optional sign, at least one digit; an 'e' without digits is not
// taken). The value is truncated toward zero. Nothing when there is no
// leading digit, the number overflows, or the truncation lies outside the
// 32-bit signed range; a number too small to represent reads as 0.
std::optional<std::int32_t> ParseTruncatedDecimal(const char* text);

// Robot health, robot attack and weapon damage wrap around in 32 bits
// instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b);
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b);

// The white space of the C locale: blank, tab, line feed, vertical tab, form feed, carriage return.
bool IsSpace(char c);
