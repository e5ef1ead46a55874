// Labels, routines, FEND and END placement: the whole error list of Run.
#include "BooleanCheckerSupport.h"

namespace qv::test {
namespace {

TEST_F(BooleanCheckerTest, RoutineEnds) {
    ExpectTable({
        {"subroutine with SRET", {"LD X000", "CALL P10", "FEND", "P10", "SRET", "END"}, {}},
        {"subroutine without SRET", {"LD X000", "CALL P10", "FEND", "P10", "END"}, {{24, 3}}},
        {"SRET before the label does not end it",
         {"LD X000", "CALL P10", "FEND", "SRET", "P10", "END"},
         {{24, 4}}},
        // Only a called label opens a subroutine.
        {"uncalled P label needs no SRET", {"LD X000", "CJ P10", "FEND", "P10", "END"}, {}},
        {"CALLP with index names the label", {"LD X000", "CALLP P10V0", "FEND", "P10", "END"}, {{24, 3}}},
        {"interrupt with IRET",
         {"LD X000", "OUT Y000", "FEND", "I001", "LD X001", "OUT Y001", "IRET", "END"},
         {}},
        {"interrupt without IRET",
         {"LD X000", "OUT Y000", "FEND", "I001", "LD X001", "OUT Y001", "END"},
         {{25, 3}}},
    });
}

TEST_F(BooleanCheckerTest, PointerLabels) {
    ExpectTable({
        {"call to a missing label", {"LD X000", "CALL P10", "END"}, {{21, 1}}},
        {"jump to P63 needs no label", {"LD X000", "CJ P63", "END"}, {}},
        {"label defined twice", {"LD X000", "CJ P5", "P5", "LD X001", "OUT Y000", "P5", "END"}, {{21, 5}}},
        // Duplicates first, in row order, then the undefined targets.
        {"duplicates before undefined targets",
         {"LD X000", "CJ P7", "P5", "LD X001", "CJ P9", "P5", "END"},
         {{21, 5}, {21, 1}, {21, 4}}},
    });
}

TEST_F(BooleanCheckerTest, RoutineBodies) {
    ExpectTable({
        {"jump inside the subroutine",
         {"LD X000", "CALL P1", "FEND", "P1", "LD X001", "CJ P7", "LD X002", "OUT Y000", "P7", "SRET", "END"},
         {}},
        // The jump range crosses the subroutine's label; the body rule sees the
        // jump leave.
        {"jump out of the subroutine",
         {"LD X000", "CALL P1", "P7", "FEND", "P1", "LD X001", "CJ P7", "SRET", "END"},
         {{10, 4}, {10, 6}}},
        {"END inside the subroutine", {"LD X000", "CALL P1", "FEND", "P1", "END", "SRET", "END"}, {{15, 4}}},
        {"END inside the subroutine, no FEND",
         {"LD X000", "CALL P1", "P1", "END", "SRET"},
         {{15, 3}, {19, 2}}},
        {"MC inside an interrupt",
         {"LD X000", "OUT Y000", "FEND", "I100", "LD X001", "MC N0 M0", "MCR N0", "IRET", "END"},
         {{16, 5}, {16, 6}}},
        {"jump out of an interrupt",
         {"LD X000", "OUT Y000", "P3", "FEND", "I100", "LD X001", "CJ P3", "IRET", "END"},
         {{10, 4}, {10, 6}}},
    });
}

TEST_F(BooleanCheckerTest, FendAndEndPlacement) {
    ExpectTable({
        // Without FEND, END reports the open routine rows, the most recent first.
        {"routine before END without FEND", {"LD X000", "CALL P1", "P1", "SRET", "END"}, {{19, 3}, {19, 2}}},
        {"routine after FEND", {"LD X000", "CALL P1", "FEND", "P1", "SRET", "END"}, {}},
        {"STL without RET after FEND",
         {"LD X000", "CALL P1", "FEND", "P1", "SRET", "STL S0", "OUT Y000", "END"},
         {{10, 5}, {17, 5}}},
        {"STL without RET and no FEND", {"STL S0", "OUT Y000", "END"}, {{10, 0}, {19, 0}}},
        // FEND reports the routine rows first, then the open STL blocks; END
        // reports the STL block again, under its own code.
        {"routine rows and STL before FEND",
         {"LD X000", "CALL P1", "P1", "SRET", "STL S0", "OUT Y000", "FEND", "END"},
         {{10, 4}, {18, 3}, {18, 2}, {18, 4}, {17, 4}}},
        {"second FEND reports what came since the first",
         {"LD X000", "OUT Y000", "FEND", "I001", "IRET", "FEND", "END"},
         {{18, 4}, {18, 3}}},
        {"RET closes the STL blocks before FEND", {"STL S0", "OUT Y000", "RET", "FEND", "END"}, {}},
        {"RET after FEND", {"LD X000", "OUT Y000", "FEND", "STL S0", "OUT Y001", "RET", "END"}, {{10, 5}}},
    });
}

} // namespace
} // namespace qv::test
