/*
 * Walks the tags of an XML text with a stack of open elements and reports the first end tag whose
 * name differs from the element on top. A start tag waits in pending until its '>' shows whether
 * it is self-closing, and only then goes on the stack. Names on the stack are views into the
 * scanned text, so that text must outlive the scan; the result copies them into strings.
 */
#include "world/EndTagScan.h"

#include <algorithm>
#include <vector>

#include "world/XmlScanner.h"

namespace {

// Keeps the open elements, and stops at the first end tag of another name.
class OpenElements : public XmlEvents {
public:
    explicit OpenElements(std::string_view textGiven) : text(textGiven) {}

    bool TagOpens(std::uint64_t lt) {
        std::string_view name = XmlTagNameAt(text, lt);
        pending = {};
        if (name.empty()) {
            return true;
        }
        if (!IsXmlEndTag(text, lt)) {
            pending = {name, static_cast<std::size_t>(lt)};
            return true;
        }
        if (open.empty()) {
            return true;  // The reader reports a stray end tag otherwise.
        }
        if (open.back().name != name) {
            // LineOf counts newlines from the start of the text, so it runs only for the one
            // mismatch.
            found = MismatchedEndTag{std::string(name), LineOf(lt), ColumnOf(lt),
                                     std::string(open.back().name), LineOf(open.back().lt)};
            return false;
        }
        open.pop_back();
        return true;
    }

    bool TagCloses(std::uint64_t /*gt*/, bool selfClosing) {
        if (!pending.name.empty() && !selfClosing) {
            open.push_back(pending);
        }
        pending = {};
        return true;
    }

    std::optional<MismatchedEndTag> found;

private:
    struct Open {
        std::string_view name;
        std::size_t lt = 0;
    };

    std::string_view text;
    std::vector<Open> open;
    Open pending;

    int LineOf(std::size_t place) const {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + place, '\n'));
    }
    int ColumnOf(std::size_t place) const {
        // Starts one before place, since rfind also looks at the position given; at 0 the
        // subtraction would wrap around.
        std::size_t newline = place == 0 ? std::string_view::npos : text.rfind('\n', place - 1);
        std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
        return static_cast<int>(place - lineStart) + 1;
    }
};

}  // namespace

std::optional<MismatchedEndTag> FindMismatchedEndTag(std::string_view text) {
    OpenElements elements(text);
    ScanXml(text, elements);
    return elements.found;
}
