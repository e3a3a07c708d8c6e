// The integers of the level and save files: counts, damage and health.
#include <gtest/gtest.h>

#include <string>

#include "world/Integer.h"

namespace {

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

class ParseTruncatedDecimalTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseTruncatedDecimalTest, ReadsTheLeadingNumberAndTruncatesIt) {
    EXPECT_EQ(ParseTruncatedDecimal(GetParam().text.c_str()), GetParam().value)
        << "text: \"" << GetParam().text << "\"";
}

const IntegerCase kTruncatedDecimalCases[] = {
    // What "%.8g" writes.
    {"100", 100},
    {"-5", -5},
    {"1.2345679e+08", 123456790},
    {"-1.2345679e+08", -123456790},
    {"2.1474836e+09", 2147483600},
    {"1234.5677", 1234},
    {"0.1", 0},
    {"1e-05", 0},
    // Truncation toward zero, on both sides.
    {"57.5", 57},
    {"57.99999", 57},
    {"-57.9", -57},
    {"-0.5", 0},
    // The prefix rules.
    {" \t\n\v\f\r+7", 7},
    {"7.", 7},
    {"7.e2", 700},
    {"1E3", 1000},
    {"1e+3", 1000},
    {"1e-1", 0},
    {"25e", 25},
    {"25e+", 25},
    {"25E-x", 25},
    {"2.5e1.5", 25},
    {"12 34", 12},
    {"12apples", 12},
    {"0x40", 0},
    {"0x1p4", 0},
    {"007.5", 7},
    // No leading digit.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {".5", std::nullopt},
    {"-.5", std::nullopt},
    {"+", std::nullopt},
    {"e5", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"- 5", std::nullopt},
    {"\xc2\xa0"
     "5",
     std::nullopt},
    // The 32-bit range after truncation.
    {"2147483647", INT32_MAX},
    {"2147483647.9", INT32_MAX},
    {"2147483648", std::nullopt},
    {"2.147483648e9", std::nullopt},
    {"-2147483648.9", INT32_MIN},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    // Overflow and underflow of the double.
    {"1e309", std::nullopt},
    {"-1e309", std::nullopt},
    {"1e400000000000", std::nullopt},
    {"1e-400", 0},
    {"-1e-400", 0},
    {"4.9e-324", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseTruncatedDecimalTest,
                         testing::ValuesIn(kTruncatedDecimalCases));

TEST(ParseTruncatedDecimalPointerTest, NoTextIsNoNumber) {
    EXPECT_EQ(ParseTruncatedDecimal(nullptr), std::nullopt);
}

TEST(WrappingArithmeticTest, WrapsAroundInThirtyTwoBits) {
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrappingSubtract(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(WrappingSubtract(20, 25), -5);
    EXPECT_EQ(WrappingAdd(25, 50), 75);
}

TEST(IsSpaceTest, IsTheWhiteSpaceOfTheCLocale) {
    for (char c : std::string(" \t\n\v\f\r")) {
        EXPECT_TRUE(IsSpace(c)) << static_cast<int>(c);
    }
    for (char c : std::string("a0_\x01\x1c\x7f\xa0", 8)) {
        EXPECT_FALSE(IsSpace(c)) << static_cast<int>(c);
    }
}

}  // namespace
