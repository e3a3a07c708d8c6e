#include "world/LevelSource.h"

#include <algorithm>
#include <cctype>
#include "persistence/RegularFile.h"
#include "world/LevelCheck.h"

namespace {

// A line longer than this is shown in part, around its place.
constexpr std::size_t kMostShown = 120;
constexpr std::size_t kShownBefore = 60;
const std::string kCut = "...";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of the bytes,
// or 0 when it is none.
std::size_t CharacterLength(std::string_view bytes) {
    auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) {
            return 0;
        }
    }
    return length;
}

bool IsNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == ':' || c == '.' || c == '-' || c >= 0x80;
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
        std::size_t length = CharacterLength(line.substr(at, to - at));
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
    source.Read();
    return source;
}

std::string_view LevelSource::Text() const {
    Read();
    return text;
}

void LevelSource::Read() const {
    if (read) {
        return;
    }
    read = true;
    if (OpenFile file = OpenRegularFile(path)) {
        char buffer[1 << 16];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
            text.append(buffer, got);
        }
    }
    lineStarts.push_back(0);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        lineStarts.push_back(at + 1);
    }
}

std::string_view LevelSource::Line(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > lineStarts.size() || text.empty()) {
        return {};
    }
    std::size_t start = lineStarts[number - 1];
    std::size_t end =
        static_cast<std::size_t>(number) < lineStarts.size() ? lineStarts[number] - 1 : text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

std::string LevelSource::Excerpt(const LevelProblem& problem) const {
    if (problem.line < 1) {
        return "";
    }
    Read();
    if (static_cast<std::size_t>(problem.line) > lineStarts.size() || text.empty()) {
        return "";
    }
    std::string_view line = Line(problem.line);
    std::size_t place = PlaceOn(line, problem);
    auto [from, to] = Window(line, place);
    return Render(line, from, to, place);
}

std::string Diagnostic(const std::string& file, const LevelProblem& problem,
                       const LevelSource& source, const std::string& severity) {
    return FormatProblem(file, problem, severity) + "\n" + source.Excerpt(problem);
}
