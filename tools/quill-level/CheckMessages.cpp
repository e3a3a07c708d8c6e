/*
 * Holds the table of message forms with their severities, the words for a severity, and the
 * matcher that tells whether a printed message is an instance of a form. A form is literal text
 * with "…" for each part that varies, and the matcher cuts it at those marks and looks for the
 * pieces in order. The table is constant and lives as long as the program, so the span and the
 * views handed out stay valid.
 */
#include "tools/quill-level/CheckMessages.h"

#include <vector>

namespace {

using enum Severity;

// A form does not identify a row by itself: the one for a missing name stands here both as an
// error and as a warning, so a lookup must compare the severity too. Forms also overlap, as "… is
// empty" matches "the file is empty" as well. A "…" at the very end covers an addition that may be
// absent.
constexpr CheckMessage kMessages[] = {
    // The file.
    {kRefused, "cannot read the level file"},
    {kRefused, "the file is empty"},
    {kRefused, "the file is larger than 512 MiB, the most a level may be"},
    {kRefused, "<…> has more than 256 attributes"},
    {kRefused, "not well-formed XML…"},
    {kRefused, "</…> does not close <…> opened at line …"},
    {kRefused, "the file is written in …, and the game reads only UTF-8: save it as UTF-8"},
    {kRefused,
     "the XML declaration says the file is written in …, and the game reads only UTF-8: save it "
     "as UTF-8"},
    {kRefused,
     "the XML declaration says the file is written in …, but it is written in UTF-8, the one "
     "encoding the game reads: change the declaration to UTF-8 or remove it"},
    {kRefused, "the file has no <level> element"},
    {kRefused, "the root element is <…>, not <level>"},
    // Elements, attributes and texts.
    {kRefused, "… needs a non-empty … attribute"},
    {kRefused, "… is empty"},
    {kRefused, "… holds only white space"},
    {kRefused, "… has no <…>"},
    {kRefused, "… must be a whole number from -2147483648 to 2147483647, not \"…\""},
    {kRefused, "locked … has no <keycard> to open it"},
    {kRefused, "the key card \"…\" of locked … is no item of the level…"},
    {kRefused, "… holds the item \"…\", which the level's <pickables> do not define…"},
    {kRefused, "… has the console \"…\", which the level's <specials> do not define…"},
    {kRefused, "… has the character \"…\", whom the level's <friendlies> do not define…"},
    {kRefused, "the robot kind \"…\" in … is none of Android, Dreadbot, Ingenoid and Mortroid"},
    {kRefused, "… asks for …; at most 1000 robots are allowed in one room"},
    // What the game's rules need.
    {kRefused, "no room has <startRoom/>: the player has nowhere to start"},
    {kRefused, "there is no item \"Pulse Rifle\" of type \"weapon\": the player starts with it"},
    {kRefused, "the item \"…\" must be of type \"weapon\", not \"…\""},
    {kRefused, "the reward \"…\" of character \"…\" must be of type \"weapon\", not \"…\""},
    // The start-up check's warnings.
    {kWarning, "… is \"…\", which the game counts as …"},
    {kWarning, "… \"…\" has a control character in its name"},
    {kWarning,
     "the name of … \"…\" … with a blank: the game keeps it as part of the name, which every use "
     "must then have too; remove the blank"},
    // Sections the game leaves out.
    {kError,
     "<…> is given more than once…: the game reads only the first, at line …, and leaves this "
     "one out; move … into the first <…> and remove this one"},
    // The story.
    {kError, "the ending cannot be reached: …"},
    {kError, "the step of … can never be done: …"},
    {kError, "no … \"…\": …"},
    {kWarning, "no … \"…\": …"},
    {kWarning,
     "character \"…\" hands out \"…\" as a reward at the first talk, but the step of … gives it: "
     "that step can be skipped"},
    {kWarning,
     "the item \"…\" lies in the room \"…\", but the step of … gives it: that step can be skipped"},
    // Numbers the game drops.
    {kError,
     "the weapon \"…\" has no <damage>: a shot with it does no damage, and the first talk to \"…\" "
     "puts it in the player's hands"},
    {kWarning, "the weapon \"…\" has no <damage>: a shot with it does no damage"},
    {kWarning,
     "the count of item \"…\" in room \"…\" is …, but the game puts the item there once, whatever "
     "the count: write 1"},
    {kWarning,
     "<damage> of item \"…\" is …: each hit with it heals the robot by … instead of "
     "wounding it"},
    // Rooms and ways.
    {kWarning, "the room \"…\" cannot be reached from the start room \"…\""},
    {kWarning, "the room \"…\" can never be entered: it is locked, and …"},
    {kWarning, "the way … from \"…\" to \"…\" has no way back"},
    {kWarning, "the way … from \"…\" leads to \"…\", which is no room of the level…"},
    {kWarning,
     "the way … from \"…\" leads back into \"…\": Go … shows the room again as if the player had "
     "moved"},
    {kWarning,
     "the way \"…\" from room \"…\" has a direction that players are never told of: they are "
     "told to type North, South, East, West, Up or Down"},
    {kWarning, "the room \"…\" is defined …, at lines …: the game keeps the one at line …"},
    {kWarning,
     "… rooms are marked <startRoom/>, at lines …: the player starts in \"…\", the last "
     "of them"},
    {kWarning,
     "<locked> of room \"…\" is \"…\", which leaves the room open: only \"Yes\" locks a room, and "
     "\"No\" leaves it open"},
    // Traps.
    {kWarning,
     "the start room \"…\" holds a hostile \"…\": the fight begins before the player's first "
     "command, and a knock-out wakes the player in this room, in the same fight"},
    {kWarning,
     "the character \"…\" stands in … rooms, at lines …: it is one character, who hands out the "
     "reward once and does its step once; keep it in one room"},
    // Things defined and never met.
    {kWarning,
     "the item \"…\" of type \"…\" is left out of the game: the types are weapon, firstAid, "
     "electronic and special"},
    {kWarning, "the item \"…\" is never in the game: no room holds it and no one hands it out"},
    {kWarning, "the character \"…\" stands in no room"},
    {kWarning, "the console \"…\" stands in no room"},
    {kWarning, "the reward \"…\" of \"…\" is no item of the level…"},
    {kWarning, "in the room \"…\", the … \"…\" hides the … \"…\""},
    // How texts and names are written.
    {kWarning, "<…> is not read by the game…"},
    {kWarning, "<…> in <…> is not read by the game…"},
    {kWarning, "the attribute … of <…> is not read by the game…"},
    {kWarning, "the text of <…> holds … at line …, which the game does not read: it shows …"},
    {kWarning,
     "the text of <…> is written over several indented lines: the game prints its line breaks "
     "and indentation as written; write it on one line"},
    {kWarning,
     "the text of <…> holds the control character …: only line feeds and tabs belong in a "
     "level's texts"},
    {kWarning,
     "the attribute … of <…> holds the control character …: only line feeds and tabs belong in a "
     "level's texts"},
    {kWarning,
     "a bare \"&\": the game shows it as it is, but other XML tools refuse the file; write "
     "\"&amp;\""},
    {kWarning,
     "a bare \"<\" in an attribute: the game reads it as it is, but other XML tools refuse the "
     "file; write \"&lt;\""},
    {kWarning,
     "the byte … is not UTF-8: the game shows it as it is, but other XML tools refuse the file; "
     "save it as UTF-8"},
    // The walkthrough.
    {kError, "the autopilot cannot win: …"},
    {kNote, "the autopilot gave up: …"},
    {kNote, "the autopilot won without the step of …: the level lets a player skip it"},
};

// One character to the reader but three bytes in UTF-8, so the splitting below steps over it by
// its size and not by one.
constexpr std::string_view kAnything = "…";

}  // namespace

