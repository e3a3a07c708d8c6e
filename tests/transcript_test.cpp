// Plays every transcript under tests/transcripts and compares the output byte for byte.
#include <gtest/gtest.h>

#include "tests/support/GameSession.h"
#include "tests/support/Transcript.h"

namespace {

class TranscriptTest : public testing::TestWithParam<std::string> {};

TEST_P(TranscriptTest, PlaysExactly) {
    Transcript transcript = ReadTranscript(SourcePath("tests/transcripts/" + GetParam()));
    EXPECT_EQ(PlayTranscriptFile(transcript), transcript.expectedOutput);
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    // Drops a four-character extension, then replaces what GoogleTest does not allow in a name:
    // "go-up.txt" gives "go_up". Names must stay unique after this.
    for (char c : info.param.substr(0, info.param.size() - 4)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Transcripts, TranscriptTest, testing::ValuesIn(AllTranscripts()),
                         TestName);
// Without this, GoogleTest reports a failure when a parameterized suite gets no values, as with an
// empty list of transcripts.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TranscriptTest);

}  // namespace
