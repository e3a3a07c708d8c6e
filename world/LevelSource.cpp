#include "world/LevelSource.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "files/FirstBytes.h"
#include "files/RegularFile.h"
#include "world/FileLimit.h"
#include "world/LevelCheck.h"
#include "world/TextBytes.h"

namespace {

// A line longer than this is shown in part, around its place.
constexpr std::size_t kMostShown = 120;
constexpr std::size_t kShownBefore = 60;
const std::string kCut = "...";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

std::size_t FirstNonBlank(std::string_view line) {
    std::size_t place = line.find_first_not_of(" \t");
    return place == std::string_view::npos ? 0 : place;
}

// Where the element's start tag begins on the line: the tagIndex-th "<tag"
// (counted from 0), or nothing.
std::string_view::size_type StartTag(std::string_view line, const std::string& tag, int tagIndex) {
    const std::string opening = "<" + tag;
    std::size_t place = line.find(opening);
    for (int seen = 0; place != std::string_view::npos; place = line.find(opening, place + 1)) {
        std::size_t after = place + opening.size();
        bool whole =
            after == line.size() || !IsNameCharacter(static_cast<unsigned char>(line[after]));
        if (whole && seen++ == tagIndex) {
            return place;
        }
    }
    return std::string_view::npos;
}

// The byte of the line where the problem lies.
std::size_t PlaceOn(std::string_view line, const LevelProblem& problem) {
    if (problem.column > 0) {
        return std::min<std::size_t>(problem.column - 1, line.size());
    }
    if (!problem.tag.empty()) {
        std::size_t place = StartTag(line, problem.tag, problem.tagIndex);
        if (place != std::string_view::npos) {
            return place;
        }
    }
    return FirstNonBlank(line);
}

// The bytes shown of a long line: at most kMostShown, the place among them,
// cut between characters.
std::pair<std::size_t, std::size_t> Window(std::string_view line, std::size_t place) {
    if (line.size() <= kMostShown) {
        return {0, line.size()};
    }
    std::size_t from = place > kShownBefore ? place - kShownBefore : 0;
    from = std::min(from, line.size() - kMostShown);
    std::size_t to = from + kMostShown;
    // A character is at most four bytes; more continuation bytes in a row are
    // stray ones, each shown on its own.
    for (int step = 0; step < 3 && from > 0 && IsContinuation(line[from]); ++step) {
        ++from;
    }
    for (int step = 0; step < 3 && to < line.size() && IsContinuation(line[to]); ++step) {
        --to;
    }
    return {from, to};
}

// The shown part of the line, each character taking one column: a tab kept
// (the caret line keeps it too), a control character or a byte that is no
// UTF-8 shown as '?'. Under it, the caret line.
std::string Render(std::string_view line, std::size_t from, std::size_t to, std::size_t place) {
    std::string shown = from > 0 ? kCut : "";
    std::string caret = from > 0 ? std::string(kCut.size(), ' ') : "";
    for (std::size_t at = from; at < to;) {
        std::size_t length = Utf8Length(line.substr(at, to - at));
        auto byte = static_cast<unsigned char>(line[at]);
        if (byte == '\t') {
            shown += '\t';
        } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
            shown += '?';
        } else {
            shown.append(line.substr(at, length));
        }
        if (at < place) {
            caret += byte == '\t' ? '\t' : ' ';
        }
        at += std::max<std::size_t>(length, 1);
    }
    if (to < line.size()) {
        shown += kCut;
    }
    return shown + "\n" + caret + "^\n";
}

}  // namespace

LevelSource LevelSource::OfText(std::string text) {
    LevelSource source;
    source.text = std::move(text);
    source.read = true;
    return source;
}

std::string_view LevelSource::Text() const {
    if (!read) {
        read = true;
        if (OpenFile level = OpenRegularFile(path)) {
            // The file may have grown since it was read as a level.
            OpenFile whole = FirstBytesOf(level.get(), kLargestLevel);
            char buffer[1 << 16];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, whole.get())) > 0;) {
                text.append(buffer, got);
            }
        }
    }
    return text;
}

std::size_t LevelSource::ReadAt(std::uint64_t offset, char* bytes, std::size_t size) const {
    if (read) {
        if (offset >= text.size()) {
            return 0;
        }
        std::size_t got = std::min<std::uint64_t>(size, text.size() - offset);
        std::memcpy(bytes, text.data() + offset, got);
        return got;
    }
    if (!opened) {
        opened = true;
        file = OpenRegularFile(path);
    }
    if (file == nullptr || fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
        return 0;
    }
    return std::fread(bytes, 1, size, file.get());
}

std::optional<std::string> LevelSource::Line(int number) const {
    char buffer[1 << 16];
    // An empty file has no lines at all.
    if (ReadAt(0, buffer, 1) == 0) {
        return std::nullopt;
    }
    if (number < cursorLine) {
        cursorLine = 1;
        cursorOffset = 0;
    }
    // Counts line ends from the cursor up to the line's start...
    std::uint64_t offset = cursorOffset;
    std::size_t got = 0;
    std::size_t at = 0;
    for (int line = cursorLine; line < number;) {
        if (at == got) {
            offset += got;
            got = ReadAt(offset, buffer, sizeof buffer);
            at = 0;
            if (got == 0) {
                return std::nullopt;
            }
        }
        const void* end = std::memchr(buffer + at, '\n', got - at);
        if (end == nullptr) {
            at = got;
        } else {
            at = static_cast<const char*>(end) - buffer + 1;
            ++line;
        }
    }
    cursorLine = number;
    cursorOffset = offset + at;
    // ...then takes the line up to its end.
    std::string found;
    for (;;) {
        if (at == got) {
            offset += got;
            got = ReadAt(offset, buffer, sizeof buffer);
            at = 0;
            if (got == 0) {
                break;
            }
        }
        const void* end = std::memchr(buffer + at, '\n', got - at);
        std::size_t stop = end == nullptr ? got : static_cast<const char*>(end) - buffer;
        found.append(buffer + at, stop - at);
        at = stop;
        if (end != nullptr) {
            break;
        }
    }
    if (!found.empty() && found.back() == '\r') {
        found.pop_back();
    }
    return found;
}

std::string LevelSource::Excerpt(const LevelProblem& problem) const {
    if (problem.line < 1) {
        return "";
    }
    std::optional<std::string> line = Line(problem.line);
    if (!line) {
        return "";
    }
    std::size_t place = PlaceOn(*line, problem);
    auto [from, to] = Window(*line, place);
    return Render(*line, from, to, place);
}

std::string Diagnostic(const std::string& file, const LevelProblem& problem,
                       const LevelSource& source, const std::string& severity) {
    return FormatProblem(file, problem, severity) + "\n" + source.Excerpt(problem);
}
