#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "world/LevelCheck.h"

namespace tinyxml2 {
class XMLDocument;
}

// quill-level, the level author's tool. Standard output gets only what a
// command makes (the moves of a walkthrough, the map, the usage asked for
// with --help); errors, warnings, notes and verdicts go to standard error.
// Each subcommand returns the exit status: 0 when all is well, 1 when the level has errors (or the
// autopilot cannot win), 2 when the command line is wrong, 3 when the autopilot gave up without
// finding a fault of the level.
int RunQuillLevel(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// quill-level check [--strict] FILE: every error of the game's start-up
// check; or else, by line, the errors no player gets past and the warnings,
// each as "FILE:LINE: error|warning: ...", written to err. 1 when there is an
// error, or (strict) anything at all.
int RunCheck(const std::string& path, std::ostream& err, bool strict = false);

// Prints, by line, what check says of a level the game accepts (its start-up
// check's warnings given); check's exit status for them.
int ReportMistakes(const std::string& path, const tinyxml2::XMLDocument& document,
                   std::vector<LevelProblem> warnings, std::ostream& err, bool strict);

// Prints the sections given more than once (a second <rooms>, a second
// <waypoint> in a room), which the game leaves out; whether there was one.
// Nothing else is said of such a level: what the game leaves out would bring
// a warning for each thing missing.
bool ReportRepeatedSections(const std::string& path, const tinyxml2::XMLDocument& document,
                            std::ostream& err);

// Prints the errors that make the game refuse the level, then, by line, the
// start-up check's warnings (a blank at the end of a defined name, which may
// be why a use of it matches nothing) and the names in it that the game does
// not read (a misspelt <locked> is "no <locked>"); check's exit status for
// them.
int ReportRefusal(const std::string& path, const tinyxml2::XMLDocument& document,
                  const std::vector<LevelProblem>& errors, std::ostream& err,
                  std::vector<LevelProblem> warnings = {});

// quill-level check --walkthrough FILE: check's errors and warnings first, on
// err (failing as check fails); then the commands that win the level, one a
// line, on out; or, on err, why the autopilot cannot win (status 1) or why it
// gave up (status 3). Notes about the win go to err as well. gameOutput, when
// given, receives the game as it is played (--verbose). maxCommands bounds
// the commands the autopilot types (0: the station's own budget).
int RunWalkthrough(const std::string& path, std::ostream& out, std::ostream& err,
                   std::ostream* gameOutput, int maxCommands = 0, bool strict = false);

// quill-level map FILE [--full]: the station as a Graphviz graph.
int RunMap(const std::string& path, bool full, std::ostream& out, std::ostream& err);
