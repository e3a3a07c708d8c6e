#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A table from names to values in one array, sorted by name byte-wise, so
// that a walk over it meets the names in the order the game lists them and a
// name is found by binary search. A record that a station holds for each of
// its many rooms costs a vector (24 bytes) instead of an ordered map's header
// (48) and a node per entry.
//
// A loader appends entries as it meets them and seals the table once: a later
// entry of a name then replaces an earlier one, as in a map. Entered one by
// one (Set, operator[]), the table stays sorted at every step.
//
// Name is std::string_view (whoever fills the table keeps the texts alive as
// long as the table) or std::string (the table holds its own names).
template <typename Name, typename Value>
class SortedTable {
public:
    using Entry = std::pair<Name, Value>;
    using value_type = Entry;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void reserve(std::size_t count) { entries.reserve(count); }

    const_iterator find(std::string_view name) const {
        auto found = LowerBound(name);
        return found != entries.end() && found->first == name ? found : entries.end();
    }
    iterator find(std::string_view name) {
        auto found = LowerBound(name);
        return found != entries.end() && found->first == name ? found : entries.end();
    }
    bool contains(std::string_view name) const { return find(name) != entries.end(); }
    std::size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }
    const Value& at(std::string_view name) const {
        auto found = find(name);
        if (found == entries.end()) {
            throw std::out_of_range("no entry of that name");
        }
        return found->second;
    }
    // The first entry after the name.
    const_iterator upper_bound(std::string_view name) const {
        return std::upper_bound(
            entries.begin(), entries.end(), name,
            [](std::string_view key, const Entry& entry) { return key < entry.first; });
    }

    // The value of the name, entered with a value-initialized one when missing.
    Value& operator[](std::string_view name) {
        auto found = LowerBound(name);
        if (found == entries.end() || found->first != name) {
            found = entries.insert(found, Entry(Name(name), Value()));
        }
        return found->second;
    }
    // Enters the name, or replaces its value.
    void Set(std::string_view name, Value value) { (*this)[name] = std::move(value); }
    iterator erase(const_iterator entry) { return entries.erase(entry); }

    // Appends an entry out of order; Seal puts the table in order again.
    void Append(std::string_view name, Value value) {
        entries.emplace_back(Name(name), std::move(value));
    }
    // Sorts what was appended; of the entries of one name, the last appended stays.
    void Seal() {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.first < b.first; });
        auto kept = entries.begin();
        for (auto at = entries.begin(); at != entries.end(); ++at) {
            auto next = at + 1;
            if (next != entries.end() && next->first == at->first) {
                continue;
            }
            if (kept != at) {
                *kept = std::move(*at);
            }
            ++kept;
        }
        entries.erase(kept, entries.end());
        if (entries.capacity() > entries.size() + entries.size() / 4) {
            entries.shrink_to_fit();
        }
    }

    friend bool operator==(const SortedTable& a, const SortedTable& b) {
        return a.entries == b.entries;
    }
    // The same names and values as the map, in the same order.
    template <typename MapValue>
    friend bool operator==(const SortedTable& a, const std::map<std::string, MapValue>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Entry& one, const auto& other) {
                              return one.first == other.first && one.second == other.second;
                          });
    }

private:
    std::vector<Entry> entries;

    const_iterator LowerBound(std::string_view name) const {
        return std::lower_bound(
            entries.begin(), entries.end(), name,
            [](const Entry& entry, std::string_view key) { return entry.first < key; });
    }
    iterator LowerBound(std::string_view name) {
        return std::lower_bound(
            entries.begin(), entries.end(), name,
            [](const Entry& entry, std::string_view key) { return entry.first < key; });
    }
};

// Names that live elsewhere (the level's texts, kept by the World).
template <typename Value>
using NameTable = SortedTable<std::string_view, Value>;
// Names the table holds itself.
template <typename Value>
using NamedValues = SortedTable<std::string, Value>;
