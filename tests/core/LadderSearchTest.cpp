// Finding devices and instructions in a ladder program and replacing a device
// in a cell text.
#include "core/ladder/CLadderProgram.h"
#include "support/LadderEditHarness.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr SearchDirection kForward = SearchDirection::Forward;
constexpr SearchDirection kBackward = SearchDirection::Backward;

// Columns count from 0 and column -1 is the label cell, so cells[n] holds column n - 1. The
// expected positions follow from the rows in SetUp; inserting a row or cell there shifts them.
class LadderSearch : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildEditableProgram(program, {
                                                ". X:X000 X:D0Z1 - - (:Y000",
                                                "*comment",
                                                ". X:X001 =:>=#3 c:D0 C:K100 (:T0",
                                                ". X:X002 . B:MOV#3 b:D1 E:D10",
                                                "L:P0 X:D00 . B:ASC#3 b:ABC E:D0",
                                                ". X:X003 . B:ASC#3 b:XYZ E:D5",
                                                ". . . . . .",
                                            });
        // Texts with blanks, which the row text form cannot hold.
        program.rows[2]->cells[5]->text = "T0 K10";
        program.rows[4]->cells[4]->text = "ABC DEF";
        program.rows[5]->cells[4]->text = "XYZ UVW";
    }
    // Runs a find and returns "row,column" of the outputs, or "none row,column".
    template <class Find> std::string Result(Find find) {
        // An output that a find leaves unset shows up as -5. The cursor is compared after a miss
        // too, because an unsuccessful search also moves it to the position it reports.
        int32_t column = -5, row = -5;
        const int32_t found = find(column, row);
        EXPECT_EQ(program.cursorRow, row);
        EXPECT_EQ(program.cursorColumn, column);
        return (found ? "" : "none ") + std::to_string(row) + "," + std::to_string(column);
    }
    std::string Device(const std::string& device, SearchDirection direction) {
        return Result([&](int32_t& c, int32_t& r) { return program.FindDevice(device, direction, c, r); });
    }
    std::string DeviceFrom(const std::string& device, SearchDirection direction, int32_t row,
                           int32_t column) {
        // The finder takes the column before the row; both are read as the start and then
        // overwritten with the result.
        return Result([&](int32_t& c, int32_t& r) {
            r = row;
            c = column;
            return program.FindDeviceFrom(device, direction, c, r);
        });
    }
    std::string Instruction(const std::string& text, SearchDirection direction = kForward) {
        return Result([&](int32_t& c, int32_t& r) { return program.FindInstruction(text, direction, c, r); });
    }

    CLadderProgram program{ProgramSfcBlock};
};

TEST_F(LadderSearch, DevicesMatchWholeOperands) {
    EXPECT_EQ(Device("Z1", kForward), "0,1");
    EXPECT_EQ(Device("D0", kForward), "0,1") << "an indexed device is found by its device";
    EXPECT_EQ(Device("D1", kForward), "3,3") << "D1, not D10";
    EXPECT_EQ(Device("D10", kForward), "3,4");
    // A forward FindDevice does not begin at the cursor: the search for D10 left it in row 3, yet
    // K10 is found in row 2.
    EXPECT_EQ(Device("K10", kForward), "2,4") << "the set value of a timer coil";
    EXPECT_EQ(Device("D00", kForward), "4,0");
    EXPECT_EQ(Device("D100", kForward), "none 6,4") << "no match forward: the last row's last column";
    EXPECT_EQ(program.cursorRowKind, RowNormal);
}

// Each call starts where the last one left the cursor, so their order matters. From 0,0 a backward
// search still reaches D1 in row 3; only on the cursor row is it held to the columns left of the
// cursor.
TEST_F(LadderSearch, DevicesBackward) {
    program.cursorRow = 3;
    program.cursorColumn = 3;
    EXPECT_EQ(Device("D1", kBackward), "none 0,0")
        << "on the cursor row the search starts left of the cursor";
    program.cursorRow = 0;
    program.cursorColumn = 0;
    EXPECT_EQ(Device("D1", kBackward), "3,3");
    EXPECT_EQ(Device("X000", kBackward), "0,0") << "rows after the cursor row come first";
    EXPECT_EQ(Device("X000", kBackward), "none 0,0") << "left of the cursor on its row";
}

TEST_F(LadderSearch, DevicesFromAPosition) {
    // Starting at 0,2 passes over D0Z1 in 0,1. The head in 2,1 is then a hit because its whole
    // statement, LD>= D0 K100, is examined.
    EXPECT_EQ(DeviceFrom("D0", kForward, 0, 2), "2,1") << "the comparison's statement names D0";
    EXPECT_EQ(DeviceFrom("D0", kForward, 2, 2), "2,2") << "the start cell is examined";
    EXPECT_EQ(DeviceFrom("D1", kForward, 3, 3), "3,3");
    EXPECT_EQ(DeviceFrom("D1", kBackward, 3, 9), "3,3") << "a start column past the row starts at its end";
    // A search from a given position does not wrap: X000 lies above the start row, and D5 in row 5
    // lies below the next one, so both end at the limit of their direction.
    EXPECT_EQ(DeviceFrom("X000", kForward, 1, -1), "none 6,4");
    EXPECT_EQ(DeviceFrom("D5", kBackward, 4, 4), "none 0,0");
    int32_t row = 7, column = 0;
    program.cursorRow = 1;
    EXPECT_EQ(program.FindDeviceFrom("X000", kForward, column, row), 0);
    EXPECT_EQ(program.cursorRow, 1) << "a start row outside the program changes nothing";
}

