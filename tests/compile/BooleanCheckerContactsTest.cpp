// Contact blocks, double outputs and high-speed resources: the whole error
// list of Run.
#include "BooleanCheckerSupport.h"

#include <map>
#include <set>

namespace qv::test {
namespace {

// Rows in the expected errors are zero-based line indexes, and the order must match too. In "nine
// blocks", nine LD and eight ORB leave one open block for OUT; with ten LD the tenth, at row 9, is
// the one reported.
TEST_F(BooleanCheckerTest, ContactBlocks) {
    // Run applies its other rules as well, so an empty list proves that they stay silent too. A
    // trailing ORB serves as a probe: alone it gives {20, 0}, so its absence from the "MPP with a
    // block open" and "MPS without input" errors shows that the contact rule had already stopped.
    ExpectTable({
        {"AND after an output opens a block", {"LD X000", "OUT Y000", "AND X001", "OUT Y001"}, {}},
        {"output first", {"OUT Y000"}, {{20, 0}}},
        {"AND first", {"AND X000", "OUT Y000"}, {{20, 0}, {20, 1}}},
        {"two blocks at an output", {"LD X000", "LD X001", "OUT Y000"}, {{20, 2}}},
        {"blocks joined by ORB", {"LD X000", "LD X001", "ORB", "OUT Y000"}, {}},
        {"blocks joined by ANB", {"LD X000", "LD X001", "ANB", "OUT Y000"}, {}},
        {"nine blocks", Chain({Repeat("LD X000", 9), Repeat("ORB", 8), {"OUT Y000"}}), {}},
        {"tenth block", Chain({Repeat("LD X000", 10), Repeat("ORB", 9), {"OUT Y000"}}), {{20, 9}}},
        {"ORB without blocks", {"ORB"}, {{20, 0}}},
        {"ANB without blocks", {"ANB"}, {{20, 0}}},
        {"ANB that empties the stack", {"LD X000", "ANB", "OUT Y000"}, {{20, 1}, {20, 2}}},
        {"ANB after an output", {"LD X000", "OUT Y000", "LD X001", "ANB", "OUT Y001"}, {}},
        {"branch stack", {"LD X000", "MPS", "AND X001", "OUT Y000", "MPP", "AND X002", "OUT Y001"}, {}},
        // The rule ends at the MPP and also names the statement before it.
        {"MPP with a block open",
         {"LD X000", "MPS", "AND X001", "MPP", "OUT Y000", "OUT Y001", "ORB"},
         {{20, 3}, {20, 2}}},
        {"MRD with a block open",
         {"LD X000", "MPS", "AND X001", "OUT Y000", "MRD", "LD X002", "MRD", "OUT Y001", "MPP", "OUT Y002"},
         {{20, 6}, {20, 5}}},
        {"MPS without input ends the rule", {"MPS", "OUT Y000", "MPP", "OUT Y001", "ORB"}, {{20, 0}}},
        {"label inside a block", {"LD X000", "P1", "OUT Y000"}, {{20, 1}}},
        {"standalone instruction with a block open", {"LD X000", "FEND", "END"}, {{20, 1}, {20, 2}}},
        {"block open at the end", {"LD X000", "OUT Y000", "LD X001"}, {{20, 2}}},
        {"STL lets an output follow", {"STL S0", "OUT Y000", "RET", "END"}, {}},
        {"comparison contacts",
         {"LD> D0 K1", "AND<= D1 K2", "DOR<> D2 D4", "OUT Y000", "LDP= D0 K0", "LD<> D1 K1", "ORB",
          "OUT Y001"},
         {}},
        // Edge contacts other than LDP and LDF belong to no group: nothing is
        // checked for them.
        {"ANDP first is not checked", {"ANDP X000", "OUT Y000"}, {{20, 1}}},
        {"ORF first is not checked", {"ORF X000", "OUT Y000"}, {{20, 1}}},
        {"ANDF after an output opens no block", {"LD X000", "OUT Y000", "ANDF X001"}, {}},
    });
}

// Programs checked as one list: a block left open at a program's end is that
// program's error at its last statement, and the next program starts as the
// list does (no block open, no output before it).
TEST_F(BooleanCheckerTest, ContactBlocksCloseWithinEachProgram) {
    // The chart is correct by itself: it opens with LD, and its RET ends the STL blocks. Errors in
    // the cases that append it therefore come from the statements before it.
    const std::vector<std::string> chart = {"LD M8002", "SET S0",  "STL S0",   "LD X001",
                                            "SET S20",  "STL S20", "OUT Y001", "RET"};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Row index at which each program begins. Two equal neighbours, as in {0, 3, 3}, make an
        // empty program, which must not repeat or move the error at row 2.
        std::vector<int32_t> starts;
        // Rows count through the whole list, not from the program's start. With starts {0, 2}, the
        // AND that opens the second program is reported at row 2 and its OUT at row 3; as one
        // program the same four lines have no error. A closing comment row is skipped: with
        // "*note" at row 3 the error stays at row 2.
        Errors expected;
    } cases[] = {
        {"a chart after an open block",
         Chain({{"LD X000", "OUT Y000", "LD X003"}, chart}),
         {0, 3},
         {{20, 2}}},
        {"an empty program between",
         Chain({{"LD X000", "OUT Y000", "LD X003"}, chart}),
         {0, 3, 3},
         {{20, 2}}},
        {"a comment line ends the program",
         Chain({{"LD X000", "OUT Y000", "LD X003", "*note"}, chart}),
         {0, 4},
         {{20, 2}}},
        {"open at the end of the last", {"LD X000", "OUT Y000", "LD X001"}, {0, 2}, {{20, 2}}},
        {"AND first in a program after an output",
         {"LD X000", "OUT Y000", "AND X001", "OUT Y001"},
         {0, 2},
         {{20, 2}, {20, 3}}},
        {"each program closed", Chain({{"LD X000", "OUT Y000"}, chart}), {0, 2}, {}},
    };
    // Check has no parameter for program starts, so the loop builds the checker itself. It sets no
    // model family either, so these cases run on the family that is current when the test begins.
    for (const Case& c : cases) {
        SetLines(program, c.lines);
        // A new checker for every case keeps errors and starts of one case out of the next.
        CBooleanChecker checker;
        checker.SetProgram(program);
        // The starts must be in place before Run, because they decide where an open block is
        // reported.
        checker.programStarts = c.starts;
        checker.Run();
        EXPECT_EQ(checker.errors, c.expected) << c.name;
    }
}

// The later of two writes to a device gets the error: OUT Y000 at row 1 and SET Y000 at row 3 give
// {26, 3}.
TEST_F(BooleanCheckerTest, DoubleOutputs) {
    // The device alone decides, not the other operands: OUT T0 K10 and OUT T0 K20 still clash. MC
    // counts as a write to a Y device but not to an M device, so M100 may appear in two MC and an
    // OUT.
    ExpectTable({
        {"OUT then SET", {"LD X000", "OUT Y000", "LD X001", "SET Y000"}, {{26, 3}}},
        {"SET twice", {"LD X000", "SET M0", "SET M0"}, {{26, 2}}},
        {"PLS and PLF", {"LD X000", "PLS M0", "LD X001", "PLF M0"}, {{26, 3}}},
        {"OUTI", {"LD X000", "OUTI Y000", "LD X001", "OUT Y000"}, {{26, 3}}},
        {"RST is never counted", {"LD X000", "RST M0", "LD X001", "RST M0", "SET M0"}, {}},
        {"MC with an M device is never counted",
         {"LD X000", "MC N0 M100", "MCR N0", "LD X001", "MC N0 M100", "MCR N0", "LD X002", "OUT M100"},
         {}},
        {"MC with a Y device", {"LD X000", "MC N0 Y000", "LD X001", "OUT Y000", "MCR N0"}, {{26, 3}}},
        {"OUT timer twice", {"LD X000", "OUT T0 K10", "LD X001", "OUT T0 K20"}, {{26, 3}}},
    });
}

// In these cases code 29 marks an input claimed twice, 30 a pulse output claimed twice, and 31 a
// pulse output that clashes with a counter in use. Cases that give no family run on family 0.
TEST_F(BooleanCheckerTest, HighSpeedResources) {
    // Run on two families: the PLSY on Y000 at row 3 clashes with C237 on family 1 and is accepted
    // on family 3.
    const std::vector<std::string> sharedCounter = {"LD X000", "OUT C237 K10", "LD X001",
                                                    "PLSY K1000 D0 Y000"};
    // SLCH K2 selects the group for the DPPMI that follows, so the PLSY on Y002 at row 5 meets an
    // output already claimed. Without SLCH, as in the DCWI case below, group 0 applies.
    const std::vector<std::string> axisGroup2 = {"LD X000",     "SLCH K2", "LD X001",
                                                 "DPPMI D0 D2", "LD X002", "PLSY K1 D0 Y002"};
    // Several programs appear twice with only the family changed, which pins down where a resource
    // starts to count. C250 and C242 share X002 and X003, yet clash on family 4 and not on family
    // 2. For DRVI the output is the second operand from the end: in "K1 K2 Y001 Y004" that is
    // Y001, so the PWM on Y001 collides.
    ExpectTable({
        {"counters sharing X000", {"LD X000", "OUT C235 K10", "LD X001", "OUT C241 K10"}, {{29, 3}}},
        {"counters on separate inputs", {"LD X000", "OUT C235 K10", "LD X001", "OUT C236 K10"}, {}},
        // The counters claim first, so the interrupt is reported wherever it stands.
        {"interrupt before its counter",
         {"LD X000", "OUT Y000", "FEND", "I001", "LD X001", "OUT C235 K10", "IRET", "END"},
         {{29, 3}}},
        {"rising and falling interrupt of one input",
         {"LD X000", "OUT Y000", "FEND", "I000", "IRET", "I001", "IRET", "END"},
         {{29, 5}}},
        {"SPD on a counter input", {"LD X000", "OUT C235 K10", "LD X001", "SPD X000 K100 D0"}, {{29, 3}}},
        {"C250 is no high-speed counter on family 2",
         {"LD X000", "OUT C250 K10", "LD X001", "OUT C242 K10"},
         {},
         2},
        {"C250 on family 4", {"LD X000", "OUT C250 K10", "LD X001", "OUT C242 K10"}, {{29, 3}}, 4},
        {"C500 on family 5", {"LD X000", "OUT C500 K10", "FEND", "IA00", "IRET", "END"}, {{29, 3}}, 5},
        {"C500 on family 4", {"LD X000", "OUT C500 K10", "FEND", "IA00", "IRET", "END"}, {}, 4},
        {"SPD on X010, family 5", {"LD X000", "OUT C504 K10", "LD X001", "SPD X011 K100 D0"}, {{29, 3}}, 5},
        {"pulse output twice",
         {"LD X000", "PLSY K1000 D0 Y000", "LD X001", "PLSY K1000 D0 Y000"},
         {{30, 3}},
         3},
        {"pulse output, second operand from the end",
         {"LD X000", "DRVI K1 K2 Y001 Y004", "LD X001", "PWM K1 K2 Y001"},
         {{30, 3}},
         3},
        {"Y000 beside C237 on family 1", sharedCounter, {{31, 3}}, 1},
        {"Y000 beside C237 on family 3", sharedCounter, {}, 3},
        {"Y001 beside C253 on family 0",
         {"LD X000", "OUT C253 K10", "LD X001", "PLSY K1000 D0 Y001"},
         {{31, 3}}},
        {"Y002 twice on family 5", {"LD X000", "PWM K1 K2 Y002", "LD X001", "PWM K1 K2 Y002"}, {{30, 3}}, 5},
        {"Y002 twice on family 3", {"LD X000", "PWM K1 K2 Y002", "LD X001", "PWM K1 K2 Y002"}, {}, 3},
        {"axis group 2 claims Y002 and Y003", axisGroup2, {{30, 5}}, 5},
        {"axis group 0 claims Y000 and Y001",
         {"LD X000", "DCWI D0 D2", "LD X001", "PLSY K1 D0 Y001"},
         {{30, 3}},
         5},
        {"interpolation claims three outputs",
         {"LD X000", "DLINI D0 D2", "LD X001", "PLSY K1 D0 Y002"},
         {{30, 3}},
         5},
    });
}

// Every high-speed counter claims exactly its own inputs: an SPD on each
// input after the counter is reported just for those.
TEST_F(BooleanCheckerTest, CounterInputs) {
    // A counter's set must be complete, since an input left out is expected to give no error.
    // C244, for example, must clash on X000, X001 and X004 and stay silent on X002.
    const std::map<int, std::set<std::string>> inputs = {
        {235, {"X000"}},
        {236, {"X001"}},
        {237, {"X002"}},
        {238, {"X003"}},
        {239, {"X004"}},
        {240, {"X005"}},
        {241, {"X000", "X001"}},
        {242, {"X002", "X003"}},
        {243, {"X004", "X005"}},
        {244, {"X000", "X001", "X004"}},
        {245, {"X002", "X003", "X005"}},
        {246, {"X000", "X001"}},
        {247, {"X000", "X001", "X002"}},
        {248, {"X003", "X004", "X005"}},
        {249, {"X001", "X002", "X003", "X005"}},
        {250, {"X002", "X003"}},
        {251, {"X000", "X001"}},
        {252, {"X000", "X001", "X002"}},
        {253, {"X002", "X003", "X004"}},
        {254, {"X000", "X001", "X002", "X005"}},
        {255, {"X004", "X005"}},
        {500, {"X010"}},
        {501, {"X011"}},
        {502, {"X012"}},
        {503, {"X013"}},
        {504, {"X010", "X011"}},
        {505, {"X012", "X013"}},
        {506, {"X010", "X011"}},
        {507, {"X010", "X011", "X012"}},
        {508, {"X012", "X013"}},
    };
    for (const auto& [counter, claimed] : inputs) {
        // An input added to a set above must also stand in this list, otherwise it is never tried.
        for (const char* input :
             {"X000", "X001", "X002", "X003", "X004", "X005", "X010", "X011", "X012", "X013"}) {
            // Row 3 is the SPD; the counter's OUT stands at row 1 and claims first.
            const Errors expected = claimed.count(input) ? Errors{{29, 3}} : Errors{};
            // Family 5 is needed for the whole map: the table above shows C500 claiming its input
            // there but not on family 4.
            EXPECT_EQ(Check({"LD X000", "OUT C" + std::to_string(counter) + " K10", "LD X001",
                             std::string("SPD ") + input + " K100 D0"},
                            5),
                      expected)
                << "C" << counter << " " << input;
        }
    }
}

// The input an interrupt label claims: its number read in hexadecimal.
TEST_F(BooleanCheckerTest, InterruptInputs) {
    // The hexadecimal value splits into an input digit and a two-digit remainder of 00 or 01. IA00
    // is A and 00, giving X010; I1 equals I001, giving X000. I010 and I102 fail on the remainder,
    // I600 on the input digit.
    struct Case {
        const char* label;
        const char* input; // nullptr: the label claims none
    } cases[] = {
        {"I001", "X000"}, {"I000", "X000"}, {"I101", "X001"},  {"I200", "X002"},  {"I301", "X003"},
        {"I400", "X004"}, {"I501", "X005"}, {"IA00", "X010"},  {"IB01", "X011"},  {"IC00", "X012"},
        {"ID01", "X013"}, {"I1", "X000"},   {"I600", nullptr}, {"I010", nullptr}, {"I102", nullptr},
    };
    for (const Case& c : cases) {
        // Trying every input, not just the expected one, also catches a label that claims the
        // wrong input or more than one.
        for (const char* input :
             {"X000", "X001", "X002", "X003", "X004", "X005", "X010", "X011", "X012", "X013"}) {
            // The null test must come first, because building a std::string from a null pointer is
            // undefined behaviour.
            const bool shared = c.input && std::string(c.input) == input;
            // The label at row 3 gets the error, although the SPD sharing its input stands above
            // it at row 1.
            const Errors expected = shared ? Errors{{29, 3}} : Errors{};
            // FEND before the label and IRET after it keep the routine rules quiet, so only a
            // shared input can add an error.
            EXPECT_EQ(
                Check({"LD X000", std::string("SPD ") + input + " K100 D0", "FEND", c.label, "IRET", "END"},
                      5),
                expected)
                << c.label << " " << input;
        }
    }
}

} // namespace
} // namespace qv::test
