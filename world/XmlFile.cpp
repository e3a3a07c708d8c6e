#include "world/XmlFile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A name longer than this is cut short in a message.
constexpr std::size_t kMostNameKept = 256;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Follows the tags of an XML text fed to it in pieces, byte by byte, as the
// XML reader tells them apart: after '<', "?" opens a declaration that ends
// at "?>", "!--" a comment that ends at "-->", "![CDATA[" a section that ends
// at "]]>", any other "!" a construct that ends at '>'; anything else is a
// tag, whose quoted values are its attributes.
class TagCounter {
public:
    // Takes the next piece; false once there is no need to go on.
    bool Feed(const char* bytes, std::size_t size) {
        for (std::size_t at = 0; at < size; ++at) {
            char c = bytes[at];
            if (c == '\0') {
                scan.endsAtNul = true;
                return false;
            }
            ++scan.textLength;
            if (!Take(c)) {
                return false;
            }
            if (c == '\n') {
                ++line;
                column = 0;
            }
            ++column;
        }
        return true;
    }

    XmlScan scan;

private:
    enum class State {
        Text,
        AfterLt,
        Markup,
        Comment,
        Cdata,
        Declaration,
        Unknown,
        Name,
        Tag,
        Value
    };

    State state = State::Text;
    int line = 1;
    int column = 1;
    // The '<' of the tag being read.
    int tagLine = 0;
    int tagColumn = 0;
    std::string name;
    int attributes = 0;
    // What follows "<!" so far; how many closing characters ("-", "]", "?")
    // came last; the quote of a value.
    std::string markup;
    int closers = 0;
    char quote = 0;
    bool ampersand = false;

    bool Take(char c) {
        switch (state) {
            case State::Text:
                if (c == '<') {
                    state = State::AfterLt;
                    tagLine = line;
                    tagColumn = column;
                }
                NoteReference(c);
                return true;
            case State::AfterLt:
                StartTag(c);
                return true;
            case State::Markup:
                ReadMarkup(c);
                return true;
            case State::Comment:
                EndWith(c, '-');
                return true;
            case State::Cdata:
                EndWith(c, ']');
                return true;
            case State::Declaration:
                if (c == '>' && closers > 0) {
                    state = State::Text;
                }
                closers = c == '?';
                return true;
            case State::Unknown:
                if (c == '>') {
                    state = State::Text;
                }
                return true;
            case State::Name:
                if (IsBlank(c) || c == '/' || c == '>' || c == '"' || c == '\'' || c == '=') {
                    state = State::Tag;
                    return InTag(c);
                }
                if (name.size() < kMostNameKept) {
                    name += c;
                }
                return true;
            case State::Tag:
                return InTag(c);
            case State::Value:
                if (c == quote) {
                    state = State::Tag;
                }
                NoteReference(c);
                return true;
        }
        return true;
    }

    void NoteReference(char c) {
        if (ampersand && c == '#') {
            scan.characterReference = true;
        }
        ampersand = c == '&';
    }

    void StartTag(char c) {
        ampersand = false;
        if (c == '?') {
            state = State::Declaration;
            closers = 0;
        } else if (c == '!') {
            state = State::Markup;
            markup.clear();
        } else {
            // An end tag has no attributes; counting its quotes does no harm.
            state = State::Name;
            name.assign(1, c);
            if (c == '/') {
                name.clear();
            }
            attributes = 0;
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
            state = State::Unknown;
            Take(c);
        }
    }

    // Ends a comment at "-->" or a CDATA section at "]]>".
    void EndWith(char c, char closer) {
        if (c == '>' && closers >= 2) {
            state = State::Text;
        }
        closers = c == closer ? closers + 1 : 0;
    }

    bool InTag(char c) {
        if (c == '>') {
            state = State::Text;
        } else if (c == '"' || c == '\'') {
            state = State::Value;
            quote = c;
            if (++attributes > kMostAttributes) {
                scan.crowded = CrowdedElement{name, tagLine, tagColumn};
                return false;
            }
        }
        return true;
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
    std::rewind(file);
    return counter.scan;
}

XmlScan ScanXmlText(std::string_view text) {
    TagCounter counter;
    counter.Feed(text.data(), text.size());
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
