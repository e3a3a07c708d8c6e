// The table of the checker's messages against the docs that list them
// (LEVELS.md and quill-level(1)), and against what the checker prints on
// every fixture level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "tests/support/QuillLevelRun.h"
#include "tools/quill-level/CheckMessages.h"

namespace {

using Listed = std::set<std::pair<std::string, std::string>>;  // severity, form

// A file that can't be opened gives an empty string and no error here. The parsers then find no
// entries, so a missing doc shows up as every table entry being "not in the doc".
std::string ReadDoc(const std::string& name) {
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/docs/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Being a set, the result drops order and repeats, so the docs may list messages in their own
// order. The words come from SeverityWord, which must therefore spell severities as both docs do.
Listed TheTable() {
    Listed listed;
    for (const CheckMessage& message : CheckMessages()) {
        listed.emplace(SeverityWord(message.severity), message.form);
    }
    return listed;
}

// The rows "| severity | `form` |" after LEVELS.md's heading "### Every message".
Listed ListedInLevelsGuide() {
    std::istringstream text(ReadDoc("LEVELS.md"));
    Listed listed;
    bool inside = false;
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with("#")) {
            // A line starting with "#", whatever its level, ends the section unless it is exactly
            // this heading, so tables elsewhere in the guide are not picked up.
            inside = line == "### Every message";
            continue;
        }
        std::size_t open = line.find(" | `");
        // Rows whose second cell is not in backquotes, such as a "|---|---|" separator, are passed
        // over.
        if (!inside || !line.starts_with("| ") || open == std::string::npos ||
            !line.ends_with("` |")) {
            continue;
        }
        // The 4 is the length of " | `" and the 3 that of "` |". In "| error | `x` |", open is 7
        // and the size 15, so the severity is 5 characters from 2 and the form 15 - 7 - 4 - 3 = 1
        // character from 11.
        listed.emplace(line.substr(2, open - 2), line.substr(open + 4, line.size() - open - 4 - 3));
    }
    return listed;
}

std::string Unescaped(std::string line) {
    // "\e" has to come last: it yields a backslash, which an earlier pass would otherwise take for
    // the start of an escape. "\e-" must become "\-", not "-".
    const std::pair<std::string, std::string> kEscapes[] = {
        {"\\[u2026]", "…"}, {"\\-", "-"}, {"\\&", ""}, {"\\e", "\\"}};
    for (const auto& [escape, character] : kEscapes) {
        // The search resumes after the replacement, so text just put in is not read again. "\ee"
        // ends as "\e".
        for (std::size_t at = line.find(escape); at != std::string::npos;
             at = line.find(escape, at + character.size())) {
            line.replace(at, escape.size(), character);
        }
    }
    return line;
}

// The lines of each ".SS severity" block of the page's DIAGNOSTICS, between
// ".nf" and ".fi".
Listed ListedInManPage() {
    std::istringstream text(ReadDoc("man/quill-level.1"));
    Listed listed;
    bool inside = false;
    bool lines = false;
    std::string severity;
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with(".SH ")) {
            inside = line == ".SH DIAGNOSTICS";
        } else if (inside && line.starts_with(".SS ")) {
            severity = line.substr(4);
        } else if (inside && (line == ".nf" || line == ".fi")) {
            lines = line == ".nf";
        } else if (inside && lines) {
            // A line is filed under the latest ".SS" heading, so one block can hold many messages
            // of the same severity.
            listed.emplace(severity, Unescaped(line));
        }
    }
    return listed;
}

// Checks both directions, so a stale doc entry is reported as well as a missing one. The result is
// empty exactly when the sets are equal. A message listed under the wrong severity gives two
// lines, one from each loop.
std::string Differences(const Listed& table, const Listed& doc) {
    std::string said;
    for (const auto& [severity, form] : table) {
        if (!doc.contains({severity, form})) {
            said += "not in the doc: " + severity + " | " + form + "\n";
        }
    }
    for (const auto& [severity, form] : doc) {
        if (!table.contains({severity, form})) {
            said += "not in the table: " + severity + " | " + form + "\n";
        }
    }
    return said;
}

