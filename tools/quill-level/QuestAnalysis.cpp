/*
 * Works out, from the loaded World and the Player, what can still be reached, and puts into words
 * why something cannot be. The constructor does the whole search through QuestSearch, which fills
 * the flags and sets that the yes-or-no questions later read, so a change in the game needs a new
 * analysis. The explanations walk the other way: from the thing wanted to the room, item,
 * character or console it waits for, calling each other until they meet a cause. A Trail goes with
 * them, to remember the first subject named and to end circles. They are meant for things that the
 * search did not reach.
 */
#include "tools/quill-level/QuestAnalysis.h"

#include <algorithm>
#include <deque>
#include <string_view>

#include "tools/quill-level/QuestWording.h"
#include "world/LevelDiagnostics.h"
#include "world/LockRules.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// The rooms reached from the start along ways, locks left aside.
std::vector<char> Linked(const StationGraph& graph, int start) {
    // A negative index means that the player's room is not in the graph; then nothing is linked.
    if (start < 0) {
        return std::vector<char>(graph.Size(), 0);
    }
    return graph.Reached(start, [](int, const StationGraph::Way&) { return true; });
}

}  // namespace

// An entry must match both the character and the item given. Otherwise the words are the bare
// names, passed as pointers into the step's own strings; the callers here copy what they need into
// a std::string at once.
StepWording WordingOf(const quest::Step& step) {
    for (const StepWording& wording : kStepWordings) {
        if (wording.character == step.character && wording.item == step.itemGiven) {
            return wording;
        }
    }
    const char* name = step.character.c_str();
    return {name, step.itemGiven.c_str(), name, step.itemGiven.c_str(), "", ""};
}

// The search: rooms to look into, items newly had, and what waits for an item.
class QuestSearch {
public:
    // The sets and flags belong to the caller and are written in place, so the caller can test
    // steps against them between two runs. They must outlive the search, and the entered flags
    // must already have one place per room, since rooms index them directly.
    QuestSearch(const StationGraph& graphGiven, std::vector<char>& enteredGiven,
                std::set<std::string>& itemsGiven, std::set<std::string>& consolesGiven,
                const std::set<const Room*>& barredGiven)
        : graph(graphGiven),
          entered(enteredGiven),
          items(itemsGiven),
          consoles(consolesGiven),
          barred(barredGiven) {}

    // The flag is set when the room is queued, not when it is looked into, so a room that several
    // ways lead to is queued once. Barred rooms are turned away here, whichever path leads to
    // them.
    void Enter(int room) {
        if (!entered[room] && !barred.contains(&graph.RoomAt(room))) {
            entered[room] = 1;
            roomsToSee.push_back(room);
        }
    }

    // The player's room is entered whatever its lock, or a robot in it.
    void Start(int room) {
        entered[room] = 1;
        roomsToSee.push_back(room);
    }

    // Names that the world has no pickable for are dropped. The insert tells whether the item is
    // new, so each item is queued and followed up once, however many rooms or characters offer it.
    void Grant(const std::string& item) {
        if (world.FindPickable(item) != nullptr && items.insert(item).second) {
            itemsGained.push_back(item);
        }
    }

    // Until neither a room nor an item is left to follow up.
    void Run() {
        // Nothing slips between the two queues. An item is in the set from the moment it is
        // granted, so a room looked into later finds it there; whatever was put to wait earlier is
        // released when the item's turn comes in Unlock.
        while (!roomsToSee.empty() || !itemsGained.empty()) {
            if (!roomsToSee.empty()) {
                int room = roomsToSee.front();
                roomsToSee.pop_front();
                LookInto(room);
            } else {
                std::string item = std::move(itemsGained.front());
                itemsGained.pop_front();
                Unlock(item);
            }
        }
    }

private:
    const World& world = World::GetInstance();
    const StationGraph& graph;
    std::vector<char>& entered;
    std::set<std::string>& items;
    std::set<std::string>& consoles;
    const std::set<const Room*>& barred;
    // Rooms already flagged as entered whose contents and ways have not been followed yet.
    std::deque<int> roomsToSee;
    // Items already in the set whose waiting rooms and consoles have not been released yet.
    std::deque<std::string> itemsGained;
    // What waits for an item: the locked rooms at its door, the consoles it switches on.
    std::map<std::string, std::vector<int>> roomsWaiting;
    std::map<std::string, std::vector<std::string>> consolesWaiting;

