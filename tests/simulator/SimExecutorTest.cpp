// One scan of small programs: contacts, the logic stack, coils, SET, RST,
// result codes and their error relays.
#include "SimOneScanCases.h"
#include "SimTestRig.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimInterpreter.h"
#include "simulator/SimScanCycle.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A row gives a name, the program, the cells set beforehand and the cells expected after one scan.
// The two optional numbers at the end are the expected run flag and the expected logic
// accumulator. The accumulator is compared as a whole number, so it also shows results still
// waiting below the newest one. Refused operands such as LD D0 set M8067 with 6706 in D8067 and
// let the scan go on, while structural errors in the 66xx range set M8066 and stop the run.
TEST(SimExecutors, OneScanOfSmallPrograms) {
    // The accumulator keeps one bit per load, newest in bit 0, and holds eight. In "ORB and ANB
    // driven" it goes 0, 01, 1 after ORB, 11 after LD X2 and 1 after ANB. In "nine loads lose the
    // first" the 1 from X0 is pushed out by the ninth load, which leaves 0. Indexes are not
    // applied to bit contacts: LD M10Z1 with Z1 at 5 reads M10, and AND M10Z1 is refused without
    // changing the result, although M15 is on.
    const OneScanCase cases[] = {
        {"AND clears the result", {"LD X0", "AND X1", "OUT Y0"}, {{"X0", 1}}, {{"Y0", 0}}},
        {"ANI keeps it", {"LD X0", "ANI X1", "OUT Y0"}, {{"X0", 1}}, {{"Y0", 1}}},
        {"ORI sets it", {"LD X0", "ORI X1", "OUT Y0"}, {}, {{"Y0", 1}}},
        {"ORB", {"LD X0", "LD X1", "ORB", "OUT Y0"}, {{"X1", 1}}, {{"Y0", 1}}, 1, 1},
        {"ORB and ANB", {"LD X0", "LD X1", "ORB", "LD X2", "ANB", "OUT Y0"}, {{"X0", 1}}, {{"Y0", 0}}, 1, 0},
        {"ORB and ANB driven",
         {"LD X0", "LD X1", "ORB", "LD X2", "ANB", "OUT Y0"},
         {{"X1", 1}, {"X2", 1}},
         {{"Y0", 1}},
         1,
         1},
        {"nine loads lose the first",
         {"LD X0", "LD X1", "LD X1", "LD X1", "LD X1", "LD X1", "LD X1", "LD X1", "LD X1"},
         {{"X0", 1}},
         {},
         1,
         0},
        {"ninth MPS",
         {"LD X0", "MPS", "MPS", "MPS", "MPS", "MPS", "MPS", "MPS", "MPS", "MPS", "OUT Y0"},
         {{"X0", 1}},
         {{"M8066", 1}, {"D8066", 6603}, {"Y0", 0}},
         0},
        {"MRD after MPP",
         {"LD X0", "MPS", "MPP", "MRD", "OUT Y0"},
         {{"X0", 1}},
         {{"M8066", 1}, {"D8066", 6604}, {"Y0", 0}},
         0},
        {"MPS MRD MPP",
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "OUT Y1", "MPP", "ANI X1", "OUT Y2"},
         {{"X0", 1}},
         {{"Y0", 0}, {"Y1", 1}, {"Y2", 1}}},
        {"word contact",
         {"LD D0", "LD X0", "OUT Y0"},
         {{"X0", 1}},
         {{"M8067", 1}, {"D8067", 6706}, {"Y0", 1}}},
        {"load without operand", {"LD X0", "OUT Y0", "LD", "OUT Y1"}, {{"X0", 1}}, {{"Y0", 1}, {"Y1", 0}}, 0},
        {"indexed load", {"LD M10Z1", "OUT Y0"}, {{"M10", 1}, {"Z1", 5}}, {{"Y0", 1}}},
        {"indexed AND",
         {"LD X0", "AND M10Z1", "OUT Y0"},
         {{"X0", 1}, {"M15", 1}, {"Z1", 5}},
         {{"M8067", 1}, {"Y0", 1}}},
        {"INV", {"LD X0", "INV", "OUT Y0"}, {}, {{"Y0", 1}}},
        {"pulse compare contacts have no effect",
         {"LD X0", "LDP= D0 K5", "DANDP> D0 K1", "OUT Y0"},
         {{"X0", 1}, {"D0", 5}},
         {{"Y0", 1}},
         1,
         1},
        {"unknown mnemonic", {"XYZ K1", "LD X0", "OUT Y0"}, {{"X0", 1}}, {{"Y0", 1}, {"M8067", 0}}},
        {"END ends the pass", {"LD X0", "END", "OUT Y0"}, {{"X0", 1}}, {{"Y0", 0}}},
        {"counter at the top of its cell",
         {"LD X0", "OUT C0 K-1"},
         {{"X0", 1}, {"C0", 2147483647}},
         {{"C0", -2147483648LL}, {"c0", 0}}},
        {"counter past 234", {"LD X0", "OUT C240 K5"}, {{"X0", 1}}, {{"C240", 0}, {"c240", 0}}},
        {"timer out of range",
         {"LD X0", "OUT T600 K5", "OUT Y0"},
         {{"X0", 1}},
         {{"M8067", 1}, {"D8067", 6706}, {"Y0", 1}}},
        {"counter out of range", {"LD X0", "OUT C300 K5"}, {{"X0", 1}}, {{"M8067", 1}}},
        {"timer without set value", {"LD X0", "OUT T0"}, {{"X0", 1}}, {{"M8067", 0}}, 0},
        {"OUT to a constant", {"LD X0", "OUT K1"}, {{"X0", 1}}, {{"M8067", 1}}},
        {"RST W and groups do nothing",
         {"LD X0", "RST W0", "RST K4M0"},
         {{"X0", 1}, {"W0", 5}, {"M0", 1}},
         {{"W0", 5}, {"M0", 1}, {"M8067", 0}}},
        {"RST 32-bit counter",
         {"LD X0", "RST C210"},
         {{"X0", 1}, {"C210", -7}, {"c210", 1}},
         {{"C210", 0}, {"c210", 0}}},
        {"RST timer", {"LD X0", "RST T5"}, {{"X0", 1}, {"T5", 9}, {"t5", 1}}, {{"T5", 0}, {"t5", 0}}},
        {"RST indexed register", {"LD X0", "RST D10Z1"}, {{"X0", 1}, {"Z1", 2}, {"D12", 9}}, {{"D12", 0}}},
        {"RST undriven", {"LD X0", "RST M0", "SET M1"}, {{"M0", 1}}, {{"M0", 1}, {"M1", 0}}},
        {"SET", {"LD X0", "SET M1"}, {{"X0", 1}}, {{"M1", 1}}},
        {"OUTI", {"LD X0", "OUTI Y1"}, {}, {{"Y1", 1}}},
        {"OUTI without operand", {"LD X0", "OUTI", "OUT Y0"}, {}, {{"M8067", 1}, {"Y0", 0}}},
        {"OUT S outside STL", {"LD X0", "OUT S21"}, {{"X0", 1}}, {{"S21", 1}}},
        {"SET S transfers the step",
         {"STL S20", "LD X0", "SET S21", "RET"},
         {{"S20", 1}, {"X0", 1}},
         {{"S20", 0}, {"S21", 1}}},
        {"SET S with M8040 keeps the step",
         {"STL S20", "LD X0", "SET S21", "RET"},
         {{"S20", 1}, {"X0", 1}, {"M8040", 1}},
         {{"S20", 1}, {"S21", 0}}},
        {"a coil right after STL follows the step",
         {"LD X0", "STL S20", "OUT Y0", "RET"},
         {{"S20", 1}},
         {{"Y0", 1}},
         1,
         1},
        {"a coil right after grouped STLs follows the steps",
         {"LD X0", "STL S20", "STL S21", "OUT Y0", "RET"},
         {{"S20", 1}, {"S21", 1}},
         {{"Y0", 1}}},
        {"grouped steps both on",
         {"STL S20", "STL S21", "LD M8000", "OUT Y0", "RET"},
         {{"S20", 1}, {"S21", 1}},
         {{"Y0", 1}}},
        {"grouped steps one off",
         {"STL S20", "STL S21", "LD M8000", "OUT Y0", "RET", "LD M8000", "OUT Y1"},
         {{"S21", 1}},
         {{"Y0", 0}, {"Y1", 1}}},
        {"FOR K0 skips its body",
         {"FOR K0", "LD M8000", "OUT Y0", "NEXT", "LD M8000", "OUT Y1"},
         {},
         {{"Y0", 0}, {"Y1", 1}}},
        {"FOR without NEXT",
         {"FOR K2", "LD M8000", "OUT Y0"},
         {},
         {{"M8066", 1}, {"D8066", 6610}, {"Y0", 0}},
         0},
        {"FOR count refused", {"FOR Q1", "NEXT", "LD M8000", "OUT Y0"}, {}, {{"M8067", 1}, {"Y0", 1}}},
        {"FOR count from a register", {"FOR D0", "LDI M0", "OUT M0", "NEXT"}, {{"D0", 3}}, {{"M0", 1}}},
        {"nested FOR",
         {"FOR K2", "FOR K2", "LDI M0", "OUT M0", "NEXT", "LDI M1", "OUT M1", "NEXT"},
         {},
         {{"M0", 0}, {"M1", 0}}},
        {"stop inside a FOR body ends the scan",
         {"FOR K2", "MPP", "NEXT", "LD M8000", "OUT Y0"},
         {},
         {{"M8066", 1}, {"D8066", 6604}, {"Y0", 0}},
         0},
        {"SRET without CALL",
         {"SRET", "LD M8000", "OUT Y0"},
         {},
         {{"M8066", 1}, {"D8066", 6607}, {"Y0", 0}},
         0},
        {"CALL from a register",
         {"LD M8000", "CALL D0", "FEND", "P4", "LD M8000", "OUT Y0", "SRET"},
         {{"D0", 4}},
         {{"Y0", 1}}},
        {"CALL without a label", {"LD M8000", "CALL"}, {}, {}, 0},
        {"undriven CALL", {"LD X0", "CALL P9", "LD M8000", "OUT Y0"}, {}, {{"Y0", 1}, {"M8065", 0}}},
        {"CALL nested without end",
         {"P1", "LD M8000", "CALL P1"},
         {},
         {{"M8066", 1}, {"D8066", SimResult::NestedTooDeep}},
         0},
        {"JCS without JCR ends the scan", {"LD M8000", "JCS", "OUT Y0"}, {}, {{"Y0", 0}}},
        {"MCR above the level", {"LD M8000", "MCR N0"}, {}, {{"M8066", 1}, {"D8066", 6613}}, 0},
        {"MC without device", {"LD M8000", "MC N0"}, {}, {{"M8066", 0}}, 0},
        {"MC to a constant", {"LD M8000", "MC N0 K1", "OUT Y0"}, {}, {{"M8067", 1}, {"Y0", 1}}},
        {"SMCS off and SMCR",
         {"LD X0", "SMCS", "LD M8000", "OUT Y0", "SMCR", "LD M8000", "OUT Y1"},
         {},
         {{"Y0", 0}, {"Y1", 1}}},
    };
    // The FOR rows are judged by the final state of a bit that is inverted on every pass. Three
    // passes from D0 leave M0 on (0, 1, 0, 1). Nested K2 loops invert M0 four times and M1 twice,
    // so both end off.
    RunOneScanCases(cases);
}

