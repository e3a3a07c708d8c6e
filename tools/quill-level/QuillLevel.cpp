/*
 * Reads the tool's command line and hands its one file to RunCheck, RunWalkthrough or RunMap,
 * whose exit status it returns unchanged. Arguments after the command are first split into options
 * and files, in whatever order they come. Each command is then matched with the options it allows,
 * and a line that matches none ends in the usage text and status 2.
 */
#include "tools/quill-level/QuillLevel.h"

#include <algorithm>

namespace {

constexpr const char* kUsage =
    "usage: quill-level check [--strict] FILE\n"
    "       quill-level check --walkthrough [--verbose] [--strict] FILE\n"
    "       quill-level map FILE [--full]\n";

int Usage(std::ostream& err) {
    err << kUsage;
    return 2;
}

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

}  // namespace

int RunQuillLevel(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        return Usage(err);
    }
    if (arguments.size() == 1 && AsksForHelp(arguments.front())) {
        out << kUsage;
        return 0;
    }
    const std::string& command = arguments.front();
    std::vector<std::string> files;
    std::vector<std::string> options;
    // Only two dashes make an option, so "-h" after a command counts as a file name.
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument) {
        (argument->starts_with("--") ? options : files).push_back(*argument);
    }
    auto has = [&](const char* option) { return std::ranges::count(options, option) > 0; };
    auto onlyOptions = [&](std::initializer_list<const char*> allowed) {
        return std::ranges::all_of(options, [&](const std::string& option) {
            return std::ranges::any_of(allowed, [&](const char* one) { return option == one; });
        });
    };
    if (files.size() != 1) {
        return Usage(err);
    }
    if (command == "check" && onlyOptions({"--walkthrough", "--verbose", "--strict"})) {
        if (has("--walkthrough")) {
            // The game's output goes to err, which keeps out to the moves alone.
            return RunWalkthrough(files.front(), out, err, has("--verbose") ? &err : nullptr, 0,
                                  has("--strict"));
        }
        // Without a walkthrough there is no game to show, so --verbose falls through to the usage
        // error.
        if (!has("--verbose")) {
            return RunCheck(files.front(), err, has("--strict"));
        }
    }
    if (command == "map" && onlyOptions({"--full"})) {
        return RunMap(files.front(), has("--full"), out, err);
    }
    return Usage(err);
}
