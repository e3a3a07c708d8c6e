/*
 * Bounds how much of an XML file is scanned, and later parses exactly the length that was scanned.
 */
#include "world/FileLimit.h"

#include <sys/stat.h>

#include "files/FirstBytes.h"

std::optional<XmlScan> ScanWithinLimit(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && status.st_size > kLargestLevel) {
        return std::nullopt;
    }
    // The extra byte tells a file that grew past the limit from one of exactly that size.
    OpenFile upToLimit = FirstBytesOf(file, kLargestLevel + 1);
    XmlScan scan = ScanXmlFile(upToLimit.get());
    if (scan.textLength > static_cast<std::uint64_t>(kLargestLevel)) {
        return std::nullopt;
    }
    return scan;
}

tinyxml2::XMLError ParseScannedBytes(std::FILE* file, const XmlScan& scan,
                                     tinyxml2::XMLDocument& document) {
    OpenFile scanned = FirstBytesOf(file, scan.textLength);
    return ParseScannedFile(scanned.get(), scan, document);
}
