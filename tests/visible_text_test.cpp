// What the game prints to a terminal: control characters from a level, a
// save or a file name shown as stand-ins, everything else as it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/VisibleText.h"

namespace {

struct VisibleCase {
    std::string text;
    std::string shown;
};

const VisibleCase kVisibleCases[] = {
    // Retitle the window, ring, clear the screen.
    {"A\x1b]2;pwned\x07\x1b[2JB", "A^[]2;pwned^G^[[2JB"},
    {std::string("\0\x01\x1a\x1c\x1f", 5), "^@^A^Z^\\^_"},
    {"Chip\rTwo", "Chip^MTwo"},
    {"back\bspace\x0b\x0c", "back^Hspace^K^L"},
    {"rub\x7fout", "rub^?out"},
    // Line feed and tab stay; so does every printable character.
    {"\n \t \t Player Health : 100 \t Weapon : Pulse Rifle\n",
     "\n \t \t Player Health : 100 \t Weapon : Pulse Rifle\n"},
    {" !~^[", " !~^["},
    // C1 controls in UTF-8: the one-character CSI and NEL.
    {"red\xc2\x9b"
     "31m",
     "redM-^[31m"},
    {"\xc2\x80\xc2\x85\xc2\x9f", "M-^@M-^EM-^_"},
    // Other characters of two or more bytes are left whole, as are bytes
    // that are not UTF-8.
    {"\xc2\xa3 5, caf\xc3\xa9, \xe2\x82\xac", "\xc2\xa3 5, caf\xc3\xa9, \xe2\x82\xac"},
    {"\x9b\xc2", "\x9b\xc2"},
    {"\xc2\xc2\x9b", "\xc2M-^["},
    {"", ""},
};

TEST(VisibleText, ShowsControlCharactersAsStandIns) {
    for (const VisibleCase& one : kVisibleCases) {
        SCOPED_TRACE("shown as \"" + one.shown + "\"");
        EXPECT_EQ(VisibleText(one.text), one.shown);
    }
}

// Through the stream buffer, however the text is cut into writes: one byte
// at a time, or cut between the two bytes of a C1 control.
TEST(VisibleTextBuffer, ShowsTheSameWhateverTheWrites) {
    for (const VisibleCase& one : kVisibleCases) {
        SCOPED_TRACE("shown as \"" + one.shown + "\"");
        for (std::size_t cut = 0; cut <= one.text.size(); ++cut) {
            std::ostringstream screen;
            VisibleTextBuffer buffer(screen.rdbuf());
            std::ostream out(&buffer);
            out << one.text.substr(0, cut) << std::flush << one.text.substr(cut) << "\n";
            EXPECT_EQ(screen.str(), one.shown + "\n") << "cut at " << cut;
        }
        std::ostringstream screen;
        VisibleTextBuffer buffer(screen.rdbuf());
        std::ostream out(&buffer);
        for (char byte : one.text) {
            out.put(byte);
        }
        out << std::endl;
        EXPECT_EQ(screen.str(), one.shown + "\n");
    }
}

}  // namespace
