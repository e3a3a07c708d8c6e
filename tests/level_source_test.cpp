// The line and caret shown under a problem, and the diagnostic around them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "world/LevelCheck.h"
#include "world/LevelSource.h"

namespace {

// Checks the text a level problem is shown with: the source line, a caret under the place, and the
// message line above them. The helpers build problems placed by column or by tag, and a table
// pairs each with a level text and the exact excerpt expected. Each table case runs on text in
// memory and on the same bytes in a file, so both ways of reading must agree. Further tests reuse
// one source for many lookups and join excerpt and message.
LevelProblem At(int line, int column) {
    LevelProblem problem(line, "odd");
    // Columns count from 1, so At(2, 3) expects the caret after two spaces; 0 stands for no
    // column.
    problem.column = column;
    return problem;
}

// The tag finds the place here. tagIndex counts from 0: index 1 of "e" in "<r><e/><x/><e/></r>" is
// the second <e/>, after 11 characters.
LevelProblem AtTag(int line, const std::string& tag, int tagIndex = 0) {
    LevelProblem problem(line, "odd");
    problem.tag = tag;
    problem.tagIndex = tagIndex;
    return problem;
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

struct ExcerptCase {
    const char* what;
    std::string text;
    LevelProblem problem;
    std::string excerpt;
};

// GoogleTest finds this by argument lookup and names a failing case by it.
void PrintTo(const ExcerptCase& excerptCase, std::ostream* out) {
    *out << excerptCase.what;
}

class ExcerptTest : public testing::TestWithParam<ExcerptCase> {};

// Each case from the text held, and read from a file.
TEST_P(ExcerptTest, ShowsTheLineAndACaretAtThePlace) {
    const ExcerptCase& c = GetParam();
    EXPECT_EQ(LevelSource::OfText(c.text).Excerpt(c.problem), c.excerpt);
    // The process id keeps test processes running at once off each other's file.
    std::string path = testing::TempDir() + "excerpt_" + std::to_string(getpid()) + ".xml";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read; binary mode keeps "\r\n" as written.
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(LevelSource(path).Excerpt(c.problem), c.excerpt);
    std::filesystem::remove(path);
}

// Long lines show at most 120 bytes between the dots: 60 x, the 4 of "<b/>" and 56 y, with the
// caret after 3 + 60 columns. With two-byte characters, 115 bytes remain beside "x<b/>", which
// hold 57 whole ones. The caret counts characters, not bytes.
const ExcerptCase kExcerpts[] = {
    {"a column", "<a>\n  <b/>\n", At(2, 3), "  <b/>\n  ^\n"},
    {"no column: the first character that is no blank", "<a>\n   <b/>\n", At(2, 0),
     "   <b/>\n   ^\n"},
    {"tabs kept in the caret line", "\t\t<b/>", AtTag(1, "b"), "\t\t<b/>\n\t\t^\n"},
    {"the second element of a name on its line", "<r><e/><x/><e/></r>", AtTag(1, "e", 1),
     "<r><e/><x/><e/></r>\n           ^\n"},
    {"a longer name is not the tag", "<ee/><e/>", AtTag(1, "e"), "<ee/><e/>\n     ^\n"},
    {"a tag not on the line", "  <a/>", AtTag(1, "zz"), "  <a/>\n  ^\n"},
    {"a carriage return before the line feed left out", "<a/>\r\n<b/>\r\n", AtTag(2, "b"),
     "<b/>\n^\n"},
    {"control characters and bytes that are no UTF-8 as '?'", "<a>\xff\x01\xc3\xa9<b/>",
     AtTag(1, "b"), "<a>??\xc3\xa9<b/>\n      ^\n"},
    {"a long line around its place", "<a>" + std::string(200, 'x') + "<b/>" + std::string(200, 'y'),
     AtTag(1, "b"),
     "..." + std::string(60, 'x') + "<b/>" + std::string(56, 'y') + "...\n" + std::string(63, ' ') +
         "^\n"},
    {"a long line from its start", std::string(300, 'x'), At(1, 1),
     std::string(120, 'x') + "...\n^\n"},
    {"a long line cut between characters", Repeat("\xc3\xa9", 100) + "x<b/>", AtTag(1, "b"),
     "..." + Repeat("\xc3\xa9", 57) + "x<b/>\n" + std::string(61, ' ') + "^\n"},
    {"a long line of stray continuation bytes", std::string(300, '\xae'), At(1, 1),
     std::string(117, '?') + "...\n^\n"},
    {"no line", "<a/>", At(0, 0), ""},
    {"a line past the end", "<a/>\n", At(9, 0), ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, ExcerptTest, testing::ValuesIn(kExcerpts));

// One source shows problems in any order, also in a file of many pieces as it is read.
TEST(ExcerptTest, LinesInAnyOrderFromALargeFile) {
    std::string text;
    for (int line = 1; line <= 200000; ++line) {
        text += "<line n='" + std::to_string(line) + "'/>\n";
    }
    text += "<last/>";
    std::string path = testing::TempDir() + "excerpts_" + std::to_string(getpid()) + ".xml";
    std::ofstream(path, std::ios::binary) << text;
    LevelSource source(path);
    for (int line : {150000, 3, 150000, 199999, 200000, 1, 150001}) {
        EXPECT_EQ(source.Excerpt(At(line, 1)), "<line n='" + std::to_string(line) + "'/>\n^\n");
    }
    EXPECT_EQ(source.Excerpt(At(200001, 2)), "<last/>\n ^\n");
    EXPECT_EQ(source.Excerpt(At(200002, 1)), "");
    // A line past the end must not spoil later lookups.
    EXPECT_EQ(source.Excerpt(At(2, 1)), "<line n='2'/>\n^\n");
    std::filesystem::remove(path);
}

TEST(DiagnosticTest, TheMessageThenTheExcerpt) {
    LevelSource source = LevelSource::OfText("<level>\n  <rooms>\n");
    EXPECT_EQ(Diagnostic("a.xml", AtTag(2, "rooms"), source, "warning"),
              "a.xml:2: warning: odd\n  <rooms>\n  ^\n");
    EXPECT_EQ(Diagnostic("a.xml", LevelProblem(0, "none"), source), "a.xml: error: none\n");
    EXPECT_EQ(Diagnostic("a.xml", AtTag(1, "level"), LevelSource("/no/such/file.xml")),
              "a.xml:1: error: odd\n");
}

}  // namespace
