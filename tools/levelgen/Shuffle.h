#pragma once

#include <cstdint>

#include "tools/levelgen/Random.h"

// A shuffle of [0, size) that keeps nothing per place, so that its memory does
// not grow with the size: a four-round Feistel network over the smallest
// power of four not below size, walked along its cycles until it lands in
// range. Both ways are computed on demand: what stands at a place of the
// order (At), and at which place a thing stands (PlaceOf). Every thing has
// one place and every place one thing, so things given different places are
// different by construction.
class Shuffle {
public:
    Shuffle(std::uint64_t sizeGiven, Random keys) : size(sizeGiven) {
        while ((std::uint64_t{1} << (2 * halfBits)) < size) {
            ++halfBits;
        }
        halfMask = (std::uint64_t{1} << halfBits) - 1;
        for (std::uint64_t& key : roundKeys) {
            key = keys.Next();
        }
    }

    // place < size.
    std::uint64_t At(std::uint64_t place) const {
        std::uint64_t thing = Forward(place);
        while (thing >= size) {
            thing = Forward(thing);
        }
        return thing;
    }
    // thing < size.
    std::uint64_t PlaceOf(std::uint64_t thing) const {
        std::uint64_t place = Backward(thing);
        while (place >= size) {
            place = Backward(place);
        }
        return place;
    }

private:
    static constexpr int kRounds = 4;
    std::uint64_t size;
    int halfBits = 1;
    std::uint64_t halfMask = 0;
    std::uint64_t roundKeys[kRounds] = {};

    std::uint64_t Scramble(int round, std::uint64_t half) const {
        return Mix(roundKeys[round] + half) & halfMask;
    }
    std::uint64_t Forward(std::uint64_t value) const {
        std::uint64_t left = value >> halfBits;
        std::uint64_t right = value & halfMask;
        for (int round = 0; round < kRounds; ++round) {
            std::uint64_t next = left ^ Scramble(round, right);
            left = right;
            right = next;
        }
        return left << halfBits | right;
    }
    std::uint64_t Backward(std::uint64_t value) const {
        std::uint64_t left = value >> halfBits;
        std::uint64_t right = value & halfMask;
        for (int round = kRounds - 1; round >= 0; --round) {
            std::uint64_t previous = right ^ Scramble(round, left);
            right = left;
            left = previous;
        }
        return left << halfBits | right;
    }
};