TEST(CheckMessages, TheLevelsGuideListsEveryMessageWithItsSeverity) {
    EXPECT_EQ(Differences(TheTable(), ListedInLevelsGuide()), "");
}

TEST(CheckMessages, TheManPageListsEveryMessageWithItsSeverity) {
    EXPECT_EQ(Differences(TheTable(), ListedInManPage()), "");
}

// These cases pin down the matching that InTheTable relies on: a form must cover the whole
// message, "…" may stand for nothing ("ab" fits "a…b…"), and the pieces around it can't share a
// character ("a" does not fit "a…a").
TEST(CheckMessages, FormsMatchTheirMessagesOnly) {
    struct Case {
        const char* message;
        const char* form;
        bool matches;
    };
    const Case kCases[] = {
        {"the file is empty", "the file is empty", true},
        {"the file is empty!", "the file is empty", false},
        {"room \"A\" has no <action>", "… has no <…>", true},
        {"the weapon \"X\" has no <damage>: a shot with it does no damage, and more",
         "the weapon \"…\" has no <damage>: a shot with it does no damage", false},
        {"<a> in <b> is not read by the game", "<…> in <…> is not read by the game…", true},
        {"<a> is not read by the game", "<…> in <…> is not read by the game…", false},
        {"ab", "a…b…", true},
        {"a", "a…a", false},
    };
    for (const Case& one : kCases) {
        EXPECT_EQ(MatchesForm(one.message, one.form), one.matches)
            << one.message << " ~ " << one.form;
    }
}

// "FILE:LINE: severity: message" and the severity and message of it; the
// excerpt and caret lines under it are no diagnostic.
std::optional<std::pair<std::string, std::string>> Diagnostic(const std::string& line) {
    for (const char* severity : {"error", "warning", "note"}) {
        std::string marker = std::string(": ") + severity + ": ";
        std::size_t at = line.find(marker);
        if (line.starts_with("FILE") && at != std::string::npos) {
            // For "FILE:12: error: the file is empty" the marker is found at 7 and is 9 long, so
            // the message starts at 16.
            return std::pair{std::string(severity), line.substr(at + marker.size())};
        }
    }
    return std::nullopt;
}

bool InTheTable(const std::string& severity, const std::string& message) {
    for (const CheckMessage& known : CheckMessages()) {
        // Compares with PrintedSeverity, since the severity here was cut from the checker's
        // output, not from a doc.
        if (PrintedSeverity(known.severity) == severity && MatchesForm(message, known.form)) {
            return true;
        }
    }
    return false;
}

// Every fixture level, the mistakes among them, checked and walked through:
// each diagnostic printed is one of the table, with its severity.
TEST(CheckMessages, EveryMessageTheCheckerPrintsOnTheFixturesIsInTheTable) {
    const std::filesystem::path fixtures = std::string(QUILL_SOURCE_DIR) + "/tests/fixtures";
    int diagnostics = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtures)) {
        if (entry.path().extension() != ".xml" ||
            entry.path().string().find("/generated") != std::string::npos) {
            continue;
        }
        std::string fixture = std::filesystem::relative(entry.path(), fixtures).string();
        // Both modes run on each fixture, so a diagnostic printed in both counts twice.
        for (std::vector<std::string> command :
             {std::vector<std::string>{"check"}, {"check", "--walkthrough"}}) {
            QuillLevelRun run = RunQuillLevelOn(fixture, command);
            std::istringstream err(run.err);
            for (std::string line; std::getline(err, line);) {
                if (auto found = Diagnostic(line)) {
                    ++diagnostics;
                    EXPECT_TRUE(InTheTable(found->first, found->second)) << fixture << ": " << line;
                }
            }
        }
    }
    // Without this floor the test would pass with nothing checked, for instance if Diagnostic
    // stopped recognising the output format.
    EXPECT_GT(diagnostics, 100);
}

}  // namespace