// The watchdog has to end a scan that would never finish and also one that would merely take too
// long. A stop clears the run flag, and the statement counter then shows how far the scan got.
TEST(SimScan, WatchdogStopsAnEndlessJumpAndCountsForBodies) {
    // The first program jumps back to its own label without end, because M8000 is on while
    // running. The second would finish by itself, but only after 32767 passes, so it shows that
    // statements repeated inside a FOR body are added to the counter and not just the three lines
    // of the program.
    const std::vector<std::string> programs[] = {
        {"P0", "LD M8000", "CJ P0"},
        {"FOR K32767", "LD M0", "NEXT"},
    };
    for (const auto& program : programs) {
        // The last statement, CJ P0 or NEXT, is enough to tell the two programs apart in a failure
        // message.
        SCOPED_TRACE(program.back());
        SimRig rig;
        rig.clock.step = 100; // each reading is 100 ms later
        rig.Load(program);
        RunSimScan(rig.state);
        EXPECT_EQ(rig.state.runFlag, 0);
        EXPECT_EQ(rig.state.image.m[8060], 0); // the watchdog sets no error relay
        // Elapsed time alone must not stop the scan. Even with a clock that leaps 100 ms per
        // reading, the statement count has to pass this threshold first.
        EXPECT_GT(rig.state.scanStatements, kSimWatchdogStatements);
        // The upper bound proves an early stop: 32767 passes of even a single counted statement
        // would go well beyond 20000.
        EXPECT_LT(rig.state.scanStatements, 20000);
    }
}

