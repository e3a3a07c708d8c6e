// quill-levelgen ROOMS [SEED] [--own-story]: prints a generated station of
// that many rooms, telling the default story or one of its own.
#include <charconv>
#include <iostream>
#include <string_view>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/OwnStory.h"

namespace {

// Turns the command line into one level on standard output, with the usage text kept to standard
// error so that redirected output holds no message. Both numbers pass through ReadNumber, and
// nothing is generated until all arguments are accepted.
template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // Text must be used up whole: "12x" yields 12 but stops at the x, so it is refused.
    return error == std::errc() && stop == end;
}

}  // namespace

int main(int argc, char** argv) {
    int rooms = 0;
    unsigned seed = 1;
    bool ownStory = argc > 1 && std::string_view(argv[argc - 1]) == "--own-story";
    // For "12 7 --own-story" argc is 4 and this is 3, so argv[2] is still read as the seed.
    const int numbers = ownStory ? argc - 1 : argc;
    if (numbers < 2 || numbers > 3 || !ReadNumber(argv[1], rooms) ||
        rooms < kFewestGeneratedRooms || rooms > kMostGeneratedRooms ||
        (numbers == 3 && !ReadNumber(argv[2], seed))) {
        std::cerr << "usage: quill-levelgen ROOMS [SEED] [--own-story]\n"
                  << "  prints a generated level of ROOMS rooms (" << kFewestGeneratedRooms
                  << " to " << kMostGeneratedRooms << "); the same SEED gives the same level\n"
                  << "  --own-story: its characters, items and consoles are named anew and a\n"
                  << "  <story> section gives them their parts\n";
        return 2;
    }
    if (ownStory) {
        std::cout << WithOwnStory(GenerateLevel(rooms, seed));
    } else {
        PrintGeneratedLevel(std::cout, rooms, seed);
    }
    // Buffered output may fail only when written out, so flushing first lets the exit status
    // report it.
    std::cout.flush();
    return std::cout ? 0 : 1;
}
