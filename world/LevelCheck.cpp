/*
 * Reads a level file into an XML document and turns a failure into one LevelProblem in plain
 * words. ReadLevelFile checks the encoding, then the size and the attribute counts, and parses
 * last; the first problem found ends the read. These steps share one open file. Only a mismatched
 * end tag makes it read the text again, by path, to say which tag was wrong and where.
 */
#include "world/LevelCheck.h"

#include <tinyxml2.h>

#include "files/RegularFile.h"
#include "world/EndTagScan.h"
#include "world/FileLimit.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelSource.h"
#include "world/TextEncoding.h"
#include "world/XmlFile.h"

namespace {

constexpr const char* kUnreadable = "cannot read the level file";

// The element the XML reader names in its error, or nothing.
std::string ElementInError(const tinyxml2::XMLDocument& document) {
    // The name is taken as everything after the marker, so a message ending in "XMLElement
    // name=room" gives "room". This depends on the wording of tinyxml2's messages: if the marker
    // is not there, callers get an empty string and use words without a name.
    const std::string error = document.ErrorStr();
    const std::string marker = "XMLElement name=";
    std::size_t found = error.find(marker);
    return found == std::string::npos ? std::string() : error.substr(found + marker.size());
}

struct XmlErrorWords {
    tinyxml2::XMLError error;
    const char* words;
};

// What the XML reader found wrong, in plain words, where the words need no element name.
constexpr XmlErrorWords kXmlErrorWords[] = {
    {tinyxml2::XML_ERROR_PARSING_ELEMENT, "a broken tag"},
    {tinyxml2::XML_ERROR_PARSING_TEXT, "text outside the elements"},
    {tinyxml2::XML_ERROR_PARSING_CDATA, "a CDATA section is not closed"},
    {tinyxml2::XML_ERROR_PARSING_COMMENT, "a comment is not closed"},
    {tinyxml2::XML_ERROR_PARSING_DECLARATION, "a broken <?xml ...?> declaration"},
    {tinyxml2::XML_ERROR_PARSING_UNKNOWN, "a broken <!...> tag"},
    {tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED, "elements are nested too deeply"},
    {tinyxml2::XML_ERROR_PARSING, "the file ends before every element is closed"},
};

// What the XML reader found wrong, in plain words.
std::string DescribeXmlError(const tinyxml2::XMLDocument& document) {
    std::string element = ElementInError(document);
    // These two errors are handled apart from the table because their words can include the
    // element's name.
    switch (document.ErrorID()) {
        case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
            return element.empty() ? "an element is not closed by its own end tag"
                                   : Tag(element) + " is not closed by its own end tag";
        case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
            return element.empty() ? "a broken attribute" : "a broken attribute in " + Tag(element);
        default:
            break;
    }
    for (const XmlErrorWords& known : kXmlErrorWords) {
        if (known.error == document.ErrorID()) {
            return known.words;
        }
    }
    // An error without words of its own gives an empty string, and ParseProblem then leaves out
    // the colon and detail.
    return "";
}

// The end tag that does not close the element the XML reader names, at its
// own line; nothing when the file's tags do not show it.
std::optional<LevelProblem> EndTagProblem(const std::string& path,
                                          const tinyxml2::XMLDocument& document) {
    // The LevelSource lives only until the end of this statement; the mismatch holds its own
    // strings, so it can be used afterwards.
    std::optional<MismatchedEndTag> mismatch = FindMismatchedEndTag(LevelSource(path).Text());
    // The scan and the XML reader must agree on both the name and the line of the open element. If
    // they differ, for instance because the file changed between the two reads, the caller falls
    // back to the general message.
    if (!mismatch || mismatch->openName != ElementInError(document) ||
        mismatch->openLine != document.ErrorLineNum()) {
        return std::nullopt;
    }
    LevelProblem problem{mismatch->endLine, "</" + mismatch->endName + "> does not close " +
                                                Tag(mismatch->openName) + " opened at line " +
                                                std::to_string(mismatch->openLine)};
    problem.column = mismatch->endColumn;
    return problem;
}

std::optional<LevelProblem> EncodingProblemOf(std::FILE* file) {
    char start[kEncodingBytes];
    // A file shorter than the buffer is no error here: only the bytes got are judged.
    std::size_t got = std::fread(start, 1, sizeof start, file);
    std::rewind(file);
    // The lambda lets EncodingProblem ask about the whole file only if it needs to. The file is
    // back at its start whether or not the lambda runs.
    return EncodingProblem(std::string_view(start, got), [&] {
        bool utf8 = RestIsUtf8(file);
        std::rewind(file);
        return utf8;
    });
}

LevelProblem CrowdedProblem(const CrowdedElement& crowded) {
    LevelProblem problem{crowded.line, Tag(crowded.name) + " has more than " +
                                           std::to_string(kMostAttributes) + " attributes"};
    problem.column = crowded.column;
    return problem;
}

// What the XML reader's error says of the level; nothing when it read it.
std::optional<LevelProblem> ParseProblem(tinyxml2::XMLError error, const std::string& path,
                                         const tinyxml2::XMLDocument& document) {
    if (error == tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    if (error == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        return LevelProblem{0, kUnreadable};
    }
    if (error == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
        return LevelProblem{0, "the file is empty"};
    }
    // Tried before the general message because it can point at the wrong end tag itself; without a
    // match, control goes on below.
    if (error == tinyxml2::XML_ERROR_MISMATCHED_ELEMENT) {
        if (std::optional<LevelProblem> problem = EndTagProblem(path, document)) {
            return problem;
        }
    }
    std::string detail = DescribeXmlError(document);
    LevelProblem problem{document.ErrorLineNum(),
                         "not well-formed XML" + (detail.empty() ? "" : ": " + detail)};
    // Lets the caret find the element on its line; it stays empty when the error names none.
    problem.tag = ElementInError(document);
    return problem;
}

}  // namespace

std::optional<LevelProblem> ReadLevelFile(const std::string& path,
                                          tinyxml2::XMLDocument& document) {
    OpenFile file = OpenRegularFile(path);
    if (file == nullptr) {
        return LevelProblem{0, kUnreadable};
    }
    if (std::optional<LevelProblem> problem = EncodingProblemOf(file.get())) {
        return problem;
    }
    std::optional<XmlScan> scan = ScanWithinLimit(file.get());
    if (!scan) {
        return LevelProblem{0, "the file is larger than 512 MiB, the most a level may be"};
    }
    // Tested before the parse, so a crowded file never reaches the XML reader.
    if (scan->crowded) {
        return CrowdedProblem(*scan->crowded);
    }
    // The parse is an argument, so it has finished before ParseProblem starts and reads the error
    // details out of document.
    return ParseProblem(ParseScannedBytes(file.get(), *scan, document), path, document);
}

std::string FormatProblem(const std::string& file, const LevelProblem& problem,
                          const std::string& severity) {
    std::string place = file;
    if (problem.line > 0) {
        place += ':';
        place += std::to_string(problem.line);
    }
    return place + ": " + severity + ": " + problem.message;
}
