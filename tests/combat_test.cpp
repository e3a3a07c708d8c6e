// Combat beyond what a transcript shows well: a fight of a hundred thousand
// turns on a small stack, and where the output is flushed.
#include <gtest/gtest.h>
#include <pthread.h>

#include <fstream>
#include <streambuf>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/GameSession.h"

namespace {

std::string Status(const std::string& health) {
    return "\n \t \t Player Health : " + health + " \t Weapon : Pulse Rifle\n";
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Runs work on a thread whose stack holds size bytes, and waits for it.
void RunWithStack(std::size_t size, void (*work)(void*), void* context) {
    struct Call {
        void (*work)(void*);
        void* context;
    } call{work, context};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, size), 0);
    pthread_t thread;
    auto start = [](void* argument) -> void* {
        auto* given = static_cast<Call*>(argument);
        given->work(given->context);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, &call), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

struct LongFight {
    std::vector<std::string> lines;
    std::string output;
    int exitStatus = -1;
    std::size_t pauses = 0;
};

void PlayLongFight(void* context) {
    auto* fight = static_cast<LongFight*>(context);
    GameSession session;
    if (!session.Start(FixturePath("combat.xml"))) {
        return;
    }
    for (const std::string& line : fight->lines) {
        session.console.Type(line);
    }
    fight->exitStatus = session.Run();
    fight->output = session.console.Output();
    fight->pauses = session.console.pauses.size();
}

TEST(Combat, AHundredThousandTurnsFitOnASmallStack) {
    constexpr int kTurns = 100000;
    // A weapon without damage against the android of the Bridge, and enough
    // health for every answer but the last: the fight never ends on its own.
    std::string save = testing::TempDir() + "quill_combat_long_fight.xml";
    std::ofstream(save, std::ios::binary | std::ios::trunc)
        << "<Player><Health>" << 20 * kTurns + 20 << "</Health>"
        << "<CurrentRoom>Bridge</CurrentRoom><Weapon damage=\"0\">Pulse Rifle</Weapon>"
        << "<StartRoom>Bridge</StartRoom><Inventory/></Player>\n";
    LongFight fight;
    fight.lines.push_back("Load " + save);
    fight.lines.insert(fight.lines.end(), kTurns + 1, "Attack Android");

    // Were every turn a call inside the one before, this would need many times that stack.
    RunWithStack(4 << 20, PlayLongFight, &fight);

    EXPECT_EQ(fight.exitStatus, 0);
    EXPECT_EQ(CountOf(fight.output, "Android attacking... \n"), kTurns + 1u);
    EXPECT_EQ(fight.pauses, 2u * (kTurns + 1));
    // Only the turn typed at the main prompt follows a status line.
    EXPECT_EQ(CountOf(fight.output, "\n \t \t Player Health : "), 3u);
    std::string ending =
        "\n > Attack Android\nFiring Pulse Rifle at Android\nAndroid attacking... \n"
        "Enemy Health : 20 \t \t Player Health : 20\n"
        "\n > Attack Android\nFiring Pulse Rifle at Android\nAndroid attacking... \n"
        "Enemy Health : 20 \t \t Player Health : 0\n"
        "\n\n You were knocked out ! !\n\n You woke up in the Bridge\n"
        " You lost all your items in the inventory. You can scavenge them back from Bridge\n" +
        Status("100") +
        "A hostile Android spotted you !  You could Attack it or Hack it.\n\n > {exit 0}\n";
    ASSERT_GE(fight.output.size(), ending.size());
    EXPECT_EQ(fight.output.substr(fight.output.size() - ending.size()), ending);
    EXPECT_NE(fight.output.find(" Successfully Loaded " + save + "\n" + Status("2.00002e+06") +
                                "\n > Attack Android\nFiring Pulse Rifle at Android\n"
                                "Android attacking... \n"
                                "Enemy Health : 20 \t \t Player Health : 2e+06\n"
                                "\n > Attack Android\n"),
              std::string::npos);
}

// Keeps what is written and marks each flush with "|".
class FlushMarkingBuffer : public std::streambuf {
public:
    std::string text;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            text.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        text += "|";
        return 0;
    }
};

class FlushMarkingConsole : public ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    FlushMarkingBuffer buffer;
    std::ostream stream{&buffer};
    std::ostream& Out() override { return stream; }
};

TEST(Combat, HeadingsAndTheHalfOfTheHealthLineAreFlushed) {
    FlushMarkingConsole console({"Examine Room", "Go North", "Attack Dreadbot"});
    GameSession session;
    InstallConsole(&console);
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    EXPECT_EQ(session.Run(), 0);
    const std::string& text = console.buffer.text;
    // The typed lines are not in this stream; the prompts are flushed before reading.
    EXPECT_NE(text.find("\nI could talk to |Captain\n|"), std::string::npos) << text;
    EXPECT_NE(text.find("\nI could Activate |Left Thruster\n|"), std::string::npos) << text;
    EXPECT_NE(text.find("A hostile Dreadbot spotted you !  You could Attack it or Hack it.\n|"
                        "\n > |Firing Pulse Rifle at Dreadbot\n|Dreadbot attacking... \n|"
                        "Enemy Health : 175| \t \t Player Health : 0\n|"),
              std::string::npos)
        << text;
    EXPECT_EQ(CountOf(text, "\n > |"), 4u) << text;
}

}  // namespace
