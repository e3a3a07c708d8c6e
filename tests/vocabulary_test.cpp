// Each name of world/Vocabulary.h stands as a string literal of its own in that
// header only: a rule that spells a name again would not follow a rename.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = QUILL_SOURCE_DIR;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> VocabularyNames() {
    // The save file's <Inventory> element is a name of the file's format, not
    // the word List takes, so it may stand in persistence/ too.
    const std::regex name(R"(inline constexpr const char\* (k\w+) = (".*");)");
    std::vector<std::string> names;
    for (const std::string& line : Lines(kSourceDir / "world/Vocabulary.h")) {
        std::smatch match;
        if (std::regex_search(line, match, name) && match[1] != "kInventoryWord") {
            names.push_back(match[2]);
        }
    }
    return names;
}

bool IsComment(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

// The source files, less tests and benchmarks, that hold the quoted name.
std::vector<std::string> FilesSpelling(const std::string& quoted) {
    std::vector<std::string> found;
    for (const char* folder :
         {"files", "game", "world", "commands", "persistence", "tools", "fuzz"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h") {
                continue;
            }
            for (const std::string& line : Lines(file)) {
                if (!IsComment(line) && line.find(quoted) != std::string::npos) {
                    found.push_back(fs::relative(file, kSourceDir).string());
                    break;
                }
            }
        }
    }
    return found;
}

TEST(Vocabulary, EachNameStandsOnlyInTheVocabulary) {
    std::vector<std::string> names = VocabularyNames();
    ASSERT_GE(names.size(), 25u);
    for (const std::string& quoted : names) {
        EXPECT_EQ(FilesSpelling(quoted), std::vector<std::string>{"world/Vocabulary.h"}) << quoted;
    }
}

}  // namespace
