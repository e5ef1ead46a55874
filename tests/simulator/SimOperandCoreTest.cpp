// Reading and writing operands of the simulated image: forms, widths, index
// registers, bit groups and the ranges of the model families.
#include "SimTestRig.h"
#include "simulator/CSimCpu.h"

#include <gtest/gtest.h>

#include <utility>

namespace qv {
namespace {

// One read on a fresh image. The family sets the device ranges, and the cells are poked before the
// read. The value counts only in accepted rows, since a refused row is compared with the caller's
// untouched number instead.
struct OperandReadCase {
    int32_t family;
    std::vector<std::pair<std::string, int64_t>> cells;
    std::string operand;
    // Width 0 reads a bit, 16 a word and 32 a double word. The same text can be accepted at one
    // width and refused at another, as Z15 is at 16 and 32.
    int32_t width;
    bool accepted;
    // A word register comes back without its sign, so D0 holding 0xFFFF reads as 65535, while the
    // constant K-1 stays -1.
    int32_t value;
};

TEST(SimOperandCore, ReadsOperandsByFormWidthAndRange) {
    // A 32-bit read takes the low word first: D0 = 3 and D1 = 2 give 2 * 65536 + 3 = 131075. For
    // Z3 the high word is V3, not Z4. An index read at 32 bits is such a pair too, so Z1 = 2 with
    // V1 = 1 moves D10 by 65,538 and out of range. A group gives four bits per K digit and sums
    // cell times weight: M0 = 1, M5 = 3 and M11 = 1 give 1 + 96 + 2048 = 2145. A group is refused
    // when one of its bits falls outside the range.
    const OperandReadCase cases[] = {
        {0, {{"X10", 1}}, "X10", 0, true, 1},
        {0, {{"X0", 1}}, "X8", 0, true, 1}, // the octal conversion stops at 8
        {0, {}, "X400", 0, false, 0},
        {0, {}, "K-1", 16, true, -1},
        {0, {{"D0", 0xFFFF}}, "D0", 16, true, 65535},
        {0, {{"D0", 3}, {"D1", 2}}, "D0", 32, true, 131075},
        {0, {{"Z3", 1}, {"V3", 2}}, "Z3", 32, true, 131073},
        {0, {}, "Z15", 32, false, 0},
        {0, {{"Z15", 9}}, "Z15", 16, true, 9},
        {0, {{"Z1", 5}, {"D15", 77}}, "D10Z1", 16, true, 77},
        {0, {{"V1", 5}, {"D15", 77}}, "D10V1", 16, true, 77},
        {0, {{"V1", 5}, {"D15", 77}}, "D10V1", 32, false, 0},
        {0, {{"Z1", 2}, {"D12", 4}, {"D13", 1}}, "D10Z1", 32, true, 65540},
        {0, {{"Z1", 2}, {"V1", 1}}, "D10Z1", 32, false, 0}, // the pair index is 65,538
        {0, {{"M0", 1}, {"M15", 1}, {"M16", 1}}, "K4M0", 16, true, 32769},
        {0, {{"Z1", 8}, {"M8", 1}, {"M23", 1}}, "K4M0Z1", 16, true, 32769},
        {0, {}, "K9M0", 16, false, 0},
        {0, {{"X10", 1}}, "K4X0", 16, true, 256},
        // A bit cell holding another number adds it at its bit's weight.
        {0, {{"M0", 1}, {"M5", 3}, {"M11", 1}}, "K3M0", 16, true, 2145},
        {0, {{"M4", -1}}, "K2M0", 16, true, -16},
        {0, {{"M0", 1}, {"M31", 1}}, "K8M0", 32, true, int32_t(0x80000001u)},
        {0, {}, "D-1", 16, false, 0},
        {0, {}, "D-1", 32, false, 0},
        {0, {}, "E1.5", 16, true, 0x3FC00000},
        {0, {}, "H7FFF", 16, true, 32767},
        {0, {{"Z0", 1}}, "HFFZ0", 16, true, 256},
        {0, {}, "P5", 16, true, 5},
        {0, {}, "P500", 16, false, 0},
        {0, {{"C199", -5}}, "C199", 32, true, -5},
        {0, {{"t3", 1}}, "T3", 0, true, 1},
        {0, {{"T3", 40}}, "T3", 16, true, 40},
        {0, {{"M15", 1}, {"Z1", 5}}, "M10Z1", 0, false, 0}, // indexed reads are word reads
        {0, {}, "D", 16, false, 0},
        {0, {}, "M8511", 0, true, 0},
        {0, {}, "M8512", 0, false, 0},
        {2, {}, "T40", 16, false, 0},
        {2, {{"T196", 7}}, "T196", 16, true, 7},
        {2, {}, "C150", 16, false, 0},
        {2, {}, "C99", 32, false, 0},
        {2, {}, "D600", 16, false, 0},
        // Groups at the ends of their ranges and across their gaps.
        {0, {{"M7679", 1}}, "K1M7676", 16, true, 8},
        {0, {}, "K4M7668", 16, false, 0},
        {0, {{"M8511", 1}}, "K1M8508", 16, true, 8},
        {0, {{"X377", 1}}, "K1X374", 16, true, 8},
        {0, {}, "K1X375", 16, false, 0},
        {0, {{"c199", 1}, {"c200", 1}}, "K2C196", 16, true, 24},
        {2, {}, "K2C96", 16, false, 0},
        {2, {}, "K2T36", 16, false, 0},
        {0, {{"S4095", 1}}, "K1S4092", 16, true, 8},
        {0, {}, "K1S4093", 16, false, 0},
        {2, {}, "D8000", 16, true, 0},
        {2, {}, "D511", 16, true, 0},
        {2, {}, "D511", 32, false, 0},
        {2, {}, "M1536", 0, false, 0},
        {4, {}, "D2048", 16, false, 0},
        {5, {}, "W32767", 16, true, 0},
        {4, {}, "W10000", 16, false, 0},
    };
    for (const OperandReadCase& c : cases) {
        SCOPED_TRACE(c.operand + " width " + std::to_string(c.width) + " family " + std::to_string(c.family));
        // A rig per row keeps the cells of one row, index registers above all, from reaching the
        // next.
        SimRig rig(c.family);
        for (const auto& [device, value] : c.cells)
            PokeSim(rig.state.image, device, value);
        CSimCpu cpu(rig.state);
        // No accepted row expects 12345, so this start value exposes both a read that reports
        // success without storing and a refusal that clears the output.
        int32_t value = 12345;
        EXPECT_EQ(cpu.ReadOperand(c.operand, value, c.width), c.accepted ? 1 : 0);
        EXPECT_EQ(value, c.accepted ? c.value : 12345); // a refusal leaves the output alone
    }
}

// One write on a fresh image. The accepted flag is only the expected return value: a refused group
// write may already have changed cells, and an accepted write to P5 changes none.
struct OperandWriteCase {
    int32_t family;
    std::vector<std::pair<std::string, int64_t>> before;
    std::string operand;
    int32_t width;
    int32_t value;
    bool accepted;
    // Only the devices named here are compared, so a neighbour that must keep its value has to be
    // listed, as M10 is for M10Z1. An empty list asks for more: the whole image must stay as it
    // was.
    std::vector<std::pair<std::string, int64_t>> after;
};

TEST(SimOperandCore, WritesOperandsByFormWidthAndRange) {
    // The C cells are signed, and a pair below C199 is split by division: -70000 leaves the
    // remainder -4464 in C0 and the quotient -1 in C1. C199 takes all 32 bits in its own cell, and
    // C200 stays 0. D, T and Z with V store 16-bit patterns, so -1 gives 0xFFFF twice. A 16-bit
    // store to C210 is refused in family 0, while family 4 keeps the low word, 0x2345 of 0x12345.
    // Groups write a 0 as well as a 1 to each of their bits: 0xABC through K3M0 clears M1, which
    // held 2, and leaves M12 alone.
    const OperandWriteCase cases[] = {
        {0, {}, "K10", 16, 1, false, {}},
        {0, {}, "H10", 16, 1, false, {}},
        {0, {}, "E1.5", 32, 1, false, {}},
        {0, {}, "P5", 16, 1, true, {}},
        {0, {}, "P5", 0, 1, false, {}},
        {0, {}, "P5", 32, 1, false, {}},
        {0, {}, "C210", 16, 7, false, {{"C210", 0}}},
        {4, {}, "C210", 16, 0x12345, true, {{"C210", 0x2345}}},
        {0, {}, "C0", 32, -70000, true, {{"C0", -4464}, {"C1", -1}}},
        {0, {}, "C199", 32, -70000, true, {{"C199", -70000}, {"C200", 0}}},
        {0, {}, "D0", 32, 131075, true, {{"D0", 3}, {"D1", 2}}},
        {0, {}, "T0", 32, -1, true, {{"T0", 0xFFFF}, {"T1", 0xFFFF}}},
        {0, {}, "Z0", 32, -1, true, {{"Z0", 0xFFFF}, {"V0", 0xFFFF}}},
        {0, {}, " D7 ", 16, 9, true, {{"D7", 9}}},
        {0, {{"Z1", 5}}, "M10Z1", 0, 1, true, {{"M15", 1}, {"M10", 0}}},
        {0, {}, "X10Z0", 0, 1, true, {{"X10", 1}}}, // X numbers are octal on the write side
        {0, {{"Y10", 1}}, "K2Y0", 16, 0x1FE, true, {{"Y0", 0}, {"Y1", 1}, {"Y7", 1}, {"Y10", 1}}},
        {0,
         {{"M1", 2}, {"M12", 1}},
         "K3M0",
         16,
         0xABC,
         true,
         {{"M0", 0}, {"M1", 0}, {"M2", 1}, {"M6", 0}, {"M7", 1}, {"M10", 0}, {"M11", 1}, {"M12", 1}}},
        {0, {{"Z2", 4}}, "K1M0Z2", 16, 0xF, true, {{"M3", 0}, {"M4", 1}, {"M7", 1}, {"M8", 0}}},
        {2, {}, "K1M1534", 16, 0xF, false, {{"M1534", 1}, {"M1535", 1}}}, // bits before the refusal stay
        {0, {}, "K2C196", 16, 0xF0, true, {{"c199", 0}, {"c200", 1}, {"c203", 1}}},
        {0, {}, "K1X375", 16, 0xF, false, {{"X375", 1}, {"X377", 1}}},
        {0, {}, "D0", 0, 1, false, {{"D0", 0}}},
        {0, {}, "M5", 0, 3, true, {{"M5", 3}}}, // a bit store writes the value unchanged
        {0, {}, "D-1", 16, 1, false, {}},
    };
    for (const OperandWriteCase& c : cases) {
        SCOPED_TRACE(c.operand + " width " + std::to_string(c.width) + " family " + std::to_string(c.family));
        SimRig rig(c.family);
        for (const auto& [device, value] : c.before)
            PokeSim(rig.state.image, device, value);
        // The copy has to come after the pokes and before the write, or the prepared cells
        // themselves would count as a change.
        const SimDeviceImage before = rig.state.image;
        CSimCpu cpu(rig.state);
        EXPECT_EQ(cpu.WriteOperand(c.operand, c.value, c.width), c.accepted ? 1 : 0);
        for (const auto& [device, value] : c.after)
            EXPECT_EQ(PeekSim(rig.state.image, device), value) << device;
        if (c.after.empty()) {
            EXPECT_TRUE(rig.state.image == before);
        }
    }
}

// Operands bound to their cells when a run is prepared read and write what
// the same operands do the general way, at the ends of every family's
// ranges, at every width.
TEST(SimOperandCore, BoundOperandsReadAndWriteWhatUnboundOnesDo) {
    // Most entries sit at an end of some family's range or just past it, because a refusal must
    // match as well as a value: W10000 is refused in family 4, while family 5 reads up to W32767.
    // The indexed, grouped and constant forms at the end go through the same binding call.
    const char* const texts[] = {
        "X0",    "X377",  "X400",  "Y377",  "Y400",  "M0",    "M7679", "M7680",  "M8000",  "M8511", "M8512",
        "M1535", "M1536", "S0",    "S4095", "S4096", "S999",  "S1000", "T0",     "T199",   "T200",  "T255",
        "T511",  "T512",  "C0",    "C99",   "C199",  "C200",  "C255",  "C256",   "D0",     "D511",  "D512",
        "D7999", "D8000", "D8511", "D8512", "D-1",   "W0",    "W9999", "W10000", "W32767", "K5",    "K-1",
        "H7FFF", "E1.5",  "P5",    "Z0",    "V0",    "D10Z1", "K4M0",  "X8",
    };
    for (int32_t family : {0, 2, 4, 5}) {
        for (const char* text : texts) {
            for (int32_t width : {0, 16, 32}) {
                SCOPED_TRACE(std::string(text) + " width " + std::to_string(width) + " family " +
                             std::to_string(family));
                // Each way of access gets its own rig, filled alike, so a store made one way
                // cannot hide a difference in the other.
                SimRig general(family), bound(family);
                for (SimRig* rig : {&general, &bound}) {
                    SimDeviceImage& im = rig->state.image;
                    // Neighbouring registers hold different numbers, D0 = 1 and D1 = 8, so a
                    // binding that is off by one cell shows in the value read.
                    for (size_t k = 0; k < im.d.size(); ++k)
                        im.d[k] = uint16_t(k * 7 + 1);
                    for (size_t k = 0; k < im.w.size(); ++k)
                        im.w[k] = uint16_t(k * 5 + 3);
                    for (size_t k = 0; k < im.tValue.size(); ++k)
                        im.tValue[k] = uint16_t(k + 11);
                    // Bits 0, 3, 6 and so on are set, so K4M0 reads 0x9249.
                    for (auto* bits : {&im.x, &im.y, &im.m, &im.s, &im.tContact, &im.cContact})
                        for (size_t k = 0; k < bits->size(); ++k)
                            (*bits)[k] = int32_t(k % 3 == 0);
                    // D10Z1 now means D12. V1 stays 0, so the index is 2 at 32 bits as well.
                    im.z[1] = 2;
                }
                // Both resolutions are loaded and stored, whichever use they were made for. The
                // second round starts from the image the first one's store left, which is the same
                // in both rigs as long as the checks below hold.
                for (const SimOperand& resolved :
                     {ResolveReadOperand(text, width), ResolveWriteOperand(text, width)}) {
                    // Binding changes the operand, so it works on a copy and the general side
                    // keeps the unbound one.
                    SimOperand cell = resolved;
                    BindSimOperand(cell, bound.state.ranges);
                    CSimCpu generalCpu(general.state), boundCpu(bound.state);
                    // Equal start values let the outputs be compared after a refusal too, and show
                    // when only one side wrote its output.
                    int32_t generalValue = -7, boundValue = -7;
                    EXPECT_EQ(boundCpu.LoadResolved(cell, boundValue),
                              generalCpu.LoadResolved(resolved, generalValue));
                    EXPECT_EQ(boundValue, generalValue);
                    // The number needs more than 16 bits, so both ways must also agree on how a
                    // narrower store cuts it, and on the second cell of a 32-bit store.
                    EXPECT_EQ(boundCpu.StoreResolved(cell, 0x5A5A5),
                              generalCpu.StoreResolved(resolved, 0x5A5A5));
                    // Comparing the whole image catches a store that reports the right result but
                    // lands in the wrong cell.
                    EXPECT_TRUE(bound.state.image == general.state.image);
                }
            }
        }
    }
}

// -70000 does not fit in 16 bits, so a lost or swapped half would change the result. C200 holds it
// in one cell and the others in two. The operands share one rig, and their cells do not overlap.
TEST(SimOperandCore, ReadsBackWhatA32BitStoreWrote) {
    SimRig rig;
    CSimCpu cpu(rig.state);
    for (const char* operand : {"C0", "D100", "T10", "Z0", "C200", "W5"}) {
        SCOPED_TRACE(operand);
        ASSERT_EQ(cpu.WriteOperand(operand, -70000, 32), 1);
        int32_t value = 0;
        ASSERT_EQ(cpu.ReadOperand(operand, value, 32), 1);
        EXPECT_EQ(value, -70000);
    }
}

TEST(SimOperandCore, GroupsAndPreviousBitsByDeviceText) {
    SimRig rig;
    CSimCpu cpu(rig.state);
    PokeSim(rig.state.image, "M3", 1);
    int32_t value = 0;
    // The group covers M2 to M5, so M3 is its bit 1 and counts 2.
    EXPECT_EQ(cpu.LoadDeviceValue("K1M0", 2, value, 1), 1); // the offset moves the first bit
    EXPECT_EQ(value, 2);
    // A group of no digits is accepted and replaces the 2 from the read above with 0. A K without
    // a number or device, as below, is refused.
    EXPECT_EQ(cpu.LoadDeviceValue("K0M0", 0, value, 1), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(cpu.StoreDeviceValue("K", 0, 1, 32), 0);

    // The previous-scan arrays are indexed by the plain number, so octal X10 is cell 8. The
    // current X10 and T4 stay 0, so a 1 can come only from these arrays.
    rig.state.image.prevX[8] = 1;
    rig.state.image.prevT[4] = 1;
    EXPECT_EQ(cpu.GetPreviousBit(" x10"), 1);
    EXPECT_EQ(cpu.GetPreviousBit("T4"), 1);
    // A word register has no previous bit and gives 0.
    EXPECT_EQ(cpu.GetPreviousBit("D4"), 0);
}

TEST(SimOperandCore, SplitsStatementTokensAtRunsOfBlanks) {
    SimRig rig;
    CSimCpu cpu(rig.state);
    std::string token = "unchanged";
    // Tokens count from 0 and leading blanks make no empty token, so index 2 is D0.
    EXPECT_EQ(cpu.SplitOperands("  MOV   K10  D0 ", token, 2), 1);
    EXPECT_EQ(token, "D0");
    EXPECT_EQ(cpu.SplitOperands("MOV K10 D0", token, 0), 1);
    EXPECT_EQ(token, "MOV");
    // An index beyond the last token returns 0 and keeps the text of the previous call.
    EXPECT_EQ(cpu.SplitOperands("ANB", token, 1), 0);
    EXPECT_EQ(token, "MOV");
}

TEST(SimDeviceSuccessor, GivesTheNextDeviceOrGroup) {
    // The step works on the text alone and checks no range: X377 gives X400, which a read in
    // family 0 refuses. A group moves on by its own size, four bits per digit, so K8M0 goes to M32
    // and K2Y000 to octal Y10. Single X and Y numbers are padded to three digits, those in groups
    // are not, and an index suffix is carried over unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"X0", "X001"},        {"X001", "X002"},  {"X017", "X020"},     {"Y7", "Y010"},
        {"X377", "X400"},      {"S999", "S1000"}, {"C199", "C200"},     {"K1X000", "K1X4"},
        {"K8M0", "K8M32"},     {"D0V2", "D1V2"},  {"K4M100", "K4M116"}, {"K2Y000", "K2Y10"},
        {"K4M0Z0", "K4M16Z0"}, {"D9", "D10"},     {"M8000", "M8001"},   {"D100Z1", "D101Z1"},
        {"V0", "V1"},          {"Z3", "Z4"},
    };
    for (const auto& [operand, next] : cases)
        EXPECT_EQ(CSimCpu::NextDevice(operand), next) << operand;
}

} // namespace
} // namespace qv
