#pragma once

#include <string>
#include <string_view>

// Lines of XML appended to a text, one element or tag a line, indented two
// blanks a level. Names come from world/LevelFormat.h; texts and values are
// written as given, so they must need no escaping (the generator's own
// words never do).
// An attribute of a tag; none when its name is null.
struct XmlAttribute {
    const char* name = nullptr;
    std::string_view value;
};

class XmlLines {
public:
    using Attribute = XmlAttribute;

    explicit XmlLines(std::string& textGiven) : text(textGiven) {}

    // <tag name='value'>
    void Open(int depth, const char* tag, Attribute attribute = {}) {
        Start(depth, tag, attribute);
        text += ">\n";
    }
    // </tag>
    void Close(int depth, const char* tag) {
        Indent(depth);
        End(tag);
    }
    // <tag name='value'>content</tag>
    void Element(int depth, const char* tag, std::string_view content, Attribute attribute = {}) {
        Start(depth, tag, attribute);
        text += '>';
        text += content;
        End(tag);
    }
    // <tag name='value'/>
    void Empty(int depth, const char* tag, Attribute attribute = {}) {
        Start(depth, tag, attribute);
        text += "/>\n";
    }

private:
    std::string& text;

    void Indent(int depth) { text.append(static_cast<std::size_t>(depth) * 2, ' '); }

    void Start(int depth, const char* tag, Attribute attribute) {
        Indent(depth);
        text += '<';
        text += tag;
        if (attribute.name != nullptr) {
            text += ' ';
            text += attribute.name;
            text += "='";
            text += attribute.value;
            text += '\'';
        }
    }

    void End(const char* tag) {
        text += "</";
        text += tag;
        text += ">\n";
    }
};
