#include "world/XmlFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A name longer than this is cut short in a message.
constexpr std::size_t kMostNameKept = 256;

// Which bytes end a run in a tag: a quote or '>'; and which end its name.
struct ByteClasses {
    bool endsName[256] = {};
    bool endsTagRun[256] = {};
    constexpr ByteClasses() {
        for (unsigned char c : {' ', '\t', '\n', '\r', '/', '>', '"', '\'', '='}) {
            endsName[c] = true;
        }
        for (unsigned char c : {'"', '\'', '>'}) {
            endsTagRun[c] = true;
        }
    }
};
constexpr ByteClasses kClasses;

// Follows the tags of an XML text fed to it in pieces, as the XML reader
// tells them apart: after '<', "?" opens a declaration that ends at "?>",
// "!--" a comment that ends at "-->", "![CDATA[" a section that ends at
// "]]>", any other "!" a construct that ends at '>'; anything else is a tag,
// whose quoted values are its attributes. Text and values are passed over
// with memchr: a level is read once more before it is parsed, and this pass
// must cost little beside the parse.
class TagCounter {
public:
    // Takes the next piece; false once there is no need to go on.
    bool Feed(const char* bytes, std::size_t size) {
        const void* nul = std::memchr(bytes, '\0', size);
        std::size_t usable = nul == nullptr ? size : static_cast<const char*>(nul) - bytes;
        NoteReferences(bytes, usable);
        if (!Walk(bytes, usable)) {
            return false;
        }
        scan.textLength += usable;
        scan.endsAtNul = nul != nullptr;
        return !scan.endsAtNul;
    }

    XmlScan scan;
    // Where the '<' of the crowded element lies, in bytes from the start.
    std::uint64_t crowdedOffset = 0;

private:
    enum class State { Text, AfterLt, Markup, Comment, Cdata, Declaration, Unknown, Tag, Value };

    State state = State::Text;
    std::uint64_t tagOffset = 0;
    int attributes = 0;
    // What follows "<!" so far; how many closing characters ("-", "]", "?")
    // came last; the quote of a value.
    std::string markup;
    int closers = 0;
    char quote = 0;
    bool ampersand = false;

    void NoteReferences(const char* bytes, std::size_t size) {
        if (scan.characterReference || size == 0) {
            return;
        }
        if (ampersand && bytes[0] == '#') {
            scan.characterReference = true;
        }
        for (const char* at = static_cast<const char*>(std::memchr(bytes, '&', size));
             at != nullptr && !scan.characterReference;
             at = static_cast<const char*>(std::memchr(at + 1, '&', bytes + size - at - 1))) {
            scan.characterReference = at + 1 < bytes + size && at[1] == '#';
        }
        ampersand = bytes[size - 1] == '&';
    }

    bool Walk(const char* bytes, std::size_t size) {
        std::size_t at = 0;
        while (at < size) {
            switch (state) {
                case State::Text: {
                    // Text, and tags without a quote in them, in one tight
                    // loop: most of a level. The rest goes the long way.
                    const char* end = bytes + size;
                    const char* lt = bytes + at;
                    for (;;) {
                        lt = static_cast<const char*>(std::memchr(lt, '<', end - lt));
                        if (lt == nullptr) {
                            return true;
                        }
                        const char* tagEnd = lt + 1;
                        if (tagEnd < end && *tagEnd != '?' && *tagEnd != '!') {
                            while (tagEnd < end &&
                                   !kClasses.endsTagRun[static_cast<unsigned char>(*tagEnd)]) {
                                ++tagEnd;
                            }
                            if (tagEnd < end && *tagEnd == '>') {
                                lt = tagEnd + 1;
                                continue;
                            }
                        }
                        break;
                    }
                    at = lt - bytes;
                    tagOffset = scan.textLength + at;
                    state = State::AfterLt;
                    ++at;
                    break;
                }
                case State::AfterLt:
                    StartTag(bytes[at++]);
                    break;
                case State::Markup:
                    ReadMarkup(bytes[at++]);
                    break;
                case State::Comment:
                    EndWith(bytes[at++], '-');
                    break;
                case State::Cdata:
                    EndWith(bytes[at++], ']');
                    break;
                case State::Declaration: {
                    char c = bytes[at++];
                    if (c == '>' && closers > 0) {
                        state = State::Text;
                    }
                    closers = c == '?';
                    break;
                }
                case State::Unknown: {
                    const void* gt = std::memchr(bytes + at, '>', size - at);
                    if (gt == nullptr) {
                        return true;
                    }
                    at = static_cast<const char*>(gt) - bytes + 1;
                    state = State::Text;
                    break;
                }
                case State::Tag: {
                    while (at < size &&
                           !kClasses.endsTagRun[static_cast<unsigned char>(bytes[at])]) {
                        ++at;
                    }
                    if (at == size) {
                        return true;
                    }
                    char c = bytes[at++];
                    if (c == '>') {
                        state = State::Text;
                    } else {
                        state = State::Value;
                        quote = c;
                        if (++attributes > kMostAttributes) {
                            scan.crowded = CrowdedElement{};
                            crowdedOffset = tagOffset;
                            return false;
                        }
                    }
                    break;
                }
                case State::Value: {
                    const void* end = std::memchr(bytes + at, quote, size - at);
                    if (end == nullptr) {
                        return true;
                    }
                    at = static_cast<const char*>(end) - bytes + 1;
                    state = State::Tag;
                    break;
                }
            }
        }
        return true;
    }

