#pragma once

#include <streambuf>
#include <string>
#include <string_view>

// At a terminal, a control character is an order to the terminal: ESC ] 2;
// retitles its window, ESC [ 2J clears it. Texts that come from a level, a
// save or a file name may hold any of them, so what the game prints to a
// terminal shows each one as a visible stand-in instead:
//   - a C0 control, 0x00 to 0x1F, as ^ and the character 0x40 above it
//     (ESC as ^[, BEL as ^G, a carriage return as ^M), DEL as ^?;
//   - a C1 control, U+0080 to U+009F written in UTF-8 (0xC2 0x80 to 0xC2 0x9F),
//     as M-^ and the same letter as its C0 fellow (U+009B, the one-character
//     CSI, as M-^[).
// Line feed and tab stay as they are; every other byte passes unchanged. The
// game's own texts hold no other control characters, so only what came from
// outside ever changes.
std::string VisibleText(std::string_view text);

// Standard output and standard error, when they are terminals, show text as
// VisibleText does, so that no byte of a level, a save or a file name gives the
// terminal an order; a pipe or a file gets every byte as it is.
void ShowControlCharactersAtTerminals();

// A stream buffer that writes through VisibleText to another one; standard
// output and standard error get one each when they are terminals. A C1
// control cut between two writes is still found.
class VisibleTextBuffer : public std::streambuf {
public:
    explicit VisibleTextBuffer(std::streambuf* shownGiven) : shown(shownGiven) {}

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf* shown;
    // A 0xC2 byte whose next byte decides whether it begins a C1 control.
    bool heldLeadByte = false;

    bool Put(std::string_view text);
};
