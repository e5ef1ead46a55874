// Walking a run of operands on their resolved form reaches the same devices
// as resolving the texts the successor rule gives, whatever the spelling.
#include "simulator/SimOperandWalk.h"
#include "SimTestRig.h"
#include "simulator/CSimCpu.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Distinct values in every cell, so a read of the wrong device shows.
void FillWalkImage(SimDeviceImage& im) {
    // Cells 0, 3, 6 and so on are on and the rest off. A packed read of four or more bits that
    // starts one or two cells off therefore gives a different number, while a shift of three looks
    // the same.
    auto bits = [](std::vector<int32_t>& area) {
        for (size_t i = 0; i < area.size(); ++i)
            area[i] = i % 3 == 0;
    };
    // The salt keeps equal indices of different areas apart: d[0] is 1 and w[0] is 2. Values are
    // cut to 16 bits, so w[9998] holds 69988 - 65536 = 4452.
    auto words = [](std::vector<uint16_t>& area, uint32_t salt) {
        for (size_t i = 0; i < area.size(); ++i)
            area[i] = uint16_t(i * 7 + salt);
    };
    bits(im.x), bits(im.y), bits(im.m), bits(im.s), bits(im.tContact), bits(im.cContact);
    words(im.d, 1), words(im.w, 2), words(im.tValue, 3), words(im.v, 4), words(im.z, 5);
    for (size_t i = 0; i < im.cValue.size(); ++i)
        im.cValue[i] = int32_t(i * 11 + 6);
    // This must follow the word fill, which would leave 12 in z[1] and 11 in v[1]. Small offsets
    // keep indexed operands near their base: with z[1] = 3, D0Z1 means D3.
    im.z[1] = 3, im.v[1] = 2, im.z[0] = 1;
}

SimOperand ResolveWalkOperand(const std::string& text, SimAccess access, int32_t width) {
    return access == SimAccess::Write ? ResolveWriteOperand(text, width) : ResolveReadOperand(text, width);
}

TEST(SimOperandWalk, ReachesTheDevicesOfTheSuccessorTexts) {
    // Besides plain devices there are indexed ones, bit groups, constants and malformed texts.
    // Several start close to a boundary, such as D8510 or C199, so that the steps can cross it.
    const char* const texts[] = {
        "D100",  "D8510", "D0Z1",  "D10V1", "W9998", "T0",      "T510",   "C198",   "C199",
        "C254",  "X0",    "X7",    "X17",   "X376",  "X8",      "X18",    "Y010",   "M0",
        "M7678", "M8510", "S4094", "K4M0",  "K1X0",  "K2Y10",   "K4M0Z1", "K4M0V1", "K8M7660",
        "K0M0",  "Z0",    "V14",   "Z14",   "P498",  "K5",      "K12",    "K-1",    "H10",
        "H19",   "HFF",   "E1.5",  "d10",   "K04M0", "Z1V2",    "V1Z2",   "D1.5",   "K4M-1",
        "DZ1",   "D",     "K4M",   "X10Z0", "M10Z1", "D10Z1V2", "Q1",
    };
    // Both images take the same writes, so they stay alike while the walk
    // and the texts agree.
    SimRig a, b;
    FillWalkImage(a.state.image);
    FillWalkImage(b.state.image);
    CSimCpu cpuA(a.state), cpuB(b.state);
    for (const char* text : texts) {
        // Each text is tried at each width, including widths that do not suit it, because refusals
        // have to agree as well as values.
        for (int32_t width : {0, 16, 32}) {
            for (SimAccess access : {SimAccess::Read, SimAccess::Write}) {
                SCOPED_TRACE(std::string(text) + " width " + std::to_string(width) +
                             (access == SimAccess::Write ? " write" : " read"));
                // The walks start from the operand bound to its cell, as in
                // a prepared run.
                SimOperand first = ResolveWalkOperand(text, access, width);
                BindSimOperand(first, a.state.ranges);
                // This walk lives through the whole loop and moves one device at a time, while
                // each jump below starts afresh and covers the same distance in one call. Step 0
                // also checks that Advance(0) changes nothing.
                SimOperandWalk walk(text, first, access, width);
                std::string successor = text;
                for (int32_t step = 0; step < 6; ++step) {
                    SimOperandWalk jump(text, first, access, width);
                    jump.Advance(step);
                    // The operand from the text is not bound to a cell, unlike the start of the
                    // walks, so the bound and unbound forms are compared too.
                    const SimOperand byText = ResolveWalkOperand(successor, access, width);
                    for (const SimOperand* walked : {&walk.Current(), &jump.Current()}) {
                        if (access == SimAccess::Read) {
                            // Both results start at the same marker, so a refused read that leaves
                            // its output alone compares equal, and one that touches it on one side
                            // only shows up.
                            int32_t va = -7, vb = -7;
                            EXPECT_EQ(cpuA.LoadResolved(*walked, va), cpuB.LoadResolved(byText, vb))
                                << successor;
                            EXPECT_EQ(va, vb) << successor;
                        } else {
                            // The value needs more than 16 bits: its low word is 0xA5A5 with a 5
                            // above it. Both ways must therefore cut it to the width alike.
                            EXPECT_EQ(cpuA.StoreResolved(*walked, 0x5A5A5),
                                      cpuB.StoreResolved(byText, 0x5A5A5))
                                << successor;
                            // Comparing whole images also catches a stray write to a neighbouring
                            // cell. Accepted writes stay for the later texts, since the images are
                            // not refilled.
                            EXPECT_TRUE(a.state.image == b.state.image) << successor;
                        }
                    }
                    // Text and walk move together at the end of the step, even after a refusal, so
                    // operands past the end of a range are compared as well.
                    successor = CSimCpu::NextDevice(successor);
                    walk.Advance();
                }
            }
        }
    }
}

