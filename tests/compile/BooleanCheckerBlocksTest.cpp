// FOR, MPS, MC and STL blocks and jump ranges: the whole error list of Run.
#include "BooleanCheckerSupport.h"

namespace qv::test {
namespace {

TEST_F(BooleanCheckerTest, ForNext) {
    ExpectTable({
        {"sixteen nested loops", Chain({Repeat("FOR K1", 16), Repeat("NEXT", 16)}), {}},
        {"seventeenth FOR", Chain({Repeat("FOR K1", 17), Repeat("NEXT", 16)}), {{13, 16}}},
        {"NEXT without FOR", {"NEXT"}, {{13, 0}}},
        {"two FOR left open, the later first", {"FOR K1", "FOR K2"}, {{13, 1}, {13, 0}}},
        {"FEND inside a loop", {"FOR K1", "FEND", "NEXT", "END"}, {{13, 1}}},
        {"jump inside the loop",
         {"FOR K1", "LD X000", "CJ P5", "LD X001", "OUT Y000", "P5", "NEXT", "END"},
         {}},
        {"jump out of the loop",
         {"FOR K1", "LD X000", "CJ P5", "LD X001", "OUT Y000", "NEXT", "P5", "END"},
         {{10, 2}}},
        {"jump into a loop nested in it",
         {"FOR K1", "LD X000", "CJ P5", "FOR K2", "P5", "NEXT", "NEXT", "END"},
         {{10, 3}}},
    });
}

// A jump back out of a loop that never closes: the walk ends without a
// decision, which counts as leaving the loop.
TEST_F(BooleanCheckerTest, LoopJumpUndecidedIsAnError) {
    EXPECT_EQ(Check({"P1", "FOR K1", "LD X000", "CJ P1"}), (Errors{{10, 3}, {13, 1}, {10, 1}}));
}

TEST_F(BooleanCheckerTest, BranchStack) {
    ExpectTable({
        {"MPS nine deep",
         Chain({{"LD X000"},
                Repeat("MPS", 9),
                {"OUT Y000"},
                {"MPP", "OUT Y001", "MPP", "OUT Y002", "MPP", "OUT Y003", "MPP", "OUT Y004", "MPP",
                 "OUT Y005", "MPP", "OUT Y006", "MPP", "OUT Y007", "MPP", "OUT Y010"}}),
         {{22, 9}}},
        {"MRD without MPS", {"LD X000", "OUT Y000", "MRD", "OUT Y001"}, {{22, 2}}},
        {"MPP without MPS", {"LD X000", "OUT Y000", "MPP", "OUT Y001"}, {{22, 2}}},
        {"MPS left open", {"LD X000", "MPS", "OUT Y000"}, {{22, 1}}},
        {"two MPS left open, the later first",
         {"LD X000", "MPS", "AND X001", "MPS", "OUT Y000"},
         {{22, 3}, {22, 1}}},
    });
}

TEST_F(BooleanCheckerTest, MasterControl) {
    ExpectTable({
        {"nested levels closed by MCR N0",
         {"LD X000", "MC N0 M100", "LD X001", "MC N1 M101", "LD X002", "OUT Y000", "MCR N0", "END"},
         {}},
        // The rule stops at its first error: the stray MCR is not reported.
        {"first MC not at N0", {"LD X000", "MC N1 M100", "MCR N0", "END"}, {{11, 1}}},
        {"level skipped",
         {"LD X000", "MC N0 M100", "LD X001", "MC N2 M101", "LD X002", "OUT Y000", "MCR N0", "END"},
         {{10, 3}}},
        {"level above 7",
         Chain({{"LD X000"},
                {"MC N0 M0", "MC N1 M0", "MC N2 M0", "MC N3 M0", "MC N4 M0", "MC N5 M0"},
                {"MC N6 M0", "MC N7 M0", "MC N8 M0"}}),
         {{10, 9}}},
        {"MCR above the open level", {"LD X000", "MC N0 M100", "MCR N1", "END"}, {{10, 2}}},
        {"MCR N1 keeps N0 open",
         {"LD X000", "MC N0 M100", "LD X001", "MC N1 M101", "MCR N1", "LD X002", "OUT Y000"},
         {{11, 1}}},
        {"MC left open", {"LD X000", "MC N0 M100", "LD X001", "OUT Y000"}, {{11, 1}}},
        {"MCR without MC", {"MCR N0", "END"}, {{11, 0}}},
        {"END inside MC", {"LD X000", "MC N0 M100", "END"}, {{11, 2}}},
        // A jump out of the block is reported and the rule goes on.
        {"jump out of MC",
         {"LD X000", "MC N0 M100", "LD X001", "CJ P1", "MCR N0", "P1", "MCR N0", "END"},
         {{10, 3}, {11, 6}}},
        {"jump inside MC", {"LD X000", "MC N0 M100", "LD X001", "CJ P1", "P1", "MCR N0", "END"}, {}},
    });
}

// A jump back out of a block that never closes: the walk ends without a
// decision, which counts as leaving the block.
TEST_F(BooleanCheckerTest, MasterControlJumpUndecidedIsAnError) {
    EXPECT_EQ(Check({"P1", "LD X000", "MC N0 M100", "LD X001", "CJ P1"}),
              (Errors{{10, 4}, {11, 2}, {10, 2}}));
}

TEST_F(BooleanCheckerTest, StepLadder) {
    ExpectTable({
        {"eight STL in a row", Chain({Repeat("STL S0", 8), {"OUT Y000", "RET", "END"}}), {}},
        {"ninth STL in a row", Chain({Repeat("STL S0", 9), {"OUT Y000", "RET", "END"}}), {{14, 8}}},
        {"comment rows do not break a run",
         Chain({Repeat("STL S0", 8), {"*step", "STL S9", "OUT Y000", "RET", "END"}}),
         {{14, 9}}},
        {"RET without STL", {"RET", "END"}, {{14, 0}}},
        {"jump inside a step block",
         {"STL S0", "LD X000", "CJ P1", "OUT Y000", "RET", "P1", "END"},
         {{10, 2}}},
        {"jump label inside a step block",
         {"LD X000", "CJ P1", "STL S0", "P1", "OUT Y000", "RET", "END"},
         {{10, 2}, {10, 3}}},
        {"END inside a step block", {"STL S0", "OUT Y000", "END", "RET"}, {{14, 2}, {19, 0}}},
        {"STL without RET", {"STL S0", "OUT Y000", "END"}, {{10, 0}, {19, 0}}},
    });
}

TEST_F(BooleanCheckerTest, JumpRanges) {
    ExpectTable({
        {"END crossed", {"LD X000", "CJ P1", "END", "P1", "END"}, {{12, 2}}},
        {"over a whole loop", {"LD X000", "CJ P1", "FOR K1", "NEXT", "P1", "END"}, {}},
        {"into a loop", {"LD X000", "CJ P1", "FOR K1", "P1", "NEXT", "END"}, {{10, 2}}},
        {"over a whole MC block", {"LD X000", "CJ P1", "LD X001", "MC N0 M0", "MCR N0", "P1", "END"}, {}},
        {"into an MC block", {"LD X000", "CJ P1", "LD X001", "MC N0 M0", "P1", "MCR N0", "END"}, {{10, 3}}},
        {"over a whole step block", {"LD X000", "CJ P1", "STL S0", "OUT Y000", "RET", "P1", "END"}, {}},
        // The jump back over FOR ... NEXT sees the NEXT of its own range.
        {"backward over a loop", {"P1", "FOR K1", "NEXT", "LD X000", "CJ P1", "END"}, {}},
        {"over a routine boundary",
         {"LD X000", "CALL P2", "LD X001", "CJ P1", "FEND", "P2", "SRET", "P1", "END"},
         {{10, 5}, {10, 6}}},
    });
}

// Each jump looks for its own NEXT: a NEXT found for an earlier jump further
// down must not hide the one inside a later jump's range.
TEST_F(BooleanCheckerTest, EachJumpFindsItsOwnClose) {
    ExpectTable({
        {"NEXT",
         {"LD X000", "CJ P2", "P1", "FOR K1", "NEXT", "LD X001", "CJ P1", "FOR K2", "NEXT", "P2", "END"},
         {}},
        {"MCR",
         {"LD X000", "CJ P2", "P1", "LD X001", "MC N0 M0", "MCR N0", "LD X002", "CJ P1", "LD X003",
          "MC N0 M1", "MCR N0", "P2", "END"},
         {}},
    });
}

} // namespace
} // namespace qv::test
