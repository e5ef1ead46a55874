// The run preparation: statement list of all programs, labels, MATH split,
// clearing of the image by the latch ranges and M8033.
#include "simulator/SimStatementList.h"
#include "SimTestRig.h"
#include "core/program/CProgramUnit.h"
#include "document/ProjectContent.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Makes statement entries only; a test that needs a comment line inserts it itself.
std::vector<TextEntry> SimSteps(const std::vector<std::string>& texts) {
    std::vector<TextEntry> steps;
    for (const std::string& text : texts)
        steps.push_back(TextEntry{1, TextEntryKind::Statement, text, 0});
    return steps;
}

// Label positions index the joined list, not the program they stand in. The first program has ten
// statements, so P3, second in its own program, is found at 10 + 1 = 11.
TEST(SimStatementList, JoinsProgramsInOrderAndFindsLabels) {
    SimRig rig;
    std::vector<std::string> first, second;
    for (int i = 0; i < 10; ++i)
        first.push_back("LD X" + std::to_string(i));
    // RET is recorded among the step labels with number -1, and IB5 gets the number 1105. The bare
    // STL names no step and yields no label.
    second = {"LD X0", "P3", "STL S20", "RET", "I001", "IB5", "STL", "LD X1", "PLS M0", "END"};
    std::vector<TextEntry> withComment = SimSteps(second);
    // The comment goes in right after P3. It must neither take a place in the list, which would
    // move STL S20 from 12 to 13, nor turn its P9 into a label.
    withComment.insert(withComment.begin() + 2, TextEntry{-1, TextEntryKind::LineComment, "P9 comment", 0});
    PrepareSimulation(rig.state, {SimSteps(first), withComment}, {}, nullptr);

    ASSERT_EQ(rig.state.statements.size(), 20u);
    EXPECT_EQ(rig.state.statements[11].text, "P3");
    EXPECT_EQ(rig.state.edges, std::vector<int32_t>(20, 0));
    EXPECT_EQ(rig.state.decoded.size(), 20u);
    EXPECT_EQ(rig.state.pointerLabels, (std::vector<SimLabel>{{3, 11}}));
    EXPECT_EQ(rig.state.stepLabels, (std::vector<SimLabel>{{20, 12}, {-1, 13}}));
    EXPECT_EQ(rig.state.interruptLabels, (std::vector<SimLabel>{{1, 14}, {1105, 15}}));
}

TEST(SimStatementList, TakesTheStepListsOfTheProjectsPrograms) {
    ProjectContent project;
    for (const char* text : {"LD X0", "OUT Y0"}) {
        ProgramEntry entry;
        entry.program = std::make_unique<CProgramUnit>();
        entry.program->m_steps = SimSteps({text});
        project.programs.push_back(std::move(entry));
    }
    // An entry without a program is skipped, so the result has two lists for three entries.
    project.programs.push_back(ProgramEntry{});
    const std::vector<std::vector<TextEntry>> steps = CollectSimProgramSteps(project);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], SimSteps({"OUT Y0"}));
}

TEST(SimStatementList, SplitsMathStatementsIntoPrimitiveStatements) {
    SimRig rig;
    std::vector<std::string> counted;
    // The callback supplies the step count of each statement made from the MATH line. The 7 marks
    // those statements, so the loop below can tell that the count was stored.
    PrepareSimulation(rig.state, {SimSteps({"LD X0", "MATH D100=(D1+D2)*D3", "OUT Y0"})}, {},
                      [&](const std::string& part) {
                          counted.push_back(part);
                          return 7;
                      });
    ASSERT_GT(rig.state.statements.size(), 4u);
    for (const TextEntry& entry : rig.state.statements) {
        EXPECT_NE(entry.text.rfind("MATH", 0), 0u) << entry.text;
        if (entry.text != "LD X0" && entry.text != "OUT Y0") {
            EXPECT_EQ(entry.stepCount, 7);
        }
    }
    // The callback runs once for each generated statement and not for LD X0 and OUT Y0, hence the
    // 2.
    EXPECT_EQ(counted.size(), rig.state.statements.size() - 2);
    EXPECT_EQ(rig.state.statements.back().text, "OUT Y0");
    // The edge memory is sized after the split; one cell for each original statement would be too
    // few.
    EXPECT_EQ(rig.state.edges.size(), rig.state.statements.size());
}

// Fills the areas the latch rules distinguish with 1s.
void FillSimImage(SimDeviceImage& im) {
    for (auto* area : {&im.m, &im.s, &im.x, &im.y, &im.tContact, &im.cContact, &im.cValue, &im.prevM})
        std::fill(area->begin(), area->end(), 1);
    for (auto* area : {&im.d, &im.tValue, &im.w, &im.v, &im.z, &im.tSet})
        std::fill(area->begin(), area->end(), uint16_t(1));
    im.m[8033] = 0; // M8033 keeps the whole image
}

