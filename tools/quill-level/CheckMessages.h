#pragma once

#include <span>
#include <string_view>

// Every message the level check, the game's start-up check and the
// walkthrough print about a level, as LEVELS.md and quill-level(1) list
// them: "…" stands for the part that changes (a name, a line, a reason).
// A test holds the docs to this table, and the checker's output on the
// fixture levels to it.
enum class Severity {
    kRefused,  // an error that makes the game refuse the level
    kError,    // an error that only the level tool finds: no player can win
    kWarning,
    kNote,
};

struct CheckMessage {
    Severity severity;
    std::string_view form;
};

std::span<const CheckMessage> CheckMessages();

// How the docs name a severity: "refused", "error", "warning" or "note".
std::string_view SeverityWord(Severity severity);
// How a diagnostic line prints it: "error" for both kinds of error.
std::string_view PrintedSeverity(Severity severity);

// Whether the message is an instance of the form, each "…" standing for
// any text, possibly none.
bool MatchesForm(std::string_view message, std::string_view form);
