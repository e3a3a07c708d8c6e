#pragma once

#include <tinyxml2.h>

#include <cstdio>

// tinyxml2's default printer, except for the two texts it cannot write so
// that they read back the same: a carriage return, which a reader turns into
// a line feed, and a text made only of white space, which a reader drops.
// The first is written as a character reference, the second as one
// reference per character; every other text is printed as tinyxml2 prints it.
class SavePrinter : public tinyxml2::XMLPrinter {
public:
    explicit SavePrinter(std::FILE* file) : XMLPrinter(file) {}

    bool Visit(const tinyxml2::XMLText& text) override;
};
