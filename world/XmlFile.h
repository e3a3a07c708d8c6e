#pragma once

#include <tinyxml2.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// The most attributes one element may have in a level or a save. The XML
// reader checks each attribute against the earlier ones of its element, so an
// element with many takes time that grows with their square: a file with more
// is taken as one that does not parse, and is found out before the reader
// starts.
constexpr int kMostAttributes = 256;

// An element with more than kMostAttributes attributes.
struct CrowdedElement {
    std::string name;
    int line = 0;
    int column = 0;  // of its '<', in bytes from 1
};

// What one pass over an XML file finds, in time linear in its size and with
// memory that does not grow with it.
struct XmlScan {
    // The bytes before the first NUL: the XML reader reads no further.
    std::uint64_t textLength = 0;
    // Whether that text holds a NUL after all: it ends there.
    bool endsAtNul = false;
    // The first element with too many attributes, in the order of the file.
    std::optional<CrowdedElement> crowded;
    // Whether "&#" occurs: only a character reference can put a NUL into a text.
    bool characterReference = false;
};

// Scans the open file from its start, its tags as the XML reader tells them
// apart (comments, CDATA sections, declarations and quoted values skipped).
// The scan stops at the first crowded element.
XmlScan ScanXmlFile(std::FILE* file);

// Reads the scanned file into the document as tinyxml2's LoadFile does, but
// never more of it than the reader would look at: a file that is NULs after
// its first bytes (a sparse file) costs no memory for them.
tinyxml2::XMLError ParseScannedFile(std::FILE* file, const XmlScan& scan,
                                    tinyxml2::XMLDocument& document);