// A hit is reported at the head cell. Operands left out are not compared, so MOV alone is enough,
// but a given one must agree: K99 fails against K100. LD X1 finds X001 because the way a number is
// written does not count.
TEST_F(LadderSearch, Instructions) {
    EXPECT_EQ(Instruction("LD>= D0 K100"), "2,1");
    EXPECT_EQ(Instruction("LD>= D0 K99"), "none 6,4");
    EXPECT_EQ(Instruction("AND>= D0"), "2,1");
    EXPECT_EQ(Instruction("MOV"), "3,2");
    EXPECT_EQ(Instruction("MOV D1 D10"), "3,2");
    EXPECT_EQ(Instruction("MOV D1 D11"), "none 6,4");
    EXPECT_EQ(Instruction("DMOV"), "none 6,4");
    EXPECT_EQ(Instruction("LD X1"), "2,0");
    EXPECT_EQ(Instruction("LD X0", kBackward), "0,0");
    EXPECT_EQ(Instruction("OUT T0 K10"), "2,4") << "a timer coil's set value is an operand";
    EXPECT_EQ(Instruction("OUT T0 K11"), "none 6,4");
    EXPECT_EQ(Instruction("P0"), "none 6,4") << "the label column is not searched";
    EXPECT_EQ(Instruction("ASC", kBackward), "5,2");
}

TEST_F(LadderSearch, TextOperandOfAsc) {
    // Three words follow ASC but the box has two operands, so the blank in ABC DEF must stay
    // inside the first; splitting at every blank would compare DEF with D0.
    EXPECT_EQ(Instruction("ASC ABC DEF D0"), "4,2");
    EXPECT_EQ(program.textOperandMode, 0) << "the first operand comparison clears the mode";
    EXPECT_EQ(Instruction("ASC abc def D0"), "none 6,4") << "the text is compared as written";
    // The first ASC box does not match; the second still compares its text.
    EXPECT_EQ(Instruction("ASC XYZ UVW D5"), "5,2");
}

TEST_F(LadderSearch, CellMatches) {
    CLadderCell head(nullptr);
    // A comparison head stores its operator and the D of a DLD, but neither LD nor AND. DLD<>
    // therefore fails against a plain <>, while DLD>= matches D>=.
    head.kind = CellCompareHead;
    head.text = "<>";
    EXPECT_EQ(CLadderProgram::CellMatchesInstruction(head, "LD<>"), 1);
    EXPECT_EQ(CLadderProgram::CellMatchesInstruction(head, "AND<>"), 1);
    EXPECT_EQ(CLadderProgram::CellMatchesInstruction(head, "DLD<>"), 0);
    head.text = "D>=";
    EXPECT_EQ(CLadderProgram::CellMatchesInstruction(head, "DLD>="), 1);
    head.text = "=";
    EXPECT_EQ(CLadderProgram::CellMatchesInstruction(head, "LD="), 1);
    EXPECT_EQ(CLadderProgram::CellMatchesInstruction(head, "LD"), 0);

    EXPECT_EQ(CLadderProgram::CellMatchesDevice("D0", "D0Z1"), 1);
    EXPECT_EQ(CLadderProgram::CellMatchesDevice("Z1", "D0Z1"), 1);
    EXPECT_EQ(CLadderProgram::CellMatchesDevice("D0", "D00"), 0);
    EXPECT_EQ(CLadderProgram::CellMatchesDevice("D1", "MOV D10 D100"), 0);

    CLadderCell operand(nullptr);
    operand.text = "X007";
    EXPECT_EQ(program.CellOperandMatches(operand, "x7"), 1);
    // The mode lasts for one comparison. With it, outer blanks and the case of the cell text do
    // not count, so " abc " equals ABC; the same pair fails right afterwards.
    program.SetTextOperandMode();
    operand.text = " abc ";
    EXPECT_EQ(program.CellOperandMatches(operand, "ABC"), 1);
    EXPECT_EQ(program.textOperandMode, 0);
    EXPECT_EQ(program.CellOperandMatches(operand, "ABC"), 0);
}

TEST(LadderReplace, DeviceInCellText) {
    // The new device comes before the old one in the arguments.
    EXPECT_EQ(CLadderProgram::ReplaceDeviceInCell("MOV D1 D2", "D10", "D1"), "MOV D10 D2");
    EXPECT_EQ(CLadderProgram::ReplaceDeviceInCell("ADD D1 D1 D3", "D10", "D1"), "ADD D10 D10 D3");
    // Replacing a device by itself must come to an end and leave the text as it was.
    EXPECT_EQ(CLadderProgram::ReplaceDeviceInCell("MOV D1 D2", "D1", "D1"), "MOV D1 D2");
    EXPECT_EQ(CLadderProgram::ReplaceDeviceInCell("MOV D1 D2", "D5", ""), "MOV D1 D2");
}

} // namespace
} // namespace qv