// Comparisons and arithmetic treat a register as a signed 16-bit word, and the forms with a
// leading D join two registers with the low half first. With 0xFFFF in D0 and 0 in D1, LD> D0 K0
// sees -1 and is false, while DLD> sees 65535 and is true. Expected cells are written as unsigned
// words, so a result of -6 appears as 0xFFFA followed by 0xFFFF.
TEST(SimExecutors, AppliedInstructionsInOneScan) {
    // In the first row 65531 is -5, so LD= gives 1 and LD<> gives 0, which makes the accumulator
    // binary 10, or 2. In "AND= keeps bit 1" the accumulator goes 1, 11, then 10 because D1 is not
    // 2, and ORB joins both bits into 1. Under master control the compare still puts 1 in the
    // accumulator, yet OUT leaves Y0 off, so the enable is kept apart from the contact result. MUL
    // of 300 by 300 gives 90000, stored as 24464 and 1.
    const OneScanCase cases[] = {
        {"LD= and LD<>", {"LD= D0 K-5", "LD<> D0 K-5"}, {{"D0", 65531}}, {}, 1, 2},
        {"LD> signed word", {"LD> D0 K0"}, {{"D0", 0xFFFF}}, {}, 1, 0},
        {"DLD> double word", {"DLD> D0 K0"}, {{"D0", 0xFFFF}}, {}, 1, 1},
        {"AND= keeps bit 1", {"LD X0", "LD= D0 K1", "AND= D1 K2", "ORB"}, {{"X0", 1}, {"D0", 1}}, {}, 1, 1},
        {"compare under master control",
         {"LD X0", "MC N0 M100", "LD= D0 K0", "OUT Y0"},
         {},
         {{"Y0", 0}},
         1,
         1},
        {"AND> missing", {"LD X0", "AND> D0"}, {{"X0", 1}}, {}, 0, 1},
        {"OR< refused", {"LD X0", "OR< Q1 K1", "OUT Y0"}, {}, {{"M8067", 1}, {"Y0", 0}}},
        {"CMP signed", {"LD M8000", "CMP K-1 K1 M0"}, {{"M0", 1}}, {{"M0", 0}, {"M1", 0}, {"M2", 1}}},
        {"CMP word devices", {"LD M8000", "CMP D0 D1 M0"}, {{"D0", 65535}, {"D1", 1}}, {{"M2", 1}}},
        {"CMP to a register", {"LD M8000", "CMP K1 K1 D5"}, {}, {{"M8067", 1}, {"D5", 0}}},
        {"CMP undriven", {"LD X0", "CMP K1 K1 M0"}, {{"M0", 1}}, {{"M0", 1}, {"M1", 0}}},
        {"ZCP raised limit",
         {"LD M8000", "ZCP K100 K50 D0 M0"},
         {{"D0", 100}},
         {{"M0", 0}, {"M1", 1}, {"M2", 0}}},
        {"ZCP signed limits", {"LD M8000", "ZCP D1 D2 D0 M0"}, {{"D1", 65531}, {"D2", 10}}, {{"M1", 1}}},
        {"SMOV m2 0", {"LD M8000", "SMOV K0 K1 K0 D0 K1"}, {{"D0", 12345}}, {{"D0", 2345}}},
        {"SMOV past four digits",
         {"LD M8000", "SMOV K1 K5 K1 D0 K1"},
         {{"D0", 7}},
         {{"D0", 7}, {"M8067", 1}}},
        {"SMOV source too large", {"LD M8000", "SMOV K10000 K1 K1 D0 K1"}, {}, {{"M8067", 1}}},
        {"SMOV hexadecimal",
         {"LD M8000", "SMOV H1234 K4 K1 D0 K1"},
         {{"M8168", 1}, {"D0", 0xABCD}},
         {{"D0", 0xABC1}}},
        {"CML",
         {"LD M8000", "CML K5 D0", "DCML K0 D2"},
         {},
         {{"D0", 0xFFFA}, {"D2", 0xFFFF}, {"D3", 0xFFFF}}},
        {"BMOV",
         {"LD M8000", "BMOV D0 D1 K3"},
         {{"D0", 1}, {"D1", 2}, {"D2", 3}},
         {{"D1", 1}, {"D2", 2}, {"D3", 3}}},
        {"BMOV backwards",
         {"LD M8000", "BMOV D0 D1 K2"},
         {{"D1", 5}, {"D2", 6}, {"M8024", 1}},
         {{"D0", 5}, {"D1", 6}}},
        {"BMOV n 513", {"LD M8000", "BMOV D0 D1 K513"}, {{"D0", 1}}, {{"D1", 0}, {"M8067", 1}}},
        {"FMOV", {"LD M8000", "FMOV K7 D10 K3"}, {}, {{"D10", 7}, {"D11", 7}, {"D12", 7}, {"D13", 0}}},
        {"DFMOV",
         {"LD M8000", "DFMOV K7 D10 K3"},
         {},
         {{"D10", 7}, {"D11", 0}, {"D12", 7}, {"D14", 7}, {"D16", 0}}},
        {"XCH", {"LD M8000", "XCH D0 D1"}, {{"D0", 1}, {"D1", 2}}, {{"D0", 2}, {"D1", 1}}},
        {"XCH byte swap", {"LD M8000", "XCH D0 D0"}, {{"D0", 0x1234}, {"M8160", 1}}, {{"D0", 0x3412}}},
        {"XCH byte swap of two",
         {"LD M8000", "XCH D0 D1"},
         {{"D0", 1}, {"M8160", 1}},
         {{"D0", 1}, {"M8067", 1}}},
        {"BCD",
         {"LD M8000", "BCD K9999 D0", "BCD K10000 D1"},
         {{"D1", 5}},
         {{"D0", 0x9999}, {"D1", 5}, {"M8067", 1}}},
        {"BCD of a negative", {"LD M8000", "BCD K-1 D0"}, {{"D0", 5}}, {{"D0", 5}, {"M8067", 1}}},
        {"BIN",
         {"LD M8000", "BIN H1234 D0", "BIN H12A4 D1"},
         {{"D1", 5}},
         {{"D0", 1234}, {"D1", 5}, {"M8067", 1}}},
        {"SUB signed words",
         {"LD M8000", "SUB D1 D2 D0"},
         {{"D1", 32767}, {"D2", 65535}},
         {{"D0", 32768}, {"M8022", 1}, {"M8021", 0}}},
        {"DADD flags",
         {"LD M8000", "DADD K-1 K-1 D0"},
         {{"M8022", 1}},
         {{"D0", 0xFFFE}, {"D1", 0xFFFF}, {"M8021", 0}, {"M8022", 0}}},
        {"MUL",
         {"LD M8000", "MUL K300 K300 D0", "MUL K-2 K3 D2"},
         {},
         {{"D0", 90000 & 0xFFFF}, {"D1", 1}, {"D2", 0xFFFA}, {"D3", 0xFFFF}}},
        {"MUL signed word", {"LD M8000", "MUL D0 K2 D2"}, {{"D0", 65535}}, {{"D2", 0xFFFE}, {"D3", 0xFFFF}}},
        {"DMUL",
         {"LD M8000", "DMUL K-1 K1 D0"},
         {},
         {{"D0", 0xFFFF}, {"D1", 0xFFFF}, {"D2", 0xFFFF}, {"D3", 0xFFFF}}},
        {"MUL refused stops", {"LD M8000", "MUL K1 K1 Q1"}, {}, {{"M8067", 0}}, 0},
        {"DDIV of the lowest by -1",
         {"LD M8000", "DDIV D0 K-1 D4"},
         {{"D1", 0x8000}},
         {{"M8067", 1}, {"D4", 0}, {"D5", 0}}},
        {"INC and DEC wrap",
         {"LD M8000", "INC D0", "DEC D1"},
         {{"D0", 32767}, {"D1", 32768}},
         {{"D0", 32768}, {"D1", 32767}}},
        {"NEG", {"LD M8000", "NEG D0", "NEG D1"}, {{"D0", 5}, {"D1", 32768}}, {{"D0", 65531}, {"D1", 32768}}},
        {"word logic",
         {"LD M8000", "WAND H0FF0 H00FF D0", "WOR H0F00 H00F0 D1", "WXOR HFFFF H0F0F D2"},
         {},
         {{"D0", 0x00F0}, {"D1", 0x0FF0}, {"D2", 0xF0F0}}},
        {"applied without operand", {"LD M8000", "MOV K1"}, {}, {}, 0},
        {"MOV to an unknown device",
         {"LD M8000", "MOV K5 Q1", "OUT Y0"},
         {},
         {{"M8067", 1}, {"D8067", 6706}, {"Y0", 1}}},
    };
    // Refusals are not uniform, and the rows pin the difference: MOV to Q1 sets M8067 and the scan
    // goes on to drive Y0, whereas MUL to Q1 leaves M8067 off and stops the run.
    RunOneScanCases(cases);
}

