// Where a run that does not fit its line is cut.
#include "controls/markup/MarkupBreak.h"
#include "controls/markup/MarkupText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Every character 10 pixels wide.
int32_t Measure(std::string_view text) {
    return int32_t(Utf8CharCount(text)) * 10;
}

struct BreakCase {
    const char* run;
    int32_t width;
    bool atLineStart;
    const char* piece;
    const char* rest;
};

class MarkupBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(MarkupBreaking, CutsAtTheLastBreakThatFits) {
    std::string run = GetParam().run;
    const MarkupBreak cut = BreakToFit(run, GetParam().width, GetParam().atLineStart, Measure);
    EXPECT_EQ(cut.piece, GetParam().piece);
    EXPECT_EQ(cut.width, Measure(cut.piece));
    EXPECT_EQ(run, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkupBreaking,
    ::testing::Values(
        // Three words that do not fit: after the last space that fits.
        BreakCase{"one two three", 75, true, "one two", "three"},
        BreakCase{"one two three", 30, true, "one", "two three"},
        // The break character stays with the piece.
        BreakCase{"well-known fact", 60, true, "well-", "known fact"}, BreakCase{"a, b", 15, true, "a,", "b"},
        // A word wider than the line at its start is cut between characters.
        BreakCase{"abcdefgh", 35, true, "abc", "defgh"}, BreakCase{"abcdefgh", 5, true, "a", "bcdefgh"},
        // After other content it moves to the next line whole.
        BreakCase{"abcdefgh", 35, false, "", "abcdefgh"},
        // Whole characters: a cut never splits one.
        BreakCase{"\u4E2D\u6587\u5B57", 25, true, "\u4E2D\u6587", "\u5B57"},
        // A leading break character does not count.
        BreakCase{"-abc", 25, true, "-a", "bc"}, BreakCase{"abc  def", 40, true, "abc", "def"},
        BreakCase{"abc", -5, true, "a", "bc"}));

} // namespace
} // namespace qv