// Runs read and write what their operands do one by one, up to the first
// refused one, at the ends of ranges and past them too.
TEST(SimOperandWalk, RunsAgreeWithTheirOperandsOneByOne) {
    struct Case {
        const char* text;
        int32_t width;
        int32_t count;
        int32_t step;
    };
    // The step counts devices per element. D8500 at width 32 with step 2 starts its seventh
    // element at 8500 + 6 * 2 = D8512, whereas six elements end at D8511. D100 at width 32 with
    // step 1 makes the register pairs overlap, so the order of the stores matters.
    const Case cases[] = {
        {"M0", 0, 16, 1},    {"M7670", 0, 16, 1},  {"M8500", 0, 12, 1},  {"X370", 0, 9, 1},
        {"Y0", 0, 256, 1},   {"S4090", 0, 8, 2},   {"T500", 0, 12, 1},   {"C190", 0, 20, 1},
        {"D0", 16, 16, 1},   {"D7990", 16, 16, 1}, {"D8500", 16, 12, 1}, {"D8500", 32, 6, 2},
        {"D8500", 32, 7, 2}, {"W9990", 32, 5, 2},  {"W9990", 16, 11, 1}, {"D100", 32, 4, 1},
        {"T0", 16, 4, 1},    {"K4M0", 16, 3, 1},   {"D0Z1", 16, 4, 1},   {"K10", 16, 3, 1},
        {"M0", 16, 2, 1},    {"D-1", 16, 2, 1},    {"D0", 16, 0, 1},
    };
    for (int32_t family : {0, 2}) {
        SimRig a(family), b(family);
        FillWalkImage(a.state.image);
        FillWalkImage(b.state.image);
        CSimCpu cpuA(a.state), cpuB(b.state);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " width " + std::to_string(c.width) + " family " +
                         std::to_string(family));
            const SimOperandWalk read(c.text, ResolveReadOperand(c.text, c.width), SimAccess::Read, c.width);
            // The spare last element and the -7 filling reveal a run that writes beyond its count
            // or beyond the first refused operand.
            std::vector<int32_t> run(size_t(c.count) + 1, -7), single(size_t(c.count) + 1, -7);
            const int32_t got = cpuA.LoadRun(read, c.count, c.step, run.data());
            int32_t expected = 0;
            SimOperandWalk one = read;
            // The count is tested before the load, and the walk advances only after a success, so
            // element k is read k * step devices from the start.
            for (; expected < c.count && cpuB.LoadResolved(one.Current(), single[size_t(expected)]);
                 one.Advance(c.step))
                ++expected;
            EXPECT_EQ(got, expected);
            EXPECT_EQ(run, single);

            const SimOperandWalk write(c.text, ResolveWriteOperand(c.text, c.width), SimAccess::Write,
                                       c.width);
            std::vector<int32_t> values(size_t(c.count) + 1);
            // Both halves change with k: 0x12345 is followed by 0x22346. A swapped word or a
            // skipped element would thus leave a different image.
            for (size_t k = 0; k < values.size(); ++k)
                values[k] = int32_t(0x12345 + k * 0x10001);
            const int32_t stored = cpuA.StoreRun(write, c.count, c.step, values.data());
            int32_t storedOne = 0;
            one = write;
            for (; storedOne < c.count && cpuB.StoreResolved(one.Current(), values[size_t(storedOne)]);
                 one.Advance(c.step))
                ++storedOne;
            EXPECT_EQ(stored, storedOne);
            EXPECT_TRUE(a.state.image == b.state.image);
        }
    }
}

TEST(SimOperandWalk, UsualSpellingsMoveTheNumber) {
    // The flag depends on the spelling. X017 keeps it despite its leading zero but K04M0 does not,
    // and Q1 has it while the constant K5 has not.
    const std::pair<const char*, bool> cases[] = {
        {"D100", true},  {"X017", true},   {"K4M0", true},  {"K4M0Z1", true}, {"D10V1", true},
        {"Z3", true},    {"K5", false},    {"H10", false},  {"E1.5", false},  {"d10", false},
        {"Z1V2", false}, {"K04M0", false}, {"D1.5", false}, {"Q1", true},
    };
    for (const auto& [text, moves] : cases) {
        EXPECT_EQ(ResolveReadOperand(text, 16).successorByNumber, moves) << text;
        EXPECT_EQ(ResolveWriteOperand(text, 16).successorByNumber, moves) << text;
    }
}

} // namespace
} // namespace qv