TEST(SimExecutors, LoadShiftsTheAccumulator) {
    SimRig rig;
    rig.Load({"LD X0"});
    // The seed 5 is binary 101. The load shifts it to 1010 and puts X0 in bit 0, giving 1011, or
    // 11. The result also depends on the scan not clearing the accumulator when it starts, since
    // that would leave 1.
    rig.state.logic.accumulator = 5;
    PokeSim(rig.state.image, "X0", 1);
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.logic.accumulator, 11);
}

// INV works on the contact result combined with the master control enable. Here X0 is 1 but the
// enable is 0, so the drive condition is 0 and its inverse is 1. Inverting the contact bit alone
// would give 0.
TEST(SimExecutors, InvInvertsTheDriveConditionUnderMasterControl) {
    SimRig rig;
    rig.Load({"LD X0", "INV"});
    PokeSim(rig.state.image, "X0", 1);
    // The enable is set by hand instead of through an MC statement, which works because the scan
    // does not restore it at its start.
    rig.state.logic.mcEnable = 0;
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.logic.accumulator & 1, 1);
}

// ApplyExecResult turns the code returned by an executor into an error relay, a register of the
// same number that holds the code, and a decision whether the run goes on.
TEST(SimInterpreter, ResultCodesSetTheirRelayAndStopTheRun) {
    struct Case {
        int32_t code;
        int32_t relay;
        int32_t stops;
    };
    // For 6507, 6613, 6706 and 2100 the relay is 8000 plus the code divided by 100, so 6507 gives
    // 8065 and 2100 gives 8021. The remaining codes share 8060, including 2006, which does not go
    // to 8020. Of these codes only 6706 lets the run continue.
    const Case cases[] = {
        {2, 8060, 1},    {2006, 8060, 1}, {-3, 8060, 1},   {6507, 8065, 1},
        {6613, 8066, 1}, {6706, 8067, 0}, {2100, 8021, 1}, {60000, 8060, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SimRig rig;
        rig.Load({"LD X0", "LD X1", "LD X2", "LD X3"});
        // Starting at 1, away from both ends of the four statements, makes a moved index
        // distinguishable from an untouched one.
        int32_t index = 1;
        ApplyExecResult(rig.state, c.code, &index);
        EXPECT_EQ(rig.state.image.m[size_t(c.relay)], 1);
        // The register holds the low 16 bits of the code, so -3 is stored as 65533, and 60000 fits
        // only because the word is unsigned.
        EXPECT_EQ(rig.state.image.d[size_t(c.relay)], uint16_t(c.code));
        EXPECT_EQ(rig.state.runFlag, c.stops ? 0 : 1);
        // A stop moves the index to the last statement, 3 in a program of four. A code that does
        // not stop leaves it at 1.
        EXPECT_EQ(index, c.stops ? 3 : 1);
    }
    SimRig rig;
    rig.Load({"LD X0", "LD X1"});
    int32_t index = 0;
    // Code 1 is the quiet stop: the index goes to the last statement and the run flag is cleared,
    // but no error relay is set. Code 2 in the table above already counts as an error.
    ApplyExecResult(rig.state, 1, &index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(rig.state.runFlag, 0);
    EXPECT_EQ(rig.state.image.m[8060], 0);
}

// The scans share one rig because the relays checked here depend on what the previous scan did. LD
// D0 is refused with 6706 without stopping the run, so an error is present while scanning
// continues.
TEST(SimScan, RunSpecialsAndErrorSummary) {
    SimRig rig;
    rig.Load({"LD D0"});
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8000], 1);
    EXPECT_EQ(rig.state.image.m[8002], 1);
    // M8004 and D8004 sum up the error that the refused load recorded, so a reader need not search
    // the individual relays.
    EXPECT_EQ(rig.state.image.m[8004], 1);
    EXPECT_EQ(rig.state.image.d[8004], 6706);
    const SimScanStatus status = RunSimScan(rig.state);
    // M8002 is on for the first running scan only, and M8003 is its opposite.
    EXPECT_EQ(rig.state.image.m[8002], 0);
    EXPECT_EQ(rig.state.image.m[8003], 1);
    EXPECT_EQ(status.kind, 1);
    EXPECT_EQ(status.code, 6706);

    // A scan with the run flag at 0 still refreshes the special relays: M8000 goes off and M8001
    // comes on.
    rig.state.runFlag = 0;
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8000], 0);
    EXPECT_EQ(rig.state.image.m[8001], 1);
    // Running again after a stopped scan raises M8002 once more, so it marks the first scan after
    // a stop and not just the first scan in the life of the rig.
    rig.state.runFlag = 1;
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8002], 1);
}

} // namespace
} // namespace qv
