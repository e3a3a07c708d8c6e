// The standard console: the game's input when no other console is installed.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "game/Console.h"
#include "game/TypedLine.h"

namespace {

// The longest line is kept, the rest of it dropped, and the next line
// read whole; a carriage return before the line end goes.
TEST(StandardConsole, StandardInputKeepsTheFirstMegabyteOfALongLine) {
    std::string line(10 * 1024 * 1024, 'y');
    std::istringstream input(line + "\nnext\r\n");
    std::streambuf* saved = std::cin.rdbuf(input.rdbuf());
    InstallConsole(nullptr);
    std::optional<std::string> first = TheConsole().ReadLine();
    std::optional<std::string> second = TheConsole().ReadLine();
    std::optional<std::string> third = TheConsole().ReadLine();
    std::cin.rdbuf(saved);
    std::cin.clear();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), kLongestTypedLine);
    EXPECT_TRUE(*first == line.substr(0, kLongestTypedLine));
    EXPECT_EQ(second, "next");
    EXPECT_EQ(third, std::nullopt);
}

}  // namespace
