#include "world/LevelSource.h"

#include <algorithm>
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
// How much of the file is read at a time: a little at first, since problems
// come close together and lines are short, then more and more.
constexpr std::size_t kFirstPiece = 1 << 9;
constexpr std::size_t kPiece = 1 << 16;

std::size_t NextPiece(std::size_t piece) {
    return std::min(piece * 2, kPiece);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether the text starts with a control character of U+0080 to U+009F,
// which some terminals obey as they do ESC.
bool IsC1Control(std::string_view text) {
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
           static_cast<unsigned char>(text[1]) <= 0x9F;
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

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Where the attribute's value begins when the attribute is written at the
// place ("name = 'value'"), or nothing.
std::optional<std::size_t> ValueAfter(std::string_view line, std::size_t place,
                                      const std::string& attribute) {
    if (place > 0 && !IsBlank(line[place - 1])) {
        return std::nullopt;
    }
    std::size_t at = place + attribute.size();
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    if (at == line.size() || line[at] != '=') {
        return std::nullopt;
    }
    for (++at; at < line.size() && IsBlank(line[at]); ++at) {
    }
    return at;
}

// The attribute within the tag that starts at the place: the one of the
// problem's value when the line has it, the first of that name otherwise.
std::size_t AttributePlace(std::string_view line, std::size_t tag, const LevelProblem& problem) {
    std::optional<std::size_t> first;
    for (std::size_t place = line.find(problem.attribute, tag); place != std::string_view::npos;
         place = line.find(problem.attribute, place + 1)) {
        std::optional<std::size_t> value = ValueAfter(line, place, problem.attribute);
        if (!value) {
            continue;
        }
        std::string_view written = line.substr(*value);
        std::size_t length = problem.attributeValue.size();
        if (problem.attributeValue.empty() ||
            (written.size() > length + 1 && written.substr(1).starts_with(problem.attributeValue) &&
             written[length + 1] == written[0])) {
            return place;
        }
        first = first.value_or(place);
    }
    return first.value_or(tag);
}

// Where the element's text begins: past the '>' of its start tag.
std::size_t TextPlace(std::string_view line, std::size_t tag) {
    std::size_t end = line.find('>', tag);
    return end == std::string_view::npos || end + 1 == line.size() ? tag : end + 1;
}

// The byte of the line where the problem lies.
std::size_t PlaceOn(std::string_view line, const LevelProblem& problem) {
    if (problem.column > 0) {
        return std::min<std::size_t>(problem.column - 1, line.size());
    }
    std::size_t place = problem.tag.empty() ? std::string_view::npos
                                            : StartTag(line, problem.tag, problem.tagIndex);
    if (place == std::string_view::npos) {
        return FirstNonBlank(line);
    }
    if (!problem.attribute.empty()) {
        return AttributePlace(line, place, problem);
    }
    return problem.aboutText ? TextPlace(line, place) : place;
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
// (the caret line keeps it too), a control character (C0, DEL or C1) or a
// byte that is no UTF-8 shown as '?'. Under it, the caret line.
std::string Render(std::string_view line, std::size_t from, std::size_t to, std::size_t place) {
    std::string shown = from > 0 ? kCut : "";
    std::string caret = from > 0 ? std::string(kCut.size(), ' ') : "";
    for (std::size_t at = from; at < to;) {
        std::size_t length = Utf8Length(line.substr(at, to - at));
        auto byte = static_cast<unsigned char>(line[at]);
        if (byte == '\t') {
            shown += '\t';
        } else if (length == 0 || byte < 0x20 || byte == 0x7F || IsC1Control(line.substr(at))) {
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
            // Room for the whole text at once: grown piece by piece, a large
            // level was copied over and over.
            if (fseeko(whole.get(), 0, SEEK_END) == 0) {
                text.reserve(static_cast<std::size_t>(std::max<off_t>(ftello(whole.get()), 0)));
                std::rewind(whole.get());
            }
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
    char first;
    // An empty file has no lines at all.
    if (ReadAt(0, &first, 1) == 0) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> start = LineStart(number);
    if (!start) {
        return std::nullopt;
    }
    return LineFrom(*start);
}

std::optional<std::uint64_t> LevelSource::LineStart(int number) const {
    if (number < cursorLine) {
        cursorLine = 1;
        cursorOffset = 0;
    }
    char buffer[kPiece];
    for (std::size_t piece = kFirstPiece; cursorLine < number; piece = NextPiece(piece)) {
        std::size_t got = ReadAt(cursorOffset, buffer, piece);
        if (got == 0) {
            return std::nullopt;
        }
        const char* at = buffer;
        const char* end = buffer + got;
        while (cursorLine < number) {
            const void* newline = std::memchr(at, '\n', end - at);
            if (newline == nullptr) {
                at = end;
                break;
            }
            at = static_cast<const char*>(newline) + 1;
            ++cursorLine;
        }
        cursorOffset += at - buffer;
    }
    return cursorOffset;
}

std::string LevelSource::LineFrom(std::uint64_t offset) const {
    char buffer[kPiece];
    std::string found;
    std::size_t piece = kFirstPiece;
    for (std::size_t got; (got = ReadAt(offset, buffer, piece)) > 0;
         offset += got, piece = NextPiece(piece)) {
        const void* end = std::memchr(buffer, '\n', got);
        std::size_t stop = end == nullptr ? got : static_cast<const char*>(end) - buffer;
        found.append(buffer, stop);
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
