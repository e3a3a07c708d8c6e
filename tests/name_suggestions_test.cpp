// The guess offered for a name that matches no definition.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "world/NameSuggestions.h"

namespace {

// Checks the hint that NameSuggester::DidYouMean builds for a written name from a set of defined
// names, and the EditDistance count of single-character changes. The tables pin what earns a hint:
// differences in letter case and blanks are forgiven, up to two wrong letters are tolerated, and
// past that the answer is an empty string. Characters such as a tab come back escaped inside the
// quoted name.
const std::set<std::string> kDefined = {
    "PainKiller", "Vault Key Card", "Hydroponics Hall", "Marine Biologist", "Ore",
    "Orb",        "Data\tPad",      "Sonic Lance ",
};

TEST(NameSuggestions, GuessesOnlyANameOfFewEditsOrOtherLettersAndBlanks) {
    struct Case {
        const char* written;
        const char* said;
    };
    const Case kCases[] = {
        {"Painkiller", ": did you mean \"PainKiller\"?"},
        {"Vault Keycard", ": did you mean \"Vault Key Card\"?"},
        {"  hydroponics   hall ", ": did you mean \"Hydroponics Hall\"?"},
        {"Sonic Lance", ": did you mean \"Sonic Lance \"?"},
        {"Data\tPads", ": did you mean \"Data\\tPad\"?"},
        {"Marine Biologyst", ": did you mean \"Marine Biologist\"?"},  // one letter, other case
        {"Hydroponix Hall", ": did you mean \"Hydroponics Hall\"?"},   // two letters
        {"Hydroponix Hal", ""},                                        // three letters
        {"Painkillers!!", ""},
        {"Orc", ""},  // a short name is close to too many others
        {"Fusion Core", ""},
        {"", ""},
    };
    NameSuggester suggester;
    for (const Case& one : kCases) {
        EXPECT_EQ(suggester.DidYouMean(one.written, kDefined), one.said) << one.written;
    }
}

TEST(NameSuggestions, TheNearestWinsAndTiesGoToTheFirstByName) {
    const std::set<std::string> defined = {"Cargo Bay 2", "Cargo Bay 1", "Cargo Bays"};
    NameSuggester suggester;
    // With blanks left out, "Cargo Bay" is one edit from all three names, so set order decides and
    // "Cargo Bay 1" comes first. Were the blank counted, that name would be two edits away and
    // "Cargo Bays" would win.
    EXPECT_EQ(suggester.DidYouMean("Cargo Bay", defined), ": did you mean \"Cargo Bay 1\"?");
    EXPECT_EQ(suggester.DidYouMean("Cargo Bay 3", defined), ": did you mean \"Cargo Bay 1\"?");
    EXPECT_EQ(suggester.DidYouMean("cargo bays", defined), ": did you mean \"Cargo Bays\"?");
}

TEST(NameSuggestions, EditDistanceCountsEachInsertionDeletionAndChange) {
    EXPECT_EQ(EditDistance("", ""), 0u);
    // k becomes s, e becomes i, and g is added: three edits.
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(EditDistance("Room", "room"), 1u);
    EXPECT_EQ(EditDistance("abc", ""), 3u);
}

}  // namespace
