/*
 * Gives tests assertion results that carry the text sought and, below 20000 bytes, the game's
 * output, where a plain bool would only say false. Repeat builds long strings.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

// Checks of a game's whole output. Huge outputs are not printed on failure.

inline testing::AssertionResult Holds(const std::string& output, const std::string& text) {
    if (output.find(text) != std::string::npos) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    // Cut to 300 characters, as the text sought may itself be long.
    failure << "the output lacks \"" << text.substr(0, 300) << "\"";
    if (output.size() < 20000) {
        failure << "\nthe output:\n" << output;
    }
    return failure;
}

inline testing::AssertionResult EndsWith(const std::string& output, const std::string& text) {
    if (output.ends_with(text)) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the output does not end with \"" << text << "\"";
    if (output.size() < 20000) {
        failure << "\nthe output:\n" << output;
    }
    return failure;
}

// The text repeated that many times.
inline std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    // The count must not be negative: it is converted to an unsigned size here. "ab" three times
    // reserves 6 bytes.
    repeated.reserve(text.size() * times);
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}
