// quill-levelgen ROOMS [SEED]: prints a generated station of that many rooms.
#include <cerrno>
#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "tools/levelgen/LevelGenerator.h"

namespace {

template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

}  // namespace

int main(int argc, char** argv) {
    int rooms = 0;
    unsigned seed = 1;
    if (argc < 2 || argc > 3 || !ReadNumber(argv[1], rooms) || rooms < kFewestGeneratedRooms ||
        rooms > kMostGeneratedRooms || (argc == 3 && !ReadNumber(argv[2], seed))) {
        std::cerr << "usage: quill-levelgen ROOMS [SEED]\n"
                  << "  prints a generated level of ROOMS rooms (" << kFewestGeneratedRooms
                  << " to " << kMostGeneratedRooms << "); the same SEED gives the same level\n";
        return 2;
    }
    try {
        PrintGeneratedLevel(std::cout, rooms, seed);
        std::cout.flush();
        if (!std::cout) {
            throw std::runtime_error(std::generic_category().message(errno));
        }
    } catch (const std::runtime_error& error) {
        std::cerr << "quill-levelgen: cannot write the level: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
