#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "world/XmlFile.h"

// The largest level file read, and the largest save: the XML reader holds
// the whole text while it parses. A station of 100,000 rooms is 74 MB.
constexpr std::int64_t kLargestLevel = std::int64_t{512} << 20;

// The scan of an XML file of at most kLargestLevel bytes; nothing when it is
// larger: by its size, before anything of it is read, or by what the scan
// finds, when the file grows meanwhile. No more than one byte past the limit
// is ever read.
std::optional<XmlScan> ScanWithinLimit(std::FILE* file);

// Reads into the document the bytes that were scanned and no more, however
// the file has grown since (ParseScannedFile).
tinyxml2::XMLError ParseScannedBytes(std::FILE* file, const XmlScan& scan,
                                     tinyxml2::XMLDocument& document);