    // The items and rewards come before the consoles and ways, so a key card lying in this room
    // already counts when its neighbours' locks are tried, and a console here that needs an item
    // from here is on at once.
    void LookInto(int index) {
        const Room& room = graph.RoomAt(index);
        for (const auto& [item, count] : room.pickables) {
            Grant(item);
        }
        for (const auto& [name, character] : room.friendlies) {
            if (character != nullptr && !character->rewardGiven) {
                Grant(character->reward);
            }
        }
        for (const auto& [name, one] : room.specials) {
            const char* needed = quest::TheStory().ItemToActivate(name);
            if (world.FindSpecial(name) == nullptr) {
                continue;
            }
            // A console that needs no item is on as soon as its room is entered.
            if (needed == nullptr || items.contains(needed)) {
                consoles.insert(name);
            } else {
                consolesWaiting[needed].push_back(name);
            }
        }
        for (const StationGraph::Way& way : graph.WaysFrom(index)) {
            const Room& next = graph.RoomAt(way.to);
            if (entered[way.to]) {
                continue;
            }
            // The set of items compares only with std::string, so the card's view is copied for
            // the lookup.
            if (rules::LetsIn(next, [&](std::string_view card) {
                    return items.contains(std::string(card));
                })) {
                Enter(way.to);
            } else {
                // The same room may be noted twice under one card, when two entered rooms lead to
                // it; Enter ignores the second.
                roomsWaiting[std::string(next.keycard)].push_back(way.to);
            }
        }
    }

    void Unlock(const std::string& item) {
        if (auto rooms = roomsWaiting.find(item); rooms != roomsWaiting.end()) {
            // Enter only adds to the queue of rooms and leaves this map alone, so the loop may
            // call it while it walks the list.
            for (int room : rooms->second) {
                Enter(room);
            }
            roomsWaiting.erase(rooms);
        }
        if (auto waiting = consolesWaiting.find(item); waiting != consolesWaiting.end()) {
            consoles.insert(waiting->second.begin(), waiting->second.end());
            consolesWaiting.erase(waiting);
        }
    }
};

// The graph is built first, because all the flags are indexed by its room numbers.
QuestAnalysis::QuestAnalysis(const std::set<const Room*>& barred) : graph(World::GetInstance()) {
    Compute(barred);
}

// A room the graph does not know counts as not flagged.
bool QuestAnalysis::Flagged(const std::vector<char>& flags, const Room* room) const {
    int index = graph.IndexOf(room);
    return index >= 0 && flags[index];
}

// A locked room that has been entered can pass this test too, so callers that want only closed
// doors must also check that it was not entered.
bool QuestAnalysis::AtTheDoor(const Room& room) const {
    return room.locked && BesideEntered(room);
}

bool QuestAnalysis::CanMeet(const std::string& character) const {
    return StandsInEnteredRoom(graph.RoomsWithCharacter(character));
}

// The list must not be empty; callers check that before they ask.
const Room* QuestAnalysis::FirstRoom(const std::vector<int>& rooms) const {
    return &graph.RoomAt(rooms.front());
}

bool QuestAnalysis::StandsInEnteredRoom(const std::vector<int>& rooms) const {
    return std::ranges::any_of(rooms, [&](int room) { return entered[room] != 0; });
}

// Reads the flags and sets as they stand, so during the search the answer can turn from false to
// true as more is gained. A step that takes no items and needs no consoles asks only that its
// character can be met.
bool QuestAnalysis::StepWithinReach(const quest::Step& step) const {
    return StandsInEnteredRoom(graph.RoomsWithCharacter(step.character)) &&
           std::ranges::all_of(step.itemsTaken,
                               [&](const std::string& item) { return CanHave(item); }) &&
           std::ranges::all_of(step.consolesActivated,
                               [&](const std::string& console) { return CanActivate(console); });
}

// The order matters: the flags need their size and the consoles already on must be noted before
// the search tests any step, while the neighbours and the ending are judged from the finished
// search.
void QuestAnalysis::Compute(const std::set<const Room*>& barred) {
    const int here = graph.IndexOf(Player::GetInstance().currentRoom);
    linked = Linked(graph, here);
    entered.assign(graph.Size(), 0);
    NoteGiversAndConsolesOn();
    Search(barred, here);
    nextToEntered.assign(graph.Size(), 0);
    for (int room = 0; room < graph.Size(); ++room) {
        for (const StationGraph::Way& way : graph.WaysFrom(room)) {
            // One entered neighbour is enough. If rooms 0 and 2 both lead to room 1 and only room
            // 0 was entered, the flag becomes 1 at room 0 and stays 1 at room 2, where a plain
            // assignment would clear it.
            nextToEntered[way.to] |= entered[room];
        }
    }
    const quest::Step* last = quest::TheStory().EndingStep();
    ending = last != nullptr && World::GetInstance().FindFriendly(last->character) != nullptr &&
             StepWithinReach(*last);
}