TEST(SimStatementList, ClearsTheImageOutsideTheLatchedRanges) {
    SimRig rig;
    FillSimImage(rig.state.image);
    // M 500-1023, S 10-20, C 100-150, C 210-220, D 200-300.
    PrepareSimulation(rig.state, {}, {"500", "1023", "10", "20", "100", "150", "210", "220", "200", "300"},
                      nullptr);
    const SimDeviceImage& im = rig.state.image;
    // A latched range keeps its start and loses its end: S10 to S19 stay, S20 is cleared, and the
    // same goes for C150, C220 and D300. S1023, C199, C511 and D511 lie outside the latched ranges
    // and still keep their value. T246 to T255 stay without any parameter, contacts included,
    // while the contact of C100 is cleared although its value stays.
    const std::pair<const char*, int64_t> cells[] = {
        {"M0", 0},   {"M499", 0}, {"M500", 1}, {"M1022", 1}, {"M1023", 1}, {"M8000", 1}, {"S9", 0},
        {"S10", 1},  {"S19", 1},  {"S20", 0},  {"S1022", 0}, {"S1023", 1}, {"C99", 0},   {"C100", 1},
        {"C149", 1}, {"C150", 0}, {"C199", 1}, {"C200", 0},  {"C210", 1},  {"C220", 0},  {"C510", 0},
        {"C511", 1}, {"c100", 0}, {"D199", 0}, {"D200", 1},  {"D300", 0},  {"D510", 0},  {"D511", 1},
        {"T245", 0}, {"T246", 1}, {"T255", 1}, {"T256", 0},  {"t250", 1},  {"t0", 0},    {"X0", 0},
        {"Y7", 0},   {"W0", 0},   {"V0", 0},   {"Z15", 0},
    };
    for (const auto& [device, value] : cells)
        EXPECT_EQ(PeekSim(im, device), value) << device;
    // Only the value and contact of T250 survive, not its set value; likewise M600 is latched but
    // its previous state is not.
    EXPECT_EQ(im.tSet[250], 0);
    EXPECT_EQ(im.prevM[600], 0);
}

// Parameters read as the lowest and highest numbers there are: a start at
// or below its area's first element clears nothing below the latched range,
// an end past the last clearable element nothing above it.
TEST(SimStatementList, LatchParametersAtTheEndsOfTheNumberRange) {
    // These are the limits of int64_t, where a bound computed one below the start or one past the
    // end would overflow. The S pair goes beyond them and must act like the limits.
    const std::string lowest = "-9223372036854775808", highest = "9223372036854775807";
    SimRig rig;
    FillSimImage(rig.state.image);
    PrepareSimulation(rig.state, {},
                      {lowest, highest, "-99999999999999999999", "99999999999999999999", lowest, "0", lowest,
                       highest, lowest, lowest},
                      nullptr);
    const SimDeviceImage& im = rig.state.image;
    // M, S and the counters from C200 are latched from end to end and stay. The first counter
    // range ends at 0 and the D range ends where it starts, below D0, so nothing in those two
    // areas is kept.
    const std::pair<const char*, int64_t> cells[] = {
        {"M0", 1},   {"M1022", 1}, {"S0", 1},   {"S1022", 1}, {"C0", 0},
        {"C198", 0}, {"C200", 1},  {"C510", 1}, {"D0", 0},    {"D510", 0},
    };
    for (const auto& [device, value] : cells)
        EXPECT_EQ(PeekSim(im, device), value) << device;
}

TEST(SimStatementList, ClearsEverythingWithoutLatchAndNothingWithM8033) {
    SimRig rig;
    FillSimImage(rig.state.image);
    // Two parameters are too few to describe the latched ranges and count as none. The whole image
    // then equals a fresh one, including cells such as M1023 and T250 that survive a latched
    // clearing.
    PrepareSimulation(rig.state, {}, {"1", "2"}, nullptr);
    EXPECT_TRUE(rig.state.image == SimDeviceImage{});

    FillSimImage(rig.state.image);
    // Must follow FillSimImage, which sets M8033 to 0.
    rig.state.image.m[8033] = 1;
    rig.state.image.d[8067] = 6706;
    const SimDeviceImage before = rig.state.image;
    PrepareSimulation(rig.state, {}, {}, nullptr);
    EXPECT_EQ(rig.state.image.d[100], 1);
    EXPECT_EQ(rig.state.image.m[500], 1);
    EXPECT_EQ(rig.state.image.tValue[3], 1);
    // The error specials are reset whatever M8033 says.
    EXPECT_EQ(rig.state.image.m[8067], 0);
    EXPECT_EQ(rig.state.image.d[8067], 0);
    EXPECT_EQ(rig.state.image.m[8060], 0);
    EXPECT_EQ(rig.state.image.m[8033], 1);
    // The reset error cells are enough to make the image differ from the copy taken before.
    EXPECT_FALSE(rig.state.image == before);
}

// Even with no programs, preparation must drop what an earlier run left behind, or the next run
// would start with old stack entries and an old tick count.
TEST(SimStatementList, ResetsTheLogicState) {
    SimRig rig;
    rig.state.logic.accumulator = 0x55;
    rig.state.logic.stack = {1, 2};
    rig.state.logic.mcEnable = 0;
    rig.state.logic.activeStl = 4;
    rig.state.clockRelays.tickCounter = 77;
    PrepareSimulation(rig.state, {}, {}, nullptr);
    // Comparing the whole structure also covers the fields this test does not set.
    EXPECT_TRUE(rig.state.logic == SimLogicState{});
    EXPECT_EQ(rig.state.clockRelays.tickCounter.load(), 0);
}

} // namespace
} // namespace qv
