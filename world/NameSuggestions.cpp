#include "world/NameSuggestions.h"

#include <algorithm>
#include <optional>

#include "world/Integer.h"
#include "world/LevelDiagnostics.h"

namespace {

// Letter comparisons across all the questions one suggester answers.
constexpr std::size_t kMostComparisons = 200'000;
// Farther than this, a name is another name, not a slip of the keyboard.
constexpr std::size_t kMostEdits = 2;
constexpr std::size_t kLettersPerEdit = 4;
// A name this long is pasted, not typed: no slip of the keyboard is looked for.
constexpr std::size_t kLongestSlip = 200;

std::string Folded(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (char c : name) {
        if (!IsSpace(c)) {
            folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return folded;
}

std::size_t LengthGap(std::size_t a, std::size_t b) {
    return a > b ? a - b : b - a;
}

// The edits between the two when they are at most kMostEdits: only the band
// of the table within kMostEdits of its diagonal is filled.
std::optional<std::size_t> FewEdits(std::string_view from, std::string_view to) {
    if (LengthGap(from.size(), to.size()) > kMostEdits) {
        return std::nullopt;
    }
    constexpr std::size_t kFar = kMostEdits + 1;
    const std::size_t width = to.size();
    std::vector<std::size_t> previous(width + 1, kFar);
    std::vector<std::size_t> current(width + 1, kFar);
    for (std::size_t j = 0; j <= std::min(width, kMostEdits); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t low = i > kMostEdits ? i - kMostEdits : 0;
        std::size_t high = std::min(width, i + kMostEdits);
        if (low > 0) {
            current[low - 1] = kFar;
        }
        std::size_t best = kFar;
        for (std::size_t j = low; j <= high; ++j) {
            if (j == 0) {
                current[0] = i;
            } else {
                std::size_t change = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
                current[j] = std::min({previous[j] + 1, current[j - 1] + 1, change, kFar});
            }
            best = std::min(best, current[j]);
        }
        if (best > kMostEdits) {
            return std::nullopt;
        }
        std::swap(previous, current);
    }
    return previous[width] <= kMostEdits ? std::optional(previous[width]) : std::nullopt;
}

}  // namespace

std::size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t at = 0; at < row.size(); ++at) {
        row[at] = at;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            std::size_t above = row[j];
            std::size_t change = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[to.size()];
}

NameSuggester::NameSuggester() : comparisonsLeft(kMostComparisons) {}

void NameSuggester::Add(std::string_view name) {
    std::string key = Folded(name);
    names.push_back({name, key});
    auto [place, added] = folded.emplace(std::move(key), name);
    if (!added && name < place->second) {
        place->second = name;
    }
}

std::string NameSuggester::DidYouMean(std::string_view written) {
    const std::string key = Folded(written);
    if (auto same = folded.find(key); same != folded.end() && same->second != written) {
        return ": did you mean " + Quoted(same->second) + "?";
    }
    if (key.size() > kLongestSlip) {
        return "";
    }
    std::optional<std::size_t> best;
    std::string_view meant;
    for (const auto& [name, other] : names) {
        if (comparisonsLeft == 0) {
            break;
        }
        --comparisonsLeft;
        std::optional<std::size_t> edits = FewEdits(key, other);
        // A short name is close to too many others to be a slip: one edit
        // needs four letters, two need eight.
        if (!edits || key.size() < kLettersPerEdit * *edits) {
            continue;
        }
        if (!best || *edits < *best || (*edits == *best && name < meant)) {
            best = edits;
            meant = name;
        }
    }
    return best ? ": did you mean " + Quoted(meant) + "?" : "";
}
