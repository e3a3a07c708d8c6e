#include "world/XmlFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "world/XmlScanner.h"

namespace {

// A name longer than this is cut short in a message.
constexpr std::size_t kMostNameKept = 256;
constexpr std::size_t kPiece = 1 << 16;

// Counts the attributes of each tag, and stops at the first with too many.
struct AttributeCount : XmlEvents {
    std::uint64_t tagOffset = 0;
    int attributes = 0;
    bool crowded = false;

    bool TagOpens(std::uint64_t lt) {
        tagOffset = lt;
        attributes = 0;
        return true;
    }
    bool ValueOpens(std::uint64_t /*quote*/) {
        crowded = ++attributes > kMostAttributes;
        return !crowded;
    }
};

// Feeds the scan the text before the first NUL, and notes "&#" in it.
class FileScan {
public:
    FileScan() : scanner(count) {}

    // Takes the next piece; false once there is no need to go on.
    bool Feed(const char* bytes, std::size_t size) {
        const void* nul = std::memchr(bytes, '\0', size);
        std::size_t usable = nul == nullptr ? size : static_cast<const char*>(nul) - bytes;
        NoteReferences(bytes, usable);
        if (!scanner.Feed(std::string_view(bytes, usable))) {
            return false;
        }
        scan.textLength += usable;
        scan.endsAtNul = nul != nullptr;
        return !scan.endsAtNul;
    }

    AttributeCount count;
    XmlScan scan;

private:
    XmlScanner<AttributeCount> scanner;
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
};

// The line and column of the offset. Lines are counted only for the element
// refused: counting them all would cost the scan most of its time. Columns
// count from the last line feed, which is at most the whole text back.
void PlaceOf(std::FILE* file, std::uint64_t place, CrowdedElement& element) {
    std::vector<char> buffer(kPiece);
    std::rewind(file);
    int line = 1;
    std::uint64_t lineStart = 0;
    for (std::uint64_t offset = 0; offset < place;) {
        std::size_t want = std::min<std::uint64_t>(buffer.size(), place - offset);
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
    element.line = line;
    element.column = static_cast<int>(place - lineStart) + 1;
}

// The name after the '<' at the offset.
std::string NameAt(std::FILE* file, std::uint64_t lt) {
    char name[kMostNameKept + 1];
    std::size_t got = 0;
    if (fseeko(file, static_cast<off_t>(lt), SEEK_SET) == 0) {
        got = std::fread(name, 1, sizeof name, file);
    }
    return std::string(XmlTagNameAt(std::string_view(name, got), 0));
}

}  // namespace

XmlScan ScanXmlFile(std::FILE* file) {
    FileScan scan;
    std::rewind(file);
    std::vector<char> buffer(kPiece);
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
        if (!scan.Feed(buffer.data(), got)) {
            break;
        }
    }
    if (scan.count.crowded) {
        CrowdedElement crowded;
        PlaceOf(file, scan.count.tagOffset, crowded);
        crowded.name = NameAt(file, scan.count.tagOffset);
        scan.scan.crowded = crowded;
    }
    std::rewind(file);
    return scan.scan;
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
