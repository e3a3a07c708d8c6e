#include <unistd.h>

#include <iostream>

#include "game/VisibleText.h"

namespace {

constexpr unsigned char kUtf8C1Lead = 0xC2;

bool IsC1Second(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F;
}

// Appends the byte, or its stand-in when it is a C0 control or DEL.
void AppendVisible(std::string& visible, unsigned char byte) {
    if (byte == '\n' || byte == '\t' || (byte >= 0x20 && byte != 0x7F)) {
        visible += static_cast<char>(byte);
    } else {
        visible += '^';
        visible += byte == 0x7F ? '?' : static_cast<char>(byte + 0x40);
    }
}

void AppendC1(std::string& visible, unsigned char second) {
    visible += "M-^";
    visible += static_cast<char>(second - 0x80 + 0x40);
}

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte == kUtf8C1Lead && at + 1 < text.size() &&
            IsC1Second(static_cast<unsigned char>(text[at + 1]))) {
            AppendC1(visible, static_cast<unsigned char>(text[++at]));
        } else {
            AppendVisible(visible, byte);
        }
    }
    return visible;
}

bool VisibleTextBuffer::Put(std::string_view text) {
    return shown->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
           static_cast<std::streamsize>(text.size());
}

std::streamsize VisibleTextBuffer::xsputn(const char* text, std::streamsize count) {
    std::string_view rest(text, static_cast<std::size_t>(count));
    std::string visible;
    if (heldLeadByte && !rest.empty()) {
        heldLeadByte = false;
        if (IsC1Second(static_cast<unsigned char>(rest.front()))) {
            AppendC1(visible, static_cast<unsigned char>(rest.front()));
            rest.remove_prefix(1);
        } else {
            visible += static_cast<char>(kUtf8C1Lead);
        }
    }
    if (!rest.empty() && static_cast<unsigned char>(rest.back()) == kUtf8C1Lead) {
        heldLeadByte = true;
        rest.remove_suffix(1);
    }
    visible += VisibleText(rest);
    return Put(visible) ? count : 0;
}

VisibleTextBuffer::int_type VisibleTextBuffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    char byte = traits_type::to_char_type(character);
    return xsputn(&byte, 1) == 1 ? character : traits_type::eof();
}

int VisibleTextBuffer::sync() {
    // A lead byte held at a flush is a character cut in two by the writer;
    // it goes out with its next byte.
    return shown->pubsync();
}

void ShowControlCharactersAtTerminals() {
    // Never destroyed: the streams are flushed once more as the process
    // ends, after the statics made here would be gone.
    if (isatty(STDOUT_FILENO) != 0) {
        static auto* shownOut = new VisibleTextBuffer(std::cout.rdbuf());
        std::cout.rdbuf(shownOut);
    }
    if (isatty(STDERR_FILENO) != 0) {
        static auto* shownErr = new VisibleTextBuffer(std::cerr.rdbuf());
        std::cerr.rdbuf(shownErr);
    }
}