void QuestAnalysis::NoteGiversAndConsolesOn() {
    const World& world = World::GetInstance();
    for (const auto& [name, character] : world.friendlies) {
        if (!character->rewardGiven) {
            // The first giver met is kept; a later character with the same reward does not replace
            // it.
            giverOf.try_emplace(character->reward, name);
        }
    }
    for (const auto& [name, console] : world.specials) {
        // A console already on counts even if its room can no longer be entered.
        if (console->activated) {
            consoles.insert(name);
        }
    }
}

// From what the player carries and the room they stand in, until nothing
// more can be had. A step done may hand out what opens more; the steps are few.
void QuestAnalysis::Search(const std::set<const Room*>& barred, int here) {
    // Alternates between following up all rooms and items and asking which steps can now be done.
    // Carried items go through Grant like any other, so they open doors even when the player's
    // room is not in the graph.
    const World& world = World::GetInstance();
    QuestSearch search(graph, entered, items, consoles, barred);
    for (const std::string& carried : Player::GetInstance().inventory) {
        search.Grant(carried);
    }
    if (here >= 0) {
        search.Start(here);
    }
    for (bool more = true; more;) {
        search.Run();
        more = false;
        for (const quest::Step& step : quest::TheStory().steps) {
            const Friendly* character = world.FindFriendly(step.character);
            if (!step.itemGiven.empty() && character != nullptr && !character->questDone &&
                !CanHave(step.itemGiven) && StepWithinReach(step)) {
                search.Grant(step.itemGiven);
                // Another round is due only if the item was really taken in. Grant refuses an item
                // the world does not have; asking for a new round regardless would repeat that
                // step for ever.
                more = more || CanHave(step.itemGiven);
            }
        }
    }
}

// Only the first call on a trail sets the subject; the text comes back unchanged. Callers finish
// Begin in a statement of its own before they go deeper, because the two sides of a + may be
// evaluated in either order and the deeper call could then claim the subject.
std::string QuestAnalysis::Begin(Trail& trail, Subject subject, std::string text) const {
    if (!trail.hasFirst) {
        trail.first = std::move(subject);
        trail.hasFirst = true;
    }
    return text;
}

Explanation QuestAnalysis::WhyNoEnding() const {
    Trail trail;
    const quest::Step* ending = quest::TheStory().EndingStep();
    if (ending == nullptr) {
        // The empty braces give the default subject, the level itself.
        return {"no step of the story ends it (a <step> with <endsStory/>)", {}};
    }
    const quest::Step& last = *ending;
    const std::string officer = last.character;
    const Subject subject{Subject::kCharacter, officer};
    std::string text;
    const std::vector<int>& rooms = graph.RoomsWithCharacter(officer);
    if (World::GetInstance().FindFriendly(officer) == nullptr) {
        text = Begin(trail, subject, "no character " + Quoted(officer));
    } else if (rooms.empty()) {
        text = Begin(trail, subject, "the character " + Quoted(officer) + " stands in no room");
    } else if (!StandsInEnteredRoom(rooms)) {
        text = Begin(trail, subject, Quoted(officer) + " stands in ");
        text += Place(trail, *FirstRoom(rooms));
    } else {
        text = WhyEndingWaits(trail, last);
    }
    return {text, trail.first};
}

Explanation QuestAnalysis::WhyNeverDone(const quest::Step& step) const {
    Trail trail;
    std::string text = WhyStepWaits(trail, step);
    return {text, trail.first};
}

Explanation QuestAnalysis::WhyNeverEntered(const Room& room) const {
    Trail trail;
    // Only the subject is wanted here, so the returned text is dropped. Noting the room in the
    // trail as well makes a chain that comes back to it name it without explaining its lock again.
    Begin(trail, {Subject::kRoom, std::string(room.name)}, "");
    trail.rooms.emplace(room.name);
    std::string text =
        "the room " + Quoted(room.name) + " can never be entered: it is locked, and ";
    text += WhyNotHad(trail, std::string(room.keycard));
    return {text, trail.first};
}

