// A file read as if it ended after its first bytes: what keeps a level or a
// save that grows while it is read from being read past the limit.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>

#include "files/FirstBytes.h"
#include "files/RegularFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

std::string ReadAll(std::FILE* stream) {
    std::string text;
    char buffer[7];  // small, so that reads end inside the window and at its end
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
        text.append(buffer, got);
    }
    return text;
}

// Where the stream ends, as a reader that asks for the size finds it.
long EndOf(std::FILE* stream) {
    std::fseek(stream, 0, SEEK_END);
    long end = std::ftell(stream);
    std::rewind(stream);
    return end;
}

struct WindowCase {
    const char* label;
    std::uint64_t most;
    std::string expected;
};

TEST(FirstBytes, ReadNoFurtherThanAsked) {
    TempFolder folder;
    std::string path = (folder.path / "file").string();
    WriteFile(path, "0123456789abcdefghij");
    const WindowCase cases[] = {
        {"fewer than the file", 12, "0123456789ab"},
        {"the whole file", 20, "0123456789abcdefghij"},
        {"more than the file", 1000, "0123456789abcdefghij"},
        {"none", 0, ""},
    };
    for (const WindowCase& one : cases) {
        OpenFile file = OpenRegularFile(path);
        OpenFile window = FirstBytesOf(file.get(), one.most);
        EXPECT_EQ(ReadAll(window.get()), one.expected) << one.label;
        EXPECT_EQ(EndOf(window.get()), static_cast<long>(one.expected.size())) << one.label;
        // Read again from the start, and from the middle.
        std::rewind(window.get());
        EXPECT_EQ(ReadAll(window.get()), one.expected) << one.label;
        if (one.expected.size() > 5) {
            std::fseek(window.get(), 5, SEEK_SET);
            EXPECT_EQ(ReadAll(window.get()), one.expected.substr(5)) << one.label;
        }
    }
}

// Another process extends the file between its size being taken and its
// bytes being read: what is read still ends at the window's end.
TEST(FirstBytes, AFileThatGrowsWhileItIsReadIsReadNoFurther) {
    TempFolder folder;
    std::string path = (folder.path / "file").string();
    WriteFile(path, "<a>");
    OpenFile file = OpenRegularFile(path);
    OpenFile window = FirstBytesOf(file.get(), 10);
    EXPECT_EQ(EndOf(window.get()), 3);
    WriteFile(path, "<a>grown far past the window</a>");
    EXPECT_EQ(EndOf(window.get()), 10);
    EXPECT_EQ(ReadAll(window.get()), "<a>grown f");
}

// The XML reader, which takes the file's size from its end and reads that
// much, reads the window only: a document cut there is all it sees.
TEST(FirstBytes, TheXmlReaderReadsTheWindowOnly) {
    TempFolder folder;
    std::string path = (folder.path / "file.xml").string();
    WriteFile(path, "<Player/>not XML at all <<<");
    OpenFile file = OpenRegularFile(path);
    tinyxml2::XMLDocument cut;
    EXPECT_EQ(cut.LoadFile(FirstBytesOf(file.get(), 9).get()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(cut.RootElement()->Name(), "Player");
    tinyxml2::XMLDocument whole;
    EXPECT_NE(whole.LoadFile(FirstBytesOf(file.get(), 1000).get()), tinyxml2::XML_SUCCESS);
}

}  // namespace
