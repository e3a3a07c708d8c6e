// The standard console: the game's input when no other console is installed.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "game/Console.h"

namespace {

TEST(StandardConsole, StandardInputReadsALineOfTenMegabytesWhole) {
    std::string line(10 * 1024 * 1024, 'y');
    std::istringstream input(line + "\nnext\n");
    std::streambuf* saved = std::cin.rdbuf(input.rdbuf());
    InstallConsole(nullptr);
    std::optional<std::string> first = TheConsole().ReadLine();
    std::optional<std::string> second = TheConsole().ReadLine();
    std::optional<std::string> third = TheConsole().ReadLine();
    std::cin.rdbuf(saved);
    std::cin.clear();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), line.size());
    EXPECT_TRUE(*first == line);
    EXPECT_EQ(second, "next");
    EXPECT_EQ(third, std::nullopt);
}

}  // namespace
