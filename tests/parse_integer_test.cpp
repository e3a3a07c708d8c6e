// The integers of the level and save files: counts, damage and health.
#include <gtest/gtest.h>

#include <string>

#include "world/Integer.h"

namespace {

// Runs ParseInteger over a table that pairs each text with its value, or with nullopt where the
// text is refused, then checks the pointer form, the wrapping arithmetic and IsSpace. The table
// shows leading white space and one sign being accepted, reading ending at the first character
// that is no digit, and a value outside 32 bits being refused, not clamped.
struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value;
};

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ReadsTheLeadingDecimalInteger) {
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value)
        << "text: \"" << GetParam().text << "\"";
}

const IntegerCase kIntegerCases[] = {
    {"+5", 5},
    {"-0", 0},
    {"  42abc", 42},
    {"\t\n\v\f\r 7", 7},
    {"12 34", 12},
    {"007", 7},
    {"2147483647", 2147483647},
    {"2147483648", std::nullopt},
    {"-2147483648", INT32_MIN},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"000000000000002147483647", 2147483647},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"- 5", std::nullopt},
    {"+", std::nullopt},
    {"+-5", std::nullopt},
    {"0x10", 0},
    {"\xc2\xa0"
     "5",
     std::nullopt},  // a no-break space is no white space here
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerTest, testing::ValuesIn(kIntegerCases));

TEST(ParseIntegerPointerTest, NoTextIsNoNumber) {
    EXPECT_EQ(ParseInteger(static_cast<const char*>(nullptr)), std::nullopt);
    EXPECT_EQ(ParseInteger("-17"), -17);
}

TEST(WrappingArithmeticTest, WrapsAroundInThirtyTwoBits) {
    // A plain signed sum past INT32_MAX is undefined in C++, so the wrap has to come from the
    // helper.
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrappingSubtract(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(WrappingSubtract(20, 25), -5);
    EXPECT_EQ(WrappingAdd(25, 50), 75);
}

TEST(IsSpaceTest, IsTheWhiteSpaceOfTheCLocale) {
    for (char c : std::string(" \t\n\v\f\r")) {
        EXPECT_TRUE(IsSpace(c)) << static_cast<int>(c);
    }
    // The length 8 takes in the literal's closing NUL after its seven characters, so NUL is
    // checked as no white space too.
    for (char c : std::string("a0_\x01\x1c\x7f\xa0", 8)) {
        EXPECT_FALSE(IsSpace(c)) << static_cast<int>(c);
    }
}

}  // namespace
