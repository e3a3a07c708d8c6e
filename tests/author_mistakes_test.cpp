// quill-level on the mistakes a new author makes: texts the game shows
// otherwise, gifts of the quest lying about, files in other encodings, and
// what fails a check (--strict among it).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/QuillLevelRun.h"
#include "tests/support/TempFolder.h"

namespace {

std::string FixtureText(const std::string& fixture) {
    std::ifstream in(FixturePath(fixture), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text with each byte widened to the code unit of the given size, in
// the given byte order.
std::string Widened(const std::string& text, int unit, bool bigEndian) {
    std::string wide;
    for (char c : text) {
        std::string bytes(unit, '\0');
        bytes[bigEndian ? unit - 1 : 0] = c;
        wide += bytes;
    }
    return wide;
}

struct Encoded {
    const char* what;
    std::string bytes;
    std::string diagnostic;
};

const std::string kLevel = FixtureText("tools/quest.xml");

const Encoded kEncodings[] = {
    {"UTF-16 LE with its mark", "\xFF\xFE" + Widened(kLevel, 2, false),
     "FILE: error: the file is written in UTF-16 (little-endian, with a byte-order mark), and the "
     "game reads only UTF-8: save it as UTF-8\n"},
    {"UTF-16 BE without a mark", Widened(kLevel, 2, true),
     "FILE: error: the file is written in UTF-16 (big-endian), and the game reads only UTF-8: "
     "save it as UTF-8\n"},
    {"UTF-32 LE without a mark", Widened(kLevel, 4, false),
     "FILE: error: the file is written in UTF-32 (little-endian), and the game reads only UTF-8: "
     "save it as UTF-8\n"},
    {"UTF-32 BE with its mark", std::string("\x00\x00\xFE\xFF", 4) + Widened(kLevel, 4, true),
     "FILE: error: the file is written in UTF-32 (big-endian, with a byte-order mark), and the "
     "game reads only UTF-8: save it as UTF-8\n"},
    // Declared Latin-1, and holding a byte that is no UTF-8: saved in Latin-1.
    {"declared Latin-1 and written in it",
     "<?xml version='1.0'\n      encoding='ISO-8859-1'?>\n<!-- caf\xE9 -->\n" + kLevel,
     "FILE:2: error: the XML declaration says the file is written in ISO-8859-1, and the game "
     "reads only UTF-8: save it as UTF-8\n"
     "      encoding='ISO-8859-1'?>\n"
     "      ^\n"},
    // Declared Latin-1 but UTF-8 all through (ASCII is), or marked as UTF-8:
    // the declaration is what is wrong.
    {"declared Latin-1, written in ASCII",
     "<?xml version='1.0'\n      encoding='ISO-8859-1'?>\n" + kLevel,
     "FILE:2: error: the XML declaration says the file is written in ISO-8859-1, but it is "
     "written in UTF-8, the one encoding the game reads: change the declaration to UTF-8 or "
     "remove it\n"
     "      encoding='ISO-8859-1'?>\n"
     "      ^\n"},
    {"declared Latin-1, written in UTF-8 with its mark",
     "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?>\n<!-- caf\xC3\xA9 -->\n" + kLevel,
     "FILE:1: error: the XML declaration says the file is written in ISO-8859-1, but it is "
     "written in UTF-8, the one encoding the game reads: change the declaration to UTF-8 or "
     "remove it\n"
     "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?>\n"
     "                     ^\n"},
};

// Both the tool and the game refuse the file, naming its encoding and the fix.
TEST(AuthorMistakes, EveryEncodingButUtf8IsRefusedByName) {
    TempFolder folder;
    for (const Encoded& encoded : kEncodings) {
        SCOPED_TRACE(encoded.what);
        std::string path = (folder.path / "level.xml").string();
        std::ofstream(path, std::ios::binary) << encoded.bytes;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunQuillLevel({"check", path}, out, err), 1);
        EXPECT_EQ(WithFileNamedFILE(err.str(), path), encoded.diagnostic);
        GameSession session;
        ASSERT_FALSE(session.Start(path));
        EXPECT_EQ(
            WithFileNamedFILE(session.console.Output(), path),
            "Initializing Game...\nLoading Game Level...\n" + encoded.diagnostic + "{exit 1}\n");
    }
}

TEST(AuthorMistakes, Utf8DeclaredInAnyLettersIsRead) {
    TempFolder folder;
    std::string path = (folder.path / "level.xml").string();
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + kLevel;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillLevel({"check", path}, out, err), 0);
    EXPECT_EQ(err.str(), "");
}

// A reward that a step needs leaves that step to be done: only gifts skip steps.
TEST(AuthorMistakes, ARewardThatAStepNeedsIsNoMistake) {
    QuillLevelRun run = RunQuillLevelOn("tools/mistakes/gifts_lying_about.xml", {"check"});
    EXPECT_EQ(run.err.find("\"IC Chip\" as a reward"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the item \"HackDex\" lies in the room"), std::string::npos) << run.err;
}

// Warnings pass a check, and fail it with --strict; the walkthrough shows
// the same warnings before its moves, and prints no moves when it fails.
TEST(AuthorMistakes, StrictFailsOnWarningsAndTheWalkthroughShowsThem) {
    std::string text = kLevel;
    text.replace(text.find("<damage>25</damage>"), 19, "<damage>0x1F</damage>");
    TempFolder folder;
    std::string path = (folder.path / "level.xml").string();
    std::ofstream(path) << text;
    const std::string warning =
        "FILE:7: warning: <damage> of item \"Pulse Rifle\" is \"0x1F\", which the game counts "
        "as 0\n"
        "      <damage>0x1F</damage>\n"
        "      ^\n";
    auto run = [&](std::vector<std::string> arguments) {
        arguments.push_back(path);
        std::ostringstream out;
        std::ostringstream err;
        int status = RunQuillLevel(arguments, out, err);
        return QuillLevelRun{status, out.str(), WithFileNamedFILE(err.str(), path)};
    };
    QuillLevelRun check = run({"check"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.err, warning);
    EXPECT_EQ(run({"check", "--strict"}).status, 1);
    QuillLevelRun walkthrough = run({"check", "--walkthrough"});
    EXPECT_EQ(walkthrough.status, 0);
    EXPECT_TRUE(walkthrough.err.starts_with(warning)) << walkthrough.err;
    EXPECT_NE(walkthrough.out, "");
    QuillLevelRun strict = run({"check", "--walkthrough", "--strict"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(run({"check", "--strict"}).err, warning);
    EXPECT_EQ(RunQuillLevelOn("tools/quest.xml", {"check", "--strict"}).status, 0);
}

}  // namespace
