// The default story's table: the lookups Talk, Activate and the level tool
// rely on, and the shape the game's rules expect of it.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "world/Story.h"

namespace {

// Checks the table of the default story through its lookups: StepOf and StepGiving find a step by
// character or by item, ItemToActivate finds the item a thing needs, and EndingStep and
// FirstTalkOf find the special talks. A table of names drives the first three, and the two OrNone
// overloads turn a null pointer or an empty string into "(none)" so that results compare as plain
// text. The later tests read the steps directly and hold the table to its shape.
std::string OrNone(const char* name) {
    return name == nullptr ? "(none)" : name;
}

std::string OrNone(const std::string& name) {
    return name.empty() ? "(none)" : name;
}

// The stepGives field tells two misses apart: "(no step)" means StepOf found nothing, while
// "(none)" means the step exists but hands out no item, as for the Nav Officer.
struct LookupCase {
    std::string name;
    std::string stepGives;       // the item StepOf(name) hands out
    std::string stepGivingIt;    // the character of StepGiving(name)
    std::string itemToActivate;  // ItemToActivate(name)
};

// Names are compared whole and case-sensitive, like everywhere in the game.
const LookupCase kLookupCases[] = {
    {"Ambro", "HackDex", "(none)", "(none)"},
    {"Captain", "Key Card NavDeck", "(none)", "(none)"},
    {"Nav Officer", "(none)", "(none)", "(none)"},
    {"HackDex", "(no step)", "Ambro", "(none)"},
    {"Key Card NavDeck", "(no step)", "Captain", "(none)"},
    {"Navigation Console", "(no step)", "(none)", "Nav Controller"},
    {"Left Thruster", "(no step)", "(none)", "(none)"},
    {"ambro", "(no step)", "(none)", "(none)"},
    {"Captain ", "(no step)", "(none)", "(none)"},
    {"navigation console", "(no step)", "(none)", "(none)"},
    {"", "(no step)", "(none)", "(none)"},
};

class QuestLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(QuestLookupTest, FindsExactlyTheNamedStepOrLock) {
    const LookupCase& c = GetParam();
    const quest::Story& story = quest::DefaultStory();
    const quest::Step* step = story.StepOf(c.name);
    EXPECT_EQ(step == nullptr ? "(no step)" : OrNone(step->itemGiven), c.stepGives);
    const quest::Step* giving = story.StepGiving(c.name);
    EXPECT_EQ(giving == nullptr ? "(none)" : giving->character, c.stepGivingIt);
    EXPECT_EQ(OrNone(story.ItemToActivate(c.name)), c.itemToActivate);
}

// A test name from the looked-up name: letters and digits only, with its index.
std::string CaseName(const testing::TestParamInfo<LookupCase>& info) {
    std::string name;
    for (char c : info.param.name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    // The index keeps names apart that become equal once blanks are dropped: "Captain" gives
    // Captain_1 and "Captain " gives Captain_8. The empty name becomes _10.
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Names, QuestLookupTest, testing::ValuesIn(kLookupCases), CaseName);

TEST(QuestTable, TheNavOfficerEndsTheGameAndGivesNothing) {
    const quest::Step* ending = quest::DefaultStory().EndingStep();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->character, "Nav Officer");
    EXPECT_EQ(ending->itemGiven, "");
    // Compares addresses, so both lookups must return the same entry of one lasting table, not
    // equal copies.
    EXPECT_EQ(ending, quest::DefaultStory().StepOf("Nav Officer"));
}

TEST(QuestTable, EachCharacterHasOneStepAndOnlyTheLastEndsTheGame) {
    std::set<std::string> characters;
    const std::vector<quest::Step>& steps = quest::DefaultStory().steps;
    for (const quest::Step& step : steps) {
        EXPECT_TRUE(characters.insert(step.character).second) << step.character;
        // The loop variable has to be a reference: the address of a copy would never equal that of
        // the last entry.
        EXPECT_EQ(step.endsGame, &step == &steps.back()) << step.character;
    }
}

TEST(QuestTable, FirstTalksStrengthenOrWield) {
    const quest::Story& story = quest::DefaultStory();
    const quest::FirstTalk* specialist = story.FirstTalkOf("IT Specialist");
    const quest::FirstTalk* commander = story.FirstTalkOf("Guard Commander");
    ASSERT_NE(specialist, nullptr);
    ASSERT_NE(commander, nullptr);
    EXPECT_EQ(specialist->effect, quest::FirstTalkEffect::kStrengthensWeapon);
    EXPECT_EQ(specialist->bonus, 20);
    EXPECT_EQ(commander->effect, quest::FirstTalkEffect::kWieldsReward);
    EXPECT_EQ(story.FirstTalkOf("Ambro"), nullptr);
    EXPECT_EQ(story.FirstTalkOf("it specialist"), nullptr);
}

}  // namespace
