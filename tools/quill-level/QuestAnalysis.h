#pragma once

#include <set>
#include <string>
#include <vector>

#include "world/Quest.h"

class Room;
struct Friendly;

// What the thing an explanation begins with is, so that a message can point
// at its line.
struct Subject {
    enum Kind { kLevel, kItem, kConsole, kCharacter, kRoom } kind = kLevel;
    std::string name;
};

struct Explanation {
    std::string text;
    Subject subject;
};

// What the player can still get to from where the game stands now (the
// loaded World and the Player, as they are at this moment): the rooms that
// can be entered, the items that can be had, the consoles that can be
// switched on, and whether the ending can be reached. Robots are left aside:
// they keep their wounds, so each falls at last to a weapon that does damage.
class QuestAnalysis {
public:
    QuestAnalysis();

    bool CanEnter(const Room* room) const { return entered.contains(room); }
    bool CanHave(const std::string& item) const { return items.contains(item); }
    bool CanActivate(const std::string& console) const { return consoles.contains(console); }
    bool EndingReachable() const { return ending; }
    // Linked to the player's room by ways, locks left aside.
    bool LinkedByWays(const Room* room) const { return linked.contains(room); }

    // Why the ending cannot be reached, e.g. `no character "Nav Officer"` or
    // `"Navigation Console" stands in the locked room "Nav Deck", and the key
    // card is never handed out: the Captain waits for ...`.
    Explanation WhyNoEnding() const;
    // Why a room that ways lead to can never be entered.
    Explanation WhyNeverEntered(const Room& room) const;

    // Where a character, console or item stands or lies (rooms of the World, by name).
    static std::vector<const Room*> RoomsWithCharacter(const std::string& name);
    static std::vector<const Room*> RoomsWithConsole(const std::string& name);
    static std::vector<const Room*> RoomsWithItem(const std::string& name);

private:
    std::set<const Room*> entered;
    std::set<const Room*> linked;
    std::set<std::string> items;
    std::set<std::string> consoles;
    bool ending = false;

    void Compute();
    bool StandsInEnteredRoom(const std::vector<const Room*>& rooms) const;
    bool HandsOut(const Friendly& character, const std::string& item) const;
    bool StepWithinReach(const quest::Step& step) const;

    // The explanations follow the chain of what waits for what; the trail
    // keeps them from going round in circles.
    struct Trail {
        std::set<std::string> rooms;
        std::set<std::string> items;
        Subject first;
        bool hasFirst = false;
    };
    std::string Begin(Trail& trail, Subject subject, std::string text) const;
    std::string WhyNoActivation(Trail& trail, const std::string& console) const;
    std::string WhyNotHad(Trail& trail, const std::string& item) const;
    std::string WhyEndingWaits(Trail& trail, const quest::Step& ending) const;
    std::string WhyStepWaits(Trail& trail, const quest::Step& step) const;
    std::string Place(Trail& trail, const Room& room) const;
};
