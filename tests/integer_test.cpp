// The integers of the level and save files: counts, damage and health; and
// every case of the 32-bit wrap-around of damage and health, from the
// arithmetic to the games that reach it (tests/transcripts/integer shows two
// more, whole).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TempFolder.h"
#include "world/Friendly.h"
#include "world/Integer.h"
#include "world/Object.h"
#include "world/World.h"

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

TEST(IsSpaceTest, IsTheWhiteSpaceOfTheCLocale) {
    for (char c : std::string(" \t\n\v\f\r")) {
        EXPECT_TRUE(IsSpace(c)) << static_cast<int>(c);
    }
    for (char c : std::string("a0_\x01\x1c\x7f\xa0", 8)) {
        EXPECT_FALSE(IsSpace(c)) << static_cast<int>(c);
    }
}

// ---- The 32-bit wrap-around.

struct WrappingCase {
    const char* what;
    std::int32_t (*operation)(std::int32_t, std::int32_t);
    std::int32_t a;
    std::int32_t b;
    std::int32_t result;
};

const WrappingCase kWrappingCases[] = {
    {"AddPastTheTop", WrappingAdd, INT32_MAX, 1, INT32_MIN},
    {"SubtractPastTheBottom", WrappingSubtract, INT32_MIN, 1, INT32_MAX},
    {"SubtractBelowZero", WrappingSubtract, 20, 25, -5},
    {"AddWithinTheRange", WrappingAdd, 25, 50, 75},
};

void PrintTo(const WrappingCase& c, std::ostream* out) {
    *out << c.what;
}

class WrappingArithmeticTest : public testing::TestWithParam<WrappingCase> {};

TEST_P(WrappingArithmeticTest, WrapsAroundInThirtyTwoBits) {
    const WrappingCase& c = GetParam();
    EXPECT_EQ(c.operation(c.a, c.b), c.result);
}

INSTANTIATE_TEST_SUITE_P(Sums, WrappingArithmeticTest, testing::ValuesIn(kWrappingCases),
                         [](const testing::TestParamInfo<WrappingCase>& test) {
                             return std::string(test.param.what);
                         });

// A game on a fixture level, with a save file loaded first where the case has
// one: what it shows, and the damage a weapon is left with.
struct WrapInPlay {
    const char* what;
    const char* fixture;
    const char* save;  // the text of a save file, typed "Load wrap.xml" first; or none
    std::vector<std::string> lines;
    std::vector<std::string> shown;
    const char* weapon;
    std::int32_t damage;
    const char* rewardedBy;  // the character whose reward the play must have had; or none
};

const WrapInPlay kWrapsInPlay[] = {
    // The Neutralizer does 2147483647; the IT Specialist adds 20 to the wielded
    // weapon, which wraps around to -2147483629. The Guard Commander's rifle
    // (damage 5) wounds the Android to 15 first, so that the wrapped shot
    // heals it to 15 + 2147483629 = 2147483644 instead of destroying it.
    {"LevelDamageAtTheTopWrapsAroundWithTheSpecialistsBonus",
     "hostile.xml",
     nullptr,
     {"Take Neutralizer", "Use Neutralizer", "Talk IT Specialist", "Talk Guard Commander",
      "Attack Android", "Use Neutralizer", "Attack Android"},
     {"Firing Pulse Rifle at Android\nAndroid attacking... \n"
      "Enemy Health : 15 \t \t Player Health : 80\n",
      "Firing Neutralizer at Android\nAndroid attacking... \n"
      "Enemy Health : 2147483644 \t \t Player Health : 60\n"},
     "Neutralizer",
     -2147483629,
     "IT Specialist"},
    // 20 - (-2147483648) wraps around to -2147483628: the Android is destroyed.
    {"SavedDamageAtTheBottomWrapsAroundInTheShot",
     "hostile.xml",
     "<Player><Health>100</Health><CurrentRoom>Dock</CurrentRoom>"
     "<Weapon damage=\"-2147483648\">Pulse Rifle</Weapon><StartRoom>Dock</StartRoom>"
     "<Inventory><Pickable>Pulse Rifle</Pickable></Inventory></Player>",
     {"Attack Android"},
     {" Successfully Loaded wrap.xml\n",
      "Firing Pulse Rifle at Android\nAndroid destroyed ! \nPlayer Health : 100\n"},
     "Pulse Rifle",
     -2147483648,
     nullptr},
    // Five below the top, the rifle takes each of the three Ingenoids of the
    // range in one shot; the IT Specialist's 20 then wrap around past the top.
    {"TheSpecialistsBonusWrapsAroundInsteadOfOverflowing",
     "weapons.xml",
     "<Player><Weapon damage=\"2147483642\">Pulse Rifle</Weapon></Player>",
     {"Go East", "Attack Ingenoid", "Attack Ingenoid", "Attack Ingenoid", "Talk IT Specialist"},
     {"Firing Pulse Rifle at Ingenoid\nIngenoid destroyed ! \n"},
     "Pulse Rifle",
     INT32_MIN + 14,
     "IT Specialist"},
};

void PrintTo(const WrapInPlay& c, std::ostream* out) {
    *out << c.what;
}

class WrapInPlayTest : public testing::TestWithParam<WrapInPlay> {};

TEST_P(WrapInPlayTest, WrapsAroundAndPlayGoesOn) {
    const WrapInPlay& c = GetParam();
    TempFolder folder;
    WorkingDirectory inFolder(folder.path);
    std::vector<std::string> lines = c.lines;
    if (c.save != nullptr) {
        std::ofstream("wrap.xml", std::ios::binary) << c.save;
        lines.insert(lines.begin(), "Load wrap.xml");
    }
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath(c.fixture)));
    std::string output = session.Play(lines);
    for (const std::string& part : c.shown) {
        EXPECT_TRUE(Holds(output, part));
    }
    if (c.rewardedBy != nullptr) {
        EXPECT_TRUE(World::GetInstance().FindFriendly(c.rewardedBy)->rewardGiven);
    }
    EXPECT_EQ(DamageOf(World::GetInstance().FindPickable(c.weapon)), c.damage);
}

INSTANTIATE_TEST_SUITE_P(Games, WrapInPlayTest, testing::ValuesIn(kWrapsInPlay),
                         [](const testing::TestParamInfo<WrapInPlay>& test) {
                             return std::string(test.param.what);
                         });

}  // namespace
