/*
 * Warns of a defined name with a space at either end, first placing the problem at the element
 * that holds the name and then moving it to the name itself.
 */
#include "world/NameWarnings.h"

#include <tinyxml2.h>

#include <string>

#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"

void WarnOfBlankEnds(const tinyxml2::XMLElement* holder, const char* kind, std::string_view name,
                     std::vector<LevelProblem>& warnings) {
    // An empty name must leave here, since front() and back() of an empty view are undefined.
    if (holder == nullptr || name.empty()) {
        return;
    }
    // Other white space is a control character, warned of as such.
    bool begins = name.front() == ' ';
    // A name that is one single blank sets both flags and is reported as "begins and ends".
    bool ends = name.back() == ' ';
    if (!begins && !ends) {
        return;
    }
    const char* where = begins && ends ? "begins and ends" : begins ? "begins" : "ends";
    LevelProblem problem = ProblemAt(
        holder, std::string("the name of ") + kind + " " + Quoted(name) + " " + where +
                    " with a blank: the game keeps it as part of the name, which every use "
                    "must then have too; remove the blank");
    // A holder that is itself the name element has the name as its text, which null stands for.
    bool isNameElement = std::string_view(holder->Name()) == levelfile::kName;
    NameProblemAt(problem, isNameElement ? nullptr : levelfile::kName);
    warnings.push_back(std::move(problem));
}

void NameProblemAt(LevelProblem& problem, const char* attribute) {
    if (attribute == nullptr) {
        problem.aboutText = true;
    } else {
        problem.attribute = attribute;
    }
}