std::string QuestAnalysis::WhyNoActivation(Trail& trail, const std::string& console) const {
    const Subject subject{Subject::kConsole, console};
    const std::vector<int>& rooms = graph.RoomsWithConsole(console);
    if (World::GetInstance().FindSpecial(console) == nullptr) {
        return Begin(trail, subject, "no console " + Quoted(console));
    }
    if (rooms.empty()) {
        return Begin(trail, subject, "the console " + Quoted(console) + " stands in no room");
    }
    if (!StandsInEnteredRoom(rooms)) {
        std::string text = Begin(trail, subject, Quoted(console) + " stands in ");
        return text + Place(trail, *FirstRoom(rooms));
    }
    // It stands within reach, so it waits for the item that switches it on.
    const char* needed = quest::TheStory().ItemToActivate(console);
    if (needed == nullptr) {
        return Begin(trail, subject, "the console " + Quoted(console) + " cannot be activated");
    }
    // No subject is set on this path, so if the trail has none yet, the explanation begins with
    // the item and not the console.
    return WhyNotHad(trail, needed);
}

// The middle of the chain: an item leads to a room, a giver or a step, and Place and WhyStepWaits
// may lead back here for another item. The sources are tried in a fixed order, lying in a room,
// then a reward, then a step's gift, and only the first that fits is told.
std::string QuestAnalysis::WhyNotHad(Trail& trail, const std::string& item) const {
    const World& world = World::GetInstance();
    const Subject subject{Subject::kItem, item};
    if (world.FindPickable(item) == nullptr) {
        return Begin(trail, subject, "no item " + Quoted(item));
    }
    // Ends circles. If card "K" lies in the locked room "A" that it opens, the second visit finds
    // it in the trail, and the text reads: "K" lies in the locked room "A", and "K" is needed to
    // get it.
    if (!trail.items.insert(item).second) {
        return Begin(trail, subject, Quoted(item) + " is needed to get it");
    }
    if (const std::vector<int>& rooms = graph.RoomsWithItem(item); !rooms.empty()) {
        std::string text = Begin(trail, subject, Quoted(item) + " lies in ");
        return text + Place(trail, *FirstRoom(rooms));
    }
    if (auto giver = giverOf.find(item); giver != giverOf.end()) {
        const std::string& name = giver->second;
        std::string text =
            Begin(trail, {Subject::kCharacter, name},
                  Quoted(item) + " is the reward of " + Quoted(name) + ", who stands in ");
        const std::vector<int>& rooms = graph.RoomsWithCharacter(name);
        return rooms.empty() ? text + "no room" : text + Place(trail, *FirstRoom(rooms));
    }
    if (const quest::Step* step = quest::TheStory().StepGiving(item)) {
        const Friendly* character = world.FindFriendly(step->character);
        // A character whose quest is done hands out nothing more, so such a step is no source and
        // the last message applies.
        if (character == nullptr || !character->questDone) {
            std::string text = Begin(trail, subject,
                                     std::string(WordingOf(*step).gift) + " is never handed out: ");
            return text + WhyStepWaits(trail, *step);
        }
    }
    return Begin(trail, subject,
                 "the item " + Quoted(item) + " lies in no room and no one hands it out");
}

// The first thing the ending waits for that can never happen.
std::string QuestAnalysis::WhyEndingWaits(Trail& trail, const quest::Step& endingStep) const {
    // Items are checked before consoles, and only the first one lacking is explained.
    for (const std::string& item : endingStep.itemsTaken) {
        if (!CanHave(item)) {
            return WhyNotHad(trail, item);
        }
    }
    for (const std::string& console : endingStep.consolesActivated) {
        if (!CanActivate(console)) {
            return WhyNoActivation(trail, console);
        }
    }
    return Begin(trail, {Subject::kCharacter, endingStep.character},
                 Quoted(endingStep.character) + " cannot be talked to");
}