    void StartTag(char c) {
        if (c == '?') {
            state = State::Declaration;
            closers = 0;
        } else if (c == '!') {
            state = State::Markup;
            markup.clear();
        } else {
            // The name needs no reading here: it is read again for the one
            // element refused. An end tag has no attributes; counting its
            // quotes does no harm.
            state = State::Tag;
            attributes = 0;
            if (c == '>') {
                state = State::Text;
            } else if (c == '"' || c == '\'') {
                state = State::Value;
                quote = c;
                ++attributes;
            }
        }
    }

    void ReadMarkup(char c) {
        static const std::string kComment = "--";
        static const std::string kCdata = "[CDATA[";
        markup += c;
        if (markup == kComment) {
            state = State::Comment;
            closers = 0;
        } else if (markup == kCdata) {
            state = State::Cdata;
            closers = 0;
        } else if (kComment.compare(0, markup.size(), markup) != 0 &&
                   kCdata.compare(0, markup.size(), markup) != 0) {
            state = c == '>' ? State::Text : State::Unknown;
        }
    }

    // Ends a comment at "-->" or a CDATA section at "]]>".
    void EndWith(char c, char closer) {
        if (c == '>' && closers >= 2) {
            state = State::Text;
        }
        closers = c == closer ? closers + 1 : 0;
    }
};

}  // namespace

XmlScan ScanXmlFile(std::FILE* file) {
    TagCounter counter;
    std::rewind(file);
    std::vector<char> buffer(1 << 16);
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
        if (!counter.Feed(buffer.data(), got)) {
            break;
        }
    }
    if (counter.scan.crowded) {
        // Lines are counted only for the element refused: counting them all
        // would cost the scan most of its time. Columns count from the last
        // line feed, which is at most the whole text back.
        std::rewind(file);
        int line = 1;
        std::uint64_t lineStart = 0;
        std::uint64_t offset = 0;
        while (offset < counter.crowdedOffset) {
            std::size_t want =
                std::min<std::uint64_t>(buffer.size(), counter.crowdedOffset - offset);
            std::size_t got = std::fread(buffer.data(), 1, want, file);
            if (got == 0) {
                break;
            }
            for (std::size_t at = 0; at < got; ++at) {
                if (buffer[at] == '\n') {
                    ++line;
                    lineStart = offset + at + 1;
                }
            }
            offset += got;
        }
        counter.scan.crowded->line = line;
        counter.scan.crowded->column = static_cast<int>(counter.crowdedOffset - lineStart) + 1;
        // The name follows the '<'.
        char name[kMostNameKept];
        std::size_t got = 0;
        if (fseeko(file, static_cast<off_t>(counter.crowdedOffset + 1), SEEK_SET) == 0) {
            got = std::fread(name, 1, sizeof name, file);
        }
        std::size_t length = 0;
        while (length < got && !kClasses.endsName[static_cast<unsigned char>(name[length])]) {
            ++length;
        }
        counter.scan.crowded->name.assign(name, length);
    }
    std::rewind(file);
    return counter.scan;
}

tinyxml2::XMLError ParseScannedFile(std::FILE* file, const XmlScan& scan,
                                    tinyxml2::XMLDocument& document) {
    if (!scan.endsAtNul) {
        return document.LoadFile(file);
    }
    // The reader would stop at the NUL: only the text before it is read.
    std::unique_ptr<char[]> text(new char[scan.textLength + 1]);
    std::rewind(file);
    if (std::fread(text.get(), 1, scan.textLength, file) != scan.textLength) {
        document.Clear();
        return tinyxml2::XML_ERROR_FILE_READ_ERROR;
    }
    return document.Parse(text.get(), scan.textLength);
}
