// The end tag found for the XML reader's mismatch.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "world/EndTagScan.h"

namespace {

struct EndTagCase {
    const char* what;
    std::string text;
    // Empty when the scan should report nothing. Otherwise lines and columns count from 1, and the
    // column is that of the end tag's '<'.
    std::optional<MismatchedEndTag> found;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// the struct's raw bytes.
void PrintTo(const EndTagCase& endTagCase, std::ostream* out) {
    *out << endTagCase.what;
}

class EndTagTest : public testing::TestWithParam<EndTagCase> {};

TEST_P(EndTagTest, FindsTheFirstEndTagOfAnotherName) {
    const EndTagCase& c = GetParam();
    std::optional<MismatchedEndTag> found = FindMismatchedEndTag(c.text);
    // Has to be an ASSERT: it leaves the test when only one side has a value, so c.found can be
    // dereferenced below whenever found is set.
    ASSERT_EQ(found.has_value(), c.found.has_value());
    if (found) {
        EXPECT_EQ(found->endName, c.found->endName);
        EXPECT_EQ(found->endLine, c.found->endLine);
        EXPECT_EQ(found->endColumn, c.found->endColumn);
        EXPECT_EQ(found->openName, c.found->openName);
        EXPECT_EQ(found->openLine, c.found->openLine);
    }
}

// In the self-closed case the a tag fills columns 1 to 3 and the b tag 4 to 7, so the end tag
// starts at 8. Line feeds inside attributes and comments count towards the line.
const EndTagCase kEndTags[] = {
    {"lines apart", "<a>\n<b>\n  </c>\n", MismatchedEndTag{"c", 3, 3, "b", 2}},
    {"after a self-closed element", "<a><b/></c>", MismatchedEndTag{"c", 1, 8, "a", 1}},
    {"a quoted '>' and a line feed in an attribute", "<a x='>\n'>\n</b>",
     MismatchedEndTag{"b", 3, 1, "a", 1}},
    {"tags in a comment", "<a>\n<!-- </z>\n\n -->\n</b>", MismatchedEndTag{"b", 5, 1, "a", 1}},
    {"tags in CDATA", "<a><![CDATA[</z>]]></a>", std::nullopt},
    {"a declaration and a document type", "<?xml version='1.0'?><!DOCTYPE a><a></a><b></b >",
     std::nullopt},
    {"well nested", "<a><b></b><c x=\"1\"/></a>", std::nullopt},
    {"a stray end tag at the top", "</a>", std::nullopt},
    {"cut inside an attribute", "<a x='", std::nullopt},
    {"cut inside a comment", "<a><!--", std::nullopt},
    {"a lone '<'", "<a><", std::nullopt},
    {"a lone '</'", "<a></", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, EndTagTest, testing::ValuesIn(kEndTags));

}  // namespace
