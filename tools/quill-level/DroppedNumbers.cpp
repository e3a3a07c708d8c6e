/*
 * Looks for numbers without effect in the level's XML elements, where a missing or odd number can
 * still be seen as written. One pass gathers the weapons by name and reports those without damage,
 * using the story's first talks to tell which of them a character puts in the player's hands. The
 * other goes through the objects of each room. Both add to one list, which is not sorted by line.
 */
#include "tools/quill-level/DroppedNumbers.h"

#include <map>
#include <optional>
#include <string>

#include "world/Integer.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/Quest.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;
using namespace levelfile;

namespace {

// The item each character whose first talk puts the reward into the
// player's hands hands out, with that character, by the story of the level.
std::map<std::string, std::string> WieldedRewards(const XMLElement* level) {
    std::map<std::string, std::string> rewards;
    ForEachChildOfFirst(level, kFriendlies, kFriendly, [&](const XMLElement* character) {
        // A later character of the same name replaces the reward of an earlier one.
        rewards[TextOrEmpty(character->FirstChildElement(kName))] =
            TextOrEmpty(character->FirstChildElement(kReward));
    });
    std::map<std::string, std::string> wielded;
    for (const quest::FirstTalk& talk : quest::TheStory().firstTalks) {
        auto found = rewards.find(talk.character);
        if (talk.effect == quest::FirstTalkEffect::kWieldsReward && found != rewards.end()) {
            // Turns the map round, from character and reward to reward and character. If two
            // characters wield the same item, emplace keeps the one whose talk comes first in the
            // story.
            wielded.emplace(found->second, talk.character);
        }
    }
    return wielded;
}

void FindWeaponsWithoutDamage(const XMLElement* level, std::vector<LevelProblem>& problems) {
    // A later item of a name replaces an earlier one in the game.
    std::map<std::string, const XMLElement*> weapons;
    ForEachChildOfFirst(level, kPickables, kPickable, [&](const XMLElement* item) {
        std::string name = TextOrEmpty(item->FirstChildElement(kName));
        const char* type = item->Attribute(kType);
        if (type != nullptr && std::string_view(type) == kWeaponType) {
            weapons[name] = item;
        } else {
            // When a later item of the same name is no weapon, the earlier weapon must go too, or
            // it would be reported although it was replaced.
            weapons.erase(name);
        }
    });
    const std::map<std::string, std::string> wielded = WieldedRewards(level);
    for (const auto& [name, item] : weapons) {
        // Only a missing element counts here; a <damage> that is present is passed over whatever
        // its value.
        if (item->FirstChildElement(kDamage) != nullptr) {
            continue;
        }
        std::string message = "the weapon " + Quoted(name) + " has no " + Tag(kDamage) +
                              ": a shot with it does no damage";
        auto found = wielded.find(name);
        // Points into the map, which outlives the loop; null means that no first talk wields this
        // weapon.
        const std::string* wielder = found == wielded.end() ? nullptr : &found->second;
        if (wielder != nullptr) {
            message +=
                ", and the first talk to " + Quoted(*wielder) + " puts it in the player's hands";
        }
        LevelProblem problem = ProblemAt(item, std::move(message));
        // Makes the check end with 1 even when it is not strict; a weapon that nobody wields stays
        // a warning.
        problem.fails = wielder != nullptr;
        problems.push_back(std::move(problem));
    }
}

void FindCountsOtherThanOne(const XMLElement* level, std::vector<LevelProblem>& problems) {
    ForEachChildOfFirst(level, kRooms, kRoom, [&](const XMLElement* room) {
        ForEachChildOfFirst(room, kPickables, kObject, [&](const XMLElement* object) {
            const char* name = object->Attribute(kName);
            std::optional<std::int32_t> count = ParseInteger(TextOrEmpty(object));
            // A text that gives no integer is passed over, as is an object without a name. Of the
            // rest only 1 is left unsaid, so 0, 3 and -2 are all reported.
            if (name == nullptr || !count || *count == 1) {
                return;
            }
            LevelProblem problem = ProblemAt(
                object, "the count of item " + Quoted(name) + " in room " +
                            Quoted(AttributeText(room, kName)) + " is " + std::to_string(*count) +
                            ", but the game puts the item there once, whatever the count: write 1");
            problem.aboutText = true;
            problems.push_back(std::move(problem));
        });
    });
}

}  // namespace

std::vector<LevelProblem> FindDroppedNumbers(const XMLElement* level) {
    std::vector<LevelProblem> problems;
    FindWeaponsWithoutDamage(level, problems);
    FindCountsOtherThanOne(level, problems);
    return problems;
}
