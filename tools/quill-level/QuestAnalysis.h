#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/quill-level/StationGraph.h"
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
//
// One search finds it all: each room entered gives its items, and each item
// gained opens the rooms and switches on the consoles that wait for it.
// Walking the station again for every key gained made a chain of keys
// quadratic.
class QuestAnalysis {
public:
    // Rooms barred are never entered, e.g. those of robots nothing can beat.
    explicit QuestAnalysis(const std::set<const Room*>& barred = {});

    bool CanEnter(const Room* room) const { return Flagged(entered, room); }
    bool CanHave(const std::string& item) const { return items.contains(item); }
    bool CanActivate(const std::string& console) const { return consoles.contains(console); }
    bool EndingReachable() const { return ending; }
    // Linked to the player's room by ways, locks left aside.
    bool LinkedByWays(const Room* room) const { return Flagged(linked, room); }
    // A room with a way to it from a room that can be entered.
    bool BesideEntered(const Room& room) const { return Flagged(nextToEntered, &room); }
    // A locked room beside the rooms that can be entered.
    bool AtTheDoor(const Room& room) const;
    // Whether the character stands in a room that can be entered.
    bool CanMeet(const std::string& character) const;
    const StationGraph& Graph() const { return graph; }

    // Why the ending cannot be reached, e.g. `no character "Nav Officer"` or
    // `"Navigation Console" stands in the locked room "Nav Deck", and the key
    // card is never handed out: the Captain waits for ...`.
    Explanation WhyNoEnding() const;
    // Whether the step can be done: its character stands within reach, and
    // all it waits for can be had or switched on.
    bool CanDo(const quest::Step& step) const { return StepWithinReach(step); }
    // Why the step can never be done, e.g. `"Chief Ramos" stands in ...`.
    Explanation WhyNeverDone(const quest::Step& step) const;
    // Why a room that ways lead to can never be entered.
    Explanation WhyNeverEntered(const Room& room) const;

private:
    StationGraph graph;
    std::vector<char> entered;
    std::vector<char> linked;
    std::vector<char> nextToEntered;
    std::set<std::string> items;
    std::set<std::string> consoles;
    // The first character, by name, who still hands out each reward.
    std::map<std::string, std::string> giverOf;
    bool ending = false;
    // For each room, the first door (by name) at reach that ways lead from to
    // it, locks left aside; -1 for none. Worked out at the first question.
    mutable std::vector<int> firstDoorBefore;

    bool Flagged(const std::vector<char>& flags, const Room* room) const;
    void Compute(const std::set<const Room*>& barred);
    void NoteGiversAndConsolesOn();
    void Search(const std::set<const Room*>& barred, int here);
    void FindDoorsBeforeRooms() const;
    bool StandsInEnteredRoom(const std::vector<int>& rooms) const;
    bool StepWithinReach(const quest::Step& step) const;
    const Room* FirstRoom(const std::vector<int>& rooms) const;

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
    std::string WhyEndingWaits(Trail& trail, const quest::Step& endingStep) const;
    std::string WhyStepWaits(Trail& trail, const quest::Step& step) const;
    std::string WhyConsoleWaited(Trail& trail, const std::string& who,
                                 const std::string& console) const;
    std::string Place(Trail& trail, const Room& room) const;
};
