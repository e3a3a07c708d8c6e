/*
 * Gives a generated level a story with other names. One table of renames is applied both to the
 * level's text and to a copy of the default story; the two refer to each other by name, so they
 * must go through the same table to keep matching. WithOwnStory renames the level, builds the
 * story, lengthens it on request from the characters and consoles found in the renamed level, and
 * has WithStory write it in.
 */
#include "tools/levelgen/OwnStory.h"

#include <tinyxml2.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "tools/levelgen/StoryWriter.h"
#include "world/LevelFormat.h"
#include "world/Vocabulary.h"

namespace {

// The default story's things and what they are called in the story of its own.
const std::pair<const char*, const char*> kRenames[] = {
    {quest::kAmbro, "Dr Vance"},
    {quest::kCaptain, "Commander Hale"},
    {quest::kNavOfficer, "Pilot Reyes"},
    {quest::kItSpecialist, "Engineer Tamsin"},
    {quest::kGuardCommander, "Sergeant Oduya"},
    {quest::kPulseRifle, "Harpoon Gun"},
    {quest::kNeutralizer, "Arc Lance"},
    {quest::kPainKiller, "Med Patch"},
    {quest::kEmpGrenade, "Shock Mine"},
    {quest::kHackDex, "Override Key"},
    {quest::kBatteryPack, "Power Cell"},
    {quest::kBaseModule, "Sonar Module"},
    {quest::kZigBeeModule, "Relay Module"},
    {quest::kIcChip, "Logic Chip"},
    {quest::kKeyCard, "Helm Pass"},
    {quest::kNavController, "Helm Controller"},
    {quest::kLeftThruster, "Port Pump"},
    {quest::kRightThruster, "Starboard Pump"},
    {quest::kBlastDoorConsole, "Flood Gate Console"},
    {quest::kQuantumCoreConsole, "Reactor Console"},
    {quest::kNavigationConsole, "Helm Console"},
    {quest::kMedBay, "Sick Bay"},
    {quest::kNavDeck, "Helm"},
};

// Each default name renamed wherever it stands in the text, longest names first.
std::string Renamed(std::string text) {
    // The table is copied so that it can be sorted by length. Where one default name is part of
    // another, the longer must be replaced first, or the shorter would change its middle and the
    // longer would no longer be found.
    std::vector<std::pair<std::string, std::string>> renames(std::begin(kRenames),
                                                             std::end(kRenames));
    std::ranges::sort(renames,
                      [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [from, to] : renames) {
        // The search goes on behind the new name, so a replacement that contains the old name is
        // not replaced again without end. A name found at 10 and turned into the 8 characters of
        // "Dr Vance" continues at 18. Later, shorter names do search the replaced text, so a new
        // name should not contain one of them.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

void RenameAll(std::vector<std::string>& names) {
    for (std::string& name : names) {
        name = Renamed(name);
    }
}

}  // namespace

// Works on its own copy of the default story. A field that names a thing of the level must be
// renamed here too, or it would point to a name that the renamed level no longer has.
quest::Story OwnStory() {
    quest::Story story = quest::DefaultStory();
    story.opening = {" The deep-sea station Abyssal Reach has gone silent.\n ",
                     " Robots hold its decks. Find the crew and bring the station up.\n "};
    quest::Roles& roles = story.roles;
    // The list holds pointers so that the loop changes the roles in place.
    for (std::string* name : {&roles.startingWeapon, &roles.healingItem, &roles.grenade,
                              &roles.swapWeapon, &roles.hackingTool, &roles.wakeRoom}) {
        *name = Renamed(*name);
    }
    for (quest::ConsoleLock& lock : roles.consoleLocks) {
        lock = {Renamed(lock.console), Renamed(lock.itemNeeded)};
    }
    for (quest::Step& step : story.steps) {
        step.character = Renamed(step.character);
        RenameAll(step.itemsTaken);
        RenameAll(step.consolesActivated);
        // An empty name stays empty, so a step that gives nothing still gives nothing.
        step.itemGiven = Renamed(step.itemGiven);
        step.text = Renamed(step.text);
    }
    for (quest::FirstTalk& rule : story.firstTalks) {
        rule.character = Renamed(rule.character);
    }
    story.ending = {" \n\t\t\tTHE ABYSSAL REACH RISES\n ", "\t\t\tA generated station.\n "};
    return story;
}

std::string WithOwnStory(const std::string& level, int steps) {
    // The renaming comes before LongStory, which compares the level's characters with those of the
    // renamed story. With the old names, characters that already have a step would look free.
    std::string renamed = Renamed(level);
    quest::Story story = OwnStory();
    return WithStory(renamed, steps > 0 ? LongStory(renamed, story, steps) : story);
}

namespace {

// Collects the names in document order, as copies that do not depend on the XML document. A
// missing section gives an empty list, and an element without a name or with an empty one is
// skipped.
std::vector<std::string> NamesIn(const tinyxml2::XMLElement* level, const char* section,
                                 const char* element) {
    std::vector<std::string> names;
    const tinyxml2::XMLElement* list = level->FirstChildElement(section);
    for (const tinyxml2::XMLElement* one = list ? list->FirstChildElement(element) : nullptr;
         one != nullptr; one = one->NextSiblingElement(element)) {
        const tinyxml2::XMLElement* name = one->FirstChildElement(levelfile::kName);
        if (name != nullptr && name->GetText() != nullptr) {
            names.emplace_back(name->GetText());
        }
    }
    return names;
}

}  // namespace

quest::Story LongStory(const std::string& level, const quest::Story& story, int steps) {
    tinyxml2::XMLDocument document;
    document.Parse(level.c_str(), level.size());
    const tinyxml2::XMLElement* root = document.RootElement();
    quest::Story longer = story;
    // Text that does not parse has no root element. The story then comes back as it was, as it
    // does when it has no steps.
    if (root == nullptr || longer.steps.empty()) {
        return longer;
    }
    // The last step is set aside while others are added and put back at the end, because it is the
    // one that ends the story.
    quest::Step ending = longer.steps.back();
    longer.steps.pop_back();
    std::set<std::string> taken;
    // Reads the story given, not the shortened copy, so the character of the ending counts as
    // taken too.
    for (const quest::Step& step : story.steps) {
        taken.insert(step.character);
    }
    std::vector<std::string> consoles = NamesIn(root, levelfile::kSpecials, levelfile::kSpecial);
    std::size_t console = 0;
    for (const std::string& character :
         NamesIn(root, levelfile::kFriendlies, levelfile::kFriendly)) {
        // The 1 stands for the ending still to be put back. A story of 3 steps lengthened to 8
        // starts here with 2 and stops at 7; the ending makes 8. Asked for 3 or fewer, it stops at
        // once, so a story is never shortened. Without consoles it also stops, which keeps the
        // remainder below from dividing by zero.
        if (static_cast<int>(longer.steps.size()) + 1 >= steps || consoles.empty()) {
            break;
        }
        if (taken.contains(character)) {
            continue;
        }
        quest::Step step;
        step.character = character;
        // The consoles are handed out in turn and start over when they run out: with 3 of them,
        // the fourth added step gets the first again.
        step.consolesActivated = {consoles[console++ % consoles.size()]};
        step.text = " Thank you. The station hums a little louder.";
        longer.steps.push_back(std::move(step));
    }
    longer.steps.push_back(std::move(ending));
    return longer;
}
