/*
 * Checks the device and instruction searches and the text replacement on a program's rows. Both
 * searches return the row through a reference argument and leave it alone on a miss. FindDevice
 * starts from the row passed in, while FindInstruction ignores that value and scans from the end
 * of the list that the direction implies. ReplaceInRow returns a new text and changes no row.
 */
#include "ILTestSupport.h"

namespace qv {
namespace {

using test::Comment;
using test::Statement;

class ILProgramSearch : public test::ILProgramTest {};

TEST_F(ILProgramSearch, FindDeviceFromARowInEitherDirection) {
    program.Rows() = {Statement("LD X001"), Statement("OUT Y000"), Statement("LD X000"),
                      Statement("MOV K1 D0V1"), Comment(BoolRowDeviceComment, ";D0=speed")};
    constexpr SearchDirection kForward = SearchDirection::Forward;
    constexpr SearchDirection kBackward = SearchDirection::Backward;
    struct Case {
        // Matched against the devices an operand splits into: D0V1 yields D0 and V1, so the joined
        // text is not found. Letter case counts.
        const char* device;
        SearchDirection direction;
        // The start row is searched too: X000 forward from 2 stays at 2, while backward from 1
        // sees rows 1 and 0 and misses. 5 and -1 lie outside the five rows.
        int32_t from;
        bool found;
        int32_t row;
    } cases[] = {
        {"X000", kForward, 0, true, 2},    {"X000", kBackward, 1, false, 1}, {"X000", kBackward, 4, true, 2},
        {"X000", kForward, 2, true, 2},    {"D0", kForward, 0, true, 3},     {"V1", kForward, 0, true, 3},
        {"D0V1", kForward, 0, false, 0},   {"x000", kForward, 0, false, 0},  {"X000", kForward, 5, false, 5},
        {"X000", kForward, -1, false, -1},
    };
    for (const Case& c : cases) {
        int32_t row = c.from;
        EXPECT_EQ(program.FindDevice(c.device, c.direction, row), c.found) << c.device << " from " << c.from;
        EXPECT_EQ(row, c.found ? c.row : c.from) << c.device << " from " << c.from;
    }
}

TEST_F(ILProgramSearch, FindInstruction) {
    program.Rows() = {Statement("LD X000"),   Statement("MOV K10 D0"), Statement("DMOV K1 D2"),
                      Statement("MOV K1 D0"), Statement("MOVP K1 D4"), Statement("ld x001")};
    constexpr SearchDirection kForward = SearchDirection::Forward;
    constexpr SearchDirection kBackward = SearchDirection::Backward;
    struct Case {
        // Words are compared whole, so MOV matches neither DMOV nor MOVP, and MOV K1 passes MOV
        // K10 D0 for row 3. A search may name fewer operands than the row has, but not more. With
        // an operand given, the lower-case row 5 does match.
        const char* search;
        SearchDirection direction;
        bool found;
        int32_t row;
    } cases[] = {
        {"MOV", kForward, true, 1},
        {"MOV", kBackward, true, 3},
        {"MOV K1", kForward, true, 3},
        {"MOV K1 D0", kBackward, true, 3},
        {"MOV K1 D0 D1", kForward, false, 0},
        {"LD X001", kForward, true, 5},
        {"LD", kBackward, true, 0},                          // the first word is compared as stored
        {"MOV", static_cast<SearchDirection>(12), false, 0}, // no direction at all
        {"DMOV", kForward, true, 2},
    };
    for (const Case& c : cases) {
        const int32_t direction = static_cast<int32_t>(c.direction);
        // No search can yield -7, so a miss that wrote to the argument would show.
        int32_t row = -7;
        EXPECT_EQ(program.FindInstruction(c.search, c.direction, row), c.found)
            << c.search << " " << direction;
        EXPECT_EQ(row, c.found ? c.row : -7) << c.search << " " << direction;
    }
}

TEST_F(ILProgramSearch, ReplaceInRow) {
    program.Rows() = {Statement("LD X000"), Statement("OUT X1"), Statement("OUT X10"),
                      Statement("MOV D1 D1")};
    EXPECT_EQ(program.ReplaceInRow(0, "X000", "X001"), "LD X001");
    // An empty result means that nothing was replaced; an empty search text counts as such a miss.
    EXPECT_EQ(program.ReplaceInRow(0, "Y000", "Y001"), "");
    EXPECT_EQ(program.ReplaceInRow(1, "X1", "X10"), "OUT X10") << "the replacement is not searched again";
    // X1 is also the start of X10, so the 0 behind it stays and the result is Y20.
    EXPECT_EQ(program.ReplaceInRow(2, "X1", "Y2"), "OUT Y20") << "a plain substring replacement";
    EXPECT_EQ(program.ReplaceInRow(3, "D1", "D2"), "MOV D2 D2");
    EXPECT_EQ(program.ReplaceInRow(3, "", "D2"), "");
    EXPECT_EQ(program.Rows()[0].text, "LD X000") << "the rows stay";
    EXPECT_THROW(program.ReplaceInRow(4, "X", "Y"), std::out_of_range);
}

} // namespace
} // namespace qv
