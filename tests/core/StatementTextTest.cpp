/*
 * Runs the text helpers for statements on inputs with known results: splitting a statement into
 * operands, stepping to the next device, finding a place in a sorted list, checking labels and
 * tidying a line for the parser. Some helpers return their result and others fill a variable of
 * the caller, which is given old content first to show whether it is kept or replaced.
 */
#include "core/statement/StatementText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Tokens = std::vector<std::string>;

TEST(StatementText, ParseOperandList) {
    struct Case {
        const char* statement;
        Tokens tokens;
    } cases[] = {
        {"DMOV K4M0Z2 D100", {"DMOV", "K4", "M0", "Z2", "D100"}},
        {"MOV H1FV2 D0", {"MOV", "H1F", "V2", "D0"}},
        {"MOV H1FZ2 D0", {"MOV", "H1F", "Z2", "D0"}},
        {"OUT T0 K-5", {"OUT", "T0", "K-5"}},
        {"MOV K-5V1 D0", {"MOV", "K-5", "V1", "D0"}},
        {"MOV K-5VX D0", {"MOV", "K-5", "D0"}},
        {"MOV K-5X D0", {"MOV", "K-5", "D0"}},
        {"  ld   x0  ", {"LD", "X0"}},
        {"MOV D1V D0", {"MOV", "D1", "D0"}},
        {"MOV D1VZ D0", {"MOV", "D1", "V", "D0"}},
        {"DEMOV E1.5 D0", {"DEMOV", "E1.5", "D0"}},
        {"CJ P10", {"CJ", "P10"}},
        {"LD<> D0 K1", {"LD<>", "D0", "K1"}},
        {"A1 B2 IA1 L", {"IA1"}},
        {"MC N0 M1", {"MC", "N0", "M1"}},
        {"MOV\tK1 D0", {"MOV\tK1", "D0"}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        // The list starts with an entry of its own because ParseOperandList appends and keeps what
        // is there. Index suffixes are split off: K4M0Z2 gives K4, M0 and Z2.
        Tokens got{"existing"};
        ParseOperandList(c.statement, got);
        Tokens want{"existing"};
        want.insert(want.end(), c.tokens.begin(), c.tokens.end());
        EXPECT_EQ(got, want) << c.statement;
    }
}

TEST(StatementText, NextDeviceText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"D100", "D101"}, {"X007", "X010"}, {"H9", "Ha"}, {"Y377", "Y400"}, {"X0", "X001"},
        {"M9", "M10"},    {"HF", "H10"},    {"D", "D1"},  {"D1V2", "D2"},   {"", ""},
    };
    // X and Y count in octal with at least three digits, so X007 gives X010; H counts in
    // hexadecimal, so H9 gives Ha and HF gives H10.
    for (const auto& c : cases) EXPECT_EQ(NextDeviceText(c.in), c.out) << c.in;
}

TEST(StatementText, FindSortedPosition) {
    // The result is the insert position, or -1 for a text already in the list. D10 sorts as text,
    // between D1 and D2.
    EXPECT_EQ(FindSortedPosition({"D1", "D2"}, "D10"), 1);
    EXPECT_EQ(FindSortedPosition({"D1", "D2"}, "D2"), -1);
    EXPECT_EQ(FindSortedPosition({}, "X0"), 0);
    EXPECT_EQ(FindSortedPosition({"D1", "D2"}, "X0"), 2);
    EXPECT_EQ(FindSortedPosition({"D1", "\xB0\xA1"}, "\x80"), 1) << "bytes above 0x7F sort after ASCII";
}

TEST(StatementText, IsValidLabel) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"P", true},    {"I", true},     {"PA1", true},  {"IA2", false}, {"ID0", true},  {"IE0", false},
        {"I900", false}, {"I899", true},  {"P256", false}, {"P255", true}, {"P63", false}, {"P64", true},
        {"X1", false},  {"P1A", false},  {"", false},    {"p1", false},  {"IA", true},   {"P99999999999", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidLabel(c.text), c.valid) << c.text;
}

TEST(StatementText, PrepareParserLineAndCollapseTabs) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"asc  AB CD", "asc  AB CD"}, {"MOV\tK1   D0", "MOV,K1,D0"}, {"  LD  X000 ", "LD,X000"},
        {"", ""},                     {"ASC ", "ASC"},              {"ASC", "ASC"},
        {" \t MOV \t D0\t", "MOV,D0"},
    };
    std::string out = "stale";
    for (const auto& c : cases) {
        PrepareParserLine(c.in, out);
        EXPECT_EQ(out, c.out) << c.in;
    }
    // Runs of tabs become one space, while the two spaces before D0 stay.
    CollapseTabs("  MOV\t\t\tK1  D0\t\n", out);
    EXPECT_EQ(out, "MOV K1  D0");
    EXPECT_EQ(CountLetters("K4M0Z1"), 3);
    EXPECT_EQ(CountLetters("中A1"), 1);
    EXPECT_EQ(CopyCString("中"), "中");
}

} // namespace
} // namespace qv
