#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The edits (insertions, deletions, substitutions) that turn one text into
// the other, letter case counting.
std::size_t EditDistance(std::string_view from, std::string_view to);

// The name an author most likely meant, among the defined names of one kind
// (items, consoles, characters or rooms), for a name that matches none: one
// that differs only in letter case or blanks, or else by one or two
// letters. The work is bounded: the names are indexed once, at the first
// question, a name in other case or blanks is found through that index, and
// the letter-by-letter comparisons stop after a fixed number in all, so that
// a level of many unknown names still costs about its size.
class NameSuggester {
public:
    NameSuggester();

    // ": did you mean "X"?", or nothing when no defined name is close.
    // defined is a map keyed by name or a set of names; it is read at the
    // first question only, and its names must outlive the suggester.
    template <typename Names>
    std::string DidYouMean(std::string_view written, const Names& defined) {
        if (!indexed) {
            for (const auto& entry : defined) {
                Add(KeyOf(entry));
            }
            indexed = true;
        }
        return DidYouMean(written);
    }

private:
    // Each name, and it with its letters in lower case and its blanks left out.
    std::vector<std::pair<std::string_view, std::string>> names;
    std::unordered_map<std::string, std::string_view> folded;
    std::size_t comparisonsLeft;
    bool indexed = false;

    static std::string_view KeyOf(std::string_view name) { return name; }
    static std::string_view KeyOf(const std::string& name) { return name; }
    template <typename Pair>
    static std::string_view KeyOf(const Pair& entry) {
        return entry.first;
    }
    void Add(std::string_view name);
    std::string DidYouMean(std::string_view written);
};