// Why the console that the step's character waits for cannot be activated.
std::string QuestAnalysis::WhyConsoleWaited(Trail& trail, const std::string& who,
                                            const std::string& console) const {
    const Subject waitedFor{Subject::kConsole, console};
    std::string text = who + " waits for " + Quoted(console) + ", which ";
    if (World::GetInstance().FindSpecial(console) == nullptr) {
        return Begin(trail, waitedFor, text + "the level does not have");
    }
    const std::vector<int>& standsIn = graph.RoomsWithConsole(console);
    if (standsIn.empty()) {
        return Begin(trail, waitedFor, text + "stands in no room");
    }
    text = Begin(trail, waitedFor, text + "stands in ");
    return text + Place(trail, *FirstRoom(standsIn));
}

// Checks in the same order as StepWithinReach: the character, then the items, then the consoles.
// The text therefore names the first condition that fails.
std::string QuestAnalysis::WhyStepWaits(Trail& trail, const quest::Step& step) const {
    const std::string who = WordingOf(step).who;
    const Subject subject{Subject::kCharacter, step.character};
    const std::vector<int>& rooms = graph.RoomsWithCharacter(step.character);
    if (World::GetInstance().FindFriendly(step.character) == nullptr) {
        return Begin(trail, subject, "no character " + Quoted(step.character));
    }
    if (rooms.empty()) {
        return Begin(trail, subject, who + " stands in no room");
    }
    if (!StandsInEnteredRoom(rooms)) {
        std::string text = Begin(trail, subject, who + " stands in ");
        return text + Place(trail, *FirstRoom(rooms));
    }
    for (const std::string& item : step.itemsTaken) {
        if (!CanHave(item)) {
            // The subject here is the item waited for, not the character who waits.
            std::string text =
                Begin(trail, {Subject::kItem, item}, who + " waits for " + Quoted(item) + ": ");
            return text + WhyNotHad(trail, item);
        }
    }
    for (const std::string& console : step.consolesActivated) {
        if (!CanActivate(console)) {
            return WhyConsoleWaited(trail, who, console);
        }
    }
    return Begin(trail, subject, who + " cannot be talked to");
}

// Doors in order of their names, each claiming the rooms its ways lead to
// that no earlier door claimed. Whatever a claimed room leads to, the door
// that claimed it leads to as well, so the search stops there: every room is
// looked at once for all the doors.
void QuestAnalysis::FindDoorsBeforeRooms() const {
    firstDoorBefore.assign(graph.Size(), -1);
    for (int door = 0; door < graph.Size(); ++door) {
        const Room& room = graph.RoomAt(door);
        // A door that an earlier door leads to is passed over, as that door's walk has already
        // gone on through it.
        if (entered[door] || !AtTheDoor(room) || firstDoorBefore[door] >= 0) {
            continue;
        }
        // The door claims itself before the walk, so a way that leads back to it stops there.
        firstDoorBefore[door] = door;
        graph.Walk(door, [&](int, const StationGraph::Way& way) {
            // If doors 2 and 5 both lead to room 7, door 2 claims it, and the walk from door 5
            // goes no further there.
            if (firstDoorBefore[way.to] >= 0) {
                return false;
            }
            firstDoorBefore[way.to] = door;
            return true;
        });
    }
}

// The cases run from the nearest cause to the most general: the room can be entered, is itself the
// locked door, has no way to it at all, or lies behind some other door.
std::string QuestAnalysis::Place(Trail& trail, const Room& room) const {
    const std::string name = Quoted(room.name);
    if (CanEnter(&room)) {
        return name;
    }
    auto behindLock = [&](const Room& door) {
        std::string text = "the locked room " + Quoted(door.name);
        // Each door's lock is explained once per trail; met again, it is only named, which also
        // ends circles that pass through rooms.
        if (trail.rooms.emplace(door.name).second) {
            text += ", and " + WhyNotHad(trail, std::string(door.keycard));
        }
        return text;
    };
    if (AtTheDoor(room)) {
        return behindLock(room);
    }
    if (!LinkedByWays(&room)) {
        const Room* here = Player::GetInstance().currentRoom;
        return name + ", which no way from " + Quoted(here->name) + " leads to";
    }
    // Empty means not worked out yet. The table is filled at the first explanation that needs it,
    // so an analysis asked only yes-or-no questions never pays for it.
    if (firstDoorBefore.empty()) {
        FindDoorsBeforeRooms();
    }
    int index = graph.IndexOf(&room);
    if (int door = index < 0 ? -1 : firstDoorBefore[index]; door >= 0) {
        return name + ", behind " + behindLock(graph.RoomAt(door));
    }
    // Left for rooms with no locked door to blame, such as an unlocked room that was barred.
    return name + ", which cannot be reached";
}
