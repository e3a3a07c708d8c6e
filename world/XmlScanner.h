#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "world/TextBytes.h"

// The one byte scanner of XML texts: every look at a level's or a save's bytes
// before (or beside) the XML reader goes through it. It tells the constructs
// apart as tinyxml2 does: after '<', "?" opens a declaration that ends at
// "?>", "!--" a comment that ends at "-->", "![CDATA[" a section that ends at
// "]]>", any other "!" a construct that ends at the next '>'; anything else
// is a start or an end tag, whose quoted values are its attributes, and which
// ends at the first '>' outside them. Text and values are passed over with
// memchr: a level is scanned before it is parsed, and this must cost little
// beside the parse.

// The name of the tag whose '<' is at the offset: the run of name characters
// after "<" or "</", as the XML reader reads names.
inline std::string_view XmlTagNameAt(std::string_view text, std::size_t lt) {
    std::size_t start = lt + 1 < text.size() && text[lt + 1] == '/' ? lt + 2 : lt + 1;
    std::size_t end = start;
    while (end < text.size() && IsNameCharacter(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return start < end ? text.substr(start, end - start) : std::string_view();
}

// Whether the tag whose '<' is at the offset is an end tag.
inline bool IsXmlEndTag(std::string_view text, std::size_t lt) {
    return lt + 1 < text.size() && text[lt + 1] == '/';
}

enum class XmlConstruct { Comment, Cdata, Declaration, Unknown };

// What a scan reports, in the order of the text, at offsets counted in bytes
// from its start. A scanner's events derive from this and hide what they
// want; each one returning false stops the scan.
struct XmlEvents {
    // The '<' of a start or an end tag.
    bool TagOpens(std::uint64_t /*lt*/) { return true; }
    // The quote that opens an attribute value of the tag.
    bool ValueOpens(std::uint64_t /*quote*/) { return true; }
    // Where the value's text ends: its closing quote, or the end of the text.
    bool ValueCloses(std::uint64_t /*end*/) { return true; }
    // The '>' that ends a tag, and whether "/>" ends it.
    bool TagCloses(std::uint64_t /*gt*/, bool /*selfClosing*/) { return true; }
    // A comment, CDATA section, declaration or "<!" construct, from its '<'
    // to past its end.
    bool Skipped(XmlConstruct /*kind*/, std::uint64_t /*lt*/, std::uint64_t /*end*/) {
        return true;
    }
    // A run of text outside the tags and the constructs (a long run may come
    // in several pieces).
    bool Text(std::uint64_t /*begin*/, std::uint64_t /*end*/) { return true; }
};

// Scans a text fed to it in pieces, keeping its place between them.
template <class Events>
class XmlScanner {
public:
    explicit XmlScanner(Events& eventsGiven) : events(eventsGiven) {}

    // Takes the next piece; false once the events stopped the scan.
    bool Feed(std::string_view piece) {
        bytes = piece.data();
        size = piece.size();
        at = 0;
        bool going = Walk();
        offset += size;
        return going;
    }

    // Ends the text: the text or the value it ends in is reported.
    void Finish() {
        if (state == State::Text && textStart < offset) {
            events.Text(textStart, offset);
        } else if (state == State::Value) {
            events.ValueCloses(offset);
        }
    }

private:
    enum class State { Text, AfterLt, Markup, Comment, Cdata, Declaration, Unknown, Tag, Value };

    Events& events;
    State state = State::Text;
    const char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    // Where the piece starts in the text; where the current text run or
    // construct starts.
    std::uint64_t offset = 0;
    std::uint64_t textStart = 0;
    std::uint64_t constructStart = 0;
    // What follows "<!" so far; how many closing characters ("-", "]", "?")
    // came last; the quote of a value; the tag's last byte before a '>'.
    std::string markup;
    int closers = 0;
    char quote = 0;
    char last = 0;

    std::uint64_t Here() const { return offset + at; }

    bool Walk() {
        bool going = true;
        while (going && at < size) {
            going = Step();
        }
        if (going && state == State::Text && textStart < Here()) {
            going = events.Text(textStart, Here());
            textStart = Here();
        }
        return going;
    }

    bool Step() {
        switch (state) {
            case State::Text:
                return ReadText();
            case State::AfterLt:
                return StartTag(bytes[at]);
            case State::Markup:
                return ReadMarkup(bytes[at++]);
            case State::Comment:
                return EndWith(bytes[at++], '-', XmlConstruct::Comment);
            case State::Cdata:
                return EndWith(bytes[at++], ']', XmlConstruct::Cdata);
            case State::Declaration:
                return EndWith(bytes[at++], '?', XmlConstruct::Declaration);
            case State::Unknown:
                return SkipUnknown();
            case State::Tag:
                return ReadTag();
            case State::Value:
                return ReadValue();
        }
        return true;
    }

    // Text runs to the next '<', found with memchr.
    bool ReadText() {
        const void* lt = std::memchr(bytes + at, '<', size - at);
        if (lt == nullptr) {
            at = size;
            return true;
        }
        at = static_cast<const char*>(lt) - bytes;
        if (textStart < Here() && !events.Text(textStart, Here())) {
            return false;
        }
        constructStart = Here();
        state = State::AfterLt;
        ++at;
        // Most '<' open a tag: it is read at once.
        return at == size || StartTag(bytes[at]);
    }

    bool StartTag(char c) {
        if (c == '?' || c == '!') {
            ++at;
            state = c == '?' ? State::Declaration : State::Markup;
            closers = 0;
            markup.clear();
            return true;
        }
        // The byte after '<' belongs to the tag: the tag reads it again.
        state = State::Tag;
        last = 0;
        return events.TagOpens(constructStart);
    }

    bool ReadMarkup(char c) {
        static const std::string kComment = "--";
        static const std::string kCdata = "[CDATA[";
        markup += c;
        if (markup == kComment) {
            state = State::Comment;
        } else if (markup == kCdata) {
            state = State::Cdata;
        } else if (kComment.compare(0, markup.size(), markup) != 0 &&
                   kCdata.compare(0, markup.size(), markup) != 0) {
            if (c == '>') {
                return EndConstruct(XmlConstruct::Unknown);
            }
            state = State::Unknown;
        }
        return true;
    }

    // Ends a comment at "-->", a CDATA section at "]]>" and a declaration at "?>".
    bool EndWith(char c, char closer, XmlConstruct kind) {
        int needed = kind == XmlConstruct::Declaration ? 1 : 2;
        if (c == '>' && closers >= needed) {
            return EndConstruct(kind);
        }
        closers = c == closer ? closers + 1 : 0;
        return true;
    }

    bool SkipUnknown() {
        const void* gt = std::memchr(bytes + at, '>', size - at);
        if (gt == nullptr) {
            at = size;
            return true;
        }
        at = static_cast<const char*>(gt) - bytes + 1;
        return EndConstruct(XmlConstruct::Unknown);
    }

    bool EndConstruct(XmlConstruct kind) {
        state = State::Text;
        textStart = Here();
        return events.Skipped(kind, constructStart, Here());
    }

    // A tag runs to a quote or a '>'; most tags hold no quote at all.
    bool ReadTag() {
        const char* byte = bytes + at;
        const char* end = bytes + size;
        char previous = last;
        while (byte < end && !EndsTagRun(*byte)) {
            previous = *byte++;
        }
        at = byte - bytes;
        last = previous;
        if (at == size) {
            return true;
        }
        char c = bytes[at++];
        if (c == '>') {
            state = State::Text;
            textStart = Here();
            return events.TagCloses(Here() - 1, last == '/');
        }
        state = State::Value;
        quote = c;
        last = c;
        return events.ValueOpens(Here() - 1);
    }

    bool ReadValue() {
        const void* end = std::memchr(bytes + at, quote, size - at);
        if (end == nullptr) {
            at = size;
            return true;
        }
        at = static_cast<const char*>(end) - bytes + 1;
        state = State::Tag;
        return events.ValueCloses(Here() - 1);
    }

    static bool EndsTagRun(char c) { return c == '"' || c == '\'' || c == '>'; }
};

// Scans a whole text; false when the events stopped the scan.
template <class Events>
bool ScanXml(std::string_view text, Events& events) {
    XmlScanner<Events> scanner(events);
    if (!scanner.Feed(text)) {
        return false;
    }
    scanner.Finish();
    return true;
}
