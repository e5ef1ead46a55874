#include "controls/AutoCompleteMatcher.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Letters after a Chinese character are letters too (the last byte of 马 in
// UTF-8 would be a lead byte of code page 936).
TEST(AutoCompleteMatcher, TypedTextIsUpperCasedWithoutTouchingOtherCharacters) {
    struct Case {
        std::string text, upper;
    } cases[] = {
        {"ld", "LD"}, {"Mov_k1", "MOV_K1"}, {"马ab", "马AB"}, {"a马", "A马"}, {"ｌｄ", "ｌｄ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCaseSingleBytes(c.text), c.upper) << c.text;
}

TEST(AutoCompleteMatcher, CollectsCandidatesThatBeginWithTheText) {
    AutoCompleteMatcher matcher;
    matcher.candidates = {"LD", "LDI", "LDP", "OUT", "AND", "LDF", "ld"};
    struct Case {
        const char* prefix;
        bool firstOnly;
        Strings matches;
    } cases[] = {
        {"LD", false, {"LD", "LDI", "LDP", "LDF"}},
        {"LD", true, {"LD"}},
        {"LDI", false, {"LDI"}},
        {"ld", false, {"ld"}}, // compared with case: the caller upper-cases first
        {"  LDP", false, {"LDP"}},
        {"\t LD", true, {"LD"}},
        {"LDX", false, {}},
        {"LDIX", false, {}}, // longer than every candidate
        {"   ", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Strings matches = {"stale"};
        EXPECT_EQ(matcher.CollectMatches(c.prefix, matches, c.firstOnly), c.matches.size()) << c.prefix;
        EXPECT_EQ(matches, c.matches) << "'" << c.prefix << "'";
    }
}

TEST(AutoCompleteMatcher, SkipsCompletionWhenCharactersWereRemoved) {
    struct Case {
        const char* previous;
        const char* text;
        bool skip;
    } cases[] = {
        {"LDI", "LD", true},   // backspace
        {"LDI", "LDI", true},  // unchanged
        {"LD", "LDI", false},  // a letter added
        {"LDI", "LDP", false}, // a letter replaced
        {"", "L", false},      // first letter
        {"l", "L", true},      // backspace over the completion of lower-case typing
        {"ldi", "LD", true},
    };
    for (const Case& c : cases) {
        AutoCompleteMatcher matcher;
        matcher.SetPreviousText(c.previous);
        EXPECT_EQ(matcher.SkipCompletion(c.text), c.skip) << c.previous << " -> " << c.text;
    }
}

// An owner can narrow the candidates by overriding the walk.
class EveryOtherCandidate : public AutoCompleteMatcher {
public:
    void FirstCandidate() override {
        AutoCompleteMatcher::FirstCandidate();
        m_skip = false;
    }
    bool NextCandidate(std::string& candidate) override {
        while (AutoCompleteMatcher::NextCandidate(candidate)) {
            m_skip = !m_skip;
            if (m_skip) return true;
        }
        return false;
    }

private:
    bool m_skip = false;
};

TEST(AutoCompleteMatcher, MatchingRunsThroughTheOverridableWalk) {
    EveryOtherCandidate matcher;
    matcher.candidates = {"LD", "LDI", "LDP", "LDF"};
    Strings matches;
    EXPECT_EQ(matcher.CollectMatches("LD", matches, false), 2u);
    EXPECT_EQ(matches, (Strings{"LD", "LDP"}));
    EXPECT_EQ(matcher.CollectMatches("LD", matches, false), 2u) << "a new walk starts from the first";
}

} // namespace
} // namespace qv