std::span<const CheckMessage> CheckMessages() {
    // The span takes its length from the array, so a new row needs no count changed.
    return kMessages;
}

std::string_view SeverityWord(Severity severity) {
    // Without a default case, compilers can warn when a new severity is given no word here.
    switch (severity) {
        case kRefused:
            return "refused";
        case kError:
            return "error";
        case kWarning:
            return "warning";
        case kNote:
            return "note";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::string_view PrintedSeverity(Severity severity) {
    // Both kinds of error print the same word, so a printed line alone does not tell a refusal
    // from an error that only the tool finds. Compare printed output with this word, not with
    // SeverityWord.
    return severity == kRefused ? "error" : SeverityWord(severity);
}

// The pieces between the "…" must come in order, the first at the start and
// the last at the end; each piece is taken at its first place that leaves
// the rest a chance, which for the few pieces of a form is enough.
bool MatchesForm(std::string_view message, std::string_view form) {
    // A form with n marks gives n + 1 pieces, some of them possibly empty: "… is empty" gives ""
    // and " is empty". Empty pieces are kept, because the first and the last are treated apart
    // from the others.
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0;;) {
        std::size_t next = form.find(kAnything, at);
        // After the last mark the length is npos, which takes all that is left of the form.
        pieces.push_back(form.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) {
            break;
        }
        at = next + kAnything.size();
    }
    // With no mark the one piece would be both first and last, and the size test below would ask
    // for twice its length: "the file is empty" has 17 bytes and would need 34. Such a form must
    // equal the message.
    if (pieces.size() == 1) {
        return message == form;
    }
    // The size test keeps the first and last pieces from sharing bytes. For the form "ab…ba", the
    // message "aba" starts and ends rightly, but its 3 bytes are fewer than the 4 needed.
    if (!message.starts_with(pieces.front()) || !message.ends_with(pieces.back()) ||
        message.size() < pieces.front().size() + pieces.back().size()) {
        return false;
    }
    std::size_t at = pieces.front().size();
    // The bytes from here on are kept for the last piece, so no middle piece may reach into them.
    std::size_t end = message.size() - pieces.back().size();
    // Runs over the middle pieces only; a form with a single mark has none and has already
    // matched.
    for (std::size_t piece = 1; piece + 1 < pieces.size(); ++piece) {
        // The view is cut at its end and not at its start, so the place found counts from the
        // start of the message, as "at" does.
        std::size_t found = message.substr(0, end).find(pieces[piece], at);
        if (found == std::string_view::npos) {
            return false;
        }
        // The next piece may begin right here, which lets a "…" stand for nothing. With the form
        // "<…> in <…> is not read by the game…" and the message "<b> in <a> is not read by the
        // game", "at" starts at 1, "> in <" is found at 2 and moves it to 8, and the next piece is
        // found at 9 and ends at 34, the message's size.
        at = found + pieces[piece].size();
    }
    return true;
}
