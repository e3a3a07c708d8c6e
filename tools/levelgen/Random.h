#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// splitmix64's mixing of one number into another that looks random.
inline std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// splitmix64: the same numbers from the same seed on every platform, which the
// standard distributions do not promise.
class Random {
public:
    explicit Random(unsigned seed) : state(0x9E3779B97F4A7C15ull * (std::uint64_t{seed} + 1)) {}

    std::uint64_t Next() { return Mix(state += 0x9E3779B97F4A7C15ull); }
    // Moves on as that many numbers would: the sequence can start anywhere.
    void Skip(std::uint64_t count) { state += 0x9E3779B97F4A7C15ull * count; }
    // A number in [0, bound).
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    template <typename Text, std::size_t size>
    const Text& Pick(const Text (&choices)[size]) {
        return choices[Below(size)];
    }
    // Two different choices, joined. (One call: the operands of + may be
    // evaluated in any order, which would make the text depend on the compiler.)
    template <std::size_t size>
    std::string PickTwo(const char* const (&choices)[size], const char* between) {
        std::size_t first = Below(size);
        std::size_t second = (first + 1 + Below(size - 1)) % size;
        return std::string(choices[first]) + between + choices[second];
    }

private:
    std::uint64_t state;
};
