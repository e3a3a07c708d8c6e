/*
 * Turns a story into XML and puts it into a level's text. StoryXml opens the sections in a fixed
 * order and hands one XmlLines to the helpers, which all append to the same string. XmlLines
 * writes whatever it is given, so each name and text from the story passes through Escaped first.
 * The depths are plain numbers: 1 for the story, 2 for its sections, 3 for their entries and 4 for
 * the parts of a step.
 */
#include "tools/levelgen/StoryWriter.h"

#include "tools/levelgen/XmlLines.h"
#include "world/LevelFormat.h"

namespace {

using namespace levelfile;

// A text or an attribute's value as XML writes it. Blanks, tabs and line ends
// stay as they are (the game keeps them); a carriage return, which a reader
// turns into a line end, is written as a character reference.
std::string Escaped(const std::string& text) {
    // One pass over the characters, so the ampersand of a replacement is never escaped a second
    // time. "R & D" grows from 5 characters to 9.
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            // Needed above all in attributes, whose values XmlLines puts between single quotes.
            case '\'':
                escaped += "&apos;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\r':
                escaped += "&#13;";
                break;
            // The bytes of a character outside ASCII come through here one by one, unchanged.
            default:
                escaped += c;
        }
    }
    return escaped;
}

void WriteRoles(XmlLines& xml, const quest::Roles& roles) {
    xml.Open(2, kRoles);
    // An empty role gets no line, and its attribute goes with it: without a healing item, the
    // healing number is not written either.
    auto role = [&](const char* tag, const std::string& item, XmlAttribute attribute = {}) {
        if (!item.empty()) {
            xml.Element(3, tag, Escaped(item), attribute);
        }
    };
    role(kStartingWeapon, roles.startingWeapon);
    const std::string heals = std::to_string(roles.healing);
    role(kHealingItem, roles.healingItem, {kHeals, heals});
    role(kGrenade, roles.grenade);
    role(kSwapWeapon, roles.swapWeapon);
    role(kHackingTool, roles.hackingTool);
    for (const quest::ConsoleLock& lock : roles.consoleLocks) {
        const std::string console = Escaped(lock.console);
        // The locked console is the attribute and the item it needs is the content. This skips the
        // lambda's check, so each lock gets its line even if a name is empty.
        xml.Element(3, kConsoleNeeds, Escaped(lock.itemNeeded), {kConsole, console});
    }
    role(kWakeRoom, roles.wakeRoom);
    xml.Close(2, kRoles);
}

void WriteStep(XmlLines& xml, const quest::Step& step) {
    // The attribute holds only a view of the text, so the escaped string must live until the tag
    // is written.
    const std::string character = Escaped(step.character);
    xml.Open(3, kStep, {kCharacter, character});
    for (const std::string& item : step.itemsTaken) {
        xml.Element(4, kTakes, Escaped(item));
    }
    for (const std::string& console : step.consolesActivated) {
        xml.Element(4, kActivated, Escaped(console));
    }
    if (!step.itemGiven.empty()) {
        xml.Element(4, kGives, Escaped(step.itemGiven));
    }
    xml.Element(4, kText, Escaped(step.text));
    // The tag has no content; being there is what marks the step as the last.
    if (step.endsGame) {
        xml.Empty(4, kEndsStory);
    }
    xml.Close(3, kStep);
}

void WriteFirstTalks(XmlLines& xml, const std::vector<quest::FirstTalk>& firstTalks) {
    xml.Open(2, kFirstTalks);
    for (const quest::FirstTalk& rule : firstTalks) {
        if (rule.effect == quest::FirstTalkEffect::kStrengthensWeapon) {
            const std::string bonus = std::to_string(rule.bonus);
            xml.Element(3, kStrengthens, Escaped(rule.character), {kBonus, bonus});
        } else {
            // Any effect other than kStrengthensWeapon ends up here, and its bonus is not written.
            // A new effect needs a branch of its own.
            xml.Element(3, kWields, Escaped(rule.character));
        }
    }
    xml.Close(2, kFirstTalks);
}

void WriteEnding(XmlLines& xml, const quest::Ending& ending) {
    xml.Open(2, kEnding);
    // An ending without a title or credits leaves that line out. One that is set but empty still
    // gets its element.
    if (ending.title) {
        xml.Element(3, kTitle, Escaped(*ending.title));
    }
    if (ending.credits) {
        xml.Element(3, kCredits, Escaped(*ending.credits));
    }
    xml.Close(2, kEnding);
}

}  // namespace

std::string StoryXml(const quest::Story& story) {
    std::string text;
    XmlLines xml(text);
    xml.Open(1, kStory);
    xml.Open(2, kOpening);
    for (const std::string& opening : story.opening) {
        xml.Element(3, kText, Escaped(opening));
    }
    xml.Close(2, kOpening);
    WriteRoles(xml, story.roles);
    xml.Open(2, kSteps);
    for (const quest::Step& step : story.steps) {
        WriteStep(xml, step);
    }
    xml.Close(2, kSteps);
    WriteFirstTalks(xml, story.firstTalks);
    WriteEnding(xml, story.ending);
    xml.Close(1, kStory);
    return text;
}

std::string WithStory(const std::string& level, const quest::Story& story) {
    // The search runs from the end, so the last closing tag counts. If 100 characters end with the
    // 8 of the tag and a line end, the story goes in after the first 91. Nothing looks for a story
    // already there, so a second call would add a second one.
    std::size_t end = level.rfind("</level>");
    if (end == std::string::npos) {
        return level;
    }
    return level.substr(0, end) + StoryXml(story) + level.substr(end);
}
