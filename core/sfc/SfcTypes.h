#pragma once
// The values shared by the SFC program, chart, row and element classes: the
// element kinds (also the element codes of the file block), flow roles,
// attached block kinds, block types, the grid limits, the error slot of the
// checks and the compile, and the work records of the checks and the compile.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace SfcKind {
enum : int32_t {
    InitialStep = 0,
    Step = 1,
    Transition = 2,
    Jump = 3,
    End = 4,
    // 5-8: codes of the four branch tools, never stored as elements.
    SelectionDivergenceTool = 5,
    SelectionConvergenceTool = 6,
    ParallelDivergenceTool = 7,
    ParallelConvergenceTool = 8,
    VerticalLine = 9,
    SelectionJoinedAbove = 10,
    SelectionJoinedBelow = 11,
    SelectionPassing = 12,
    SelectionLeftEnd = 13,
    SelectionRightEndUp = 14,
    SelectionRightEndDown = 15,
    ParallelJoinedAbove = 16,
    ParallelJoinedBelow = 17,
    ParallelPassing = 18,
    ParallelLeftEnd = 19,
    ParallelRightEndUp = 20,
    ParallelRightEndDown = 21,
    LadderBlockNode = 22,
    ILBlockNode = 23,
};
// Steps, transitions, jumps, ends, vertical lines and line pieces: the kinds
// a chart block stores in the file.
inline bool IsStoredKind(int32_t kind) {
    return (kind >= InitialStep && kind <= End) || (kind >= VerticalLine && kind <= ParallelRightEndDown);
}
inline bool IsLinePiece(int32_t kind) {
    return kind >= SelectionJoinedAbove && kind <= ParallelRightEndDown;
}
inline bool IsBlockNode(int32_t kind) {
    return kind == LadderBlockNode || kind == ILBlockNode;
}
// The kinds whose number names a step relay, whose name the project keeps.
inline bool IsStep(int32_t kind) {
    return kind == InitialStep || kind == Step;
}
} // namespace SfcKind

// Flow role of an element: a piece of a convergence line, or anything else.
namespace SfcFlow {
enum : int32_t { Convergence = 1, Other = 2 };
}

// What an element owns and writes to the file after its record.
namespace SfcAttached {
enum : int32_t { None = 0, Ladder = 1, IL = 2 };
}

// The block an element of the kind owns: steps, transitions and ladder
// block nodes a ladder block, IL block nodes an IL block, the rest none.
inline int32_t SfcAttachedBlockOf(int32_t kind) {
    if (kind == SfcKind::InitialStep || kind == SfcKind::Step || kind == SfcKind::Transition ||
        kind == SfcKind::LadderBlockNode)
        return SfcAttached::Ladder;
    return kind == SfcKind::ILBlockNode ? SfcAttached::IL : SfcAttached::None;
}

// Types of the program's blocks.
namespace SfcBlockType {
enum : int32_t { Chart = 0, Ladder = 1, IL = 2 };
}

// The grid of a chart.
inline constexpr int32_t kSfcMaxRows = 306;
inline constexpr int32_t kSfcMaxColumns = 16;
// The largest row number and column a file may hold: rows and columns past
// the grid are read, but numbers this large only come from damaged files
// and would overflow the arithmetic on them.
inline constexpr int32_t kSfcMaxStoredNumber = 1'000'000;
// Rows 1, 4, 7, ... hold steps; the two rows after each connect them.
inline constexpr int32_t kSfcRowPeriod = 3;

// Cell size in pixels at zoom 1.
inline constexpr int32_t kSfcCellWidth = 100;
inline constexpr int32_t kSfcCellHeight = 25;

// The first failure of the last check or compile of a chart; -1 everywhere
// when there is none.
struct SfcErrorSlot {
    int32_t code = -1;
    int32_t row = -1;
    int32_t column = -1;
    bool operator==(const SfcErrorSlot&) const = default;
};

// Error codes of the checks and the compile.
namespace SfcError {
enum : int32_t {
    Structure = 2,
    ConvergenceWithoutStep = 3,
    ParallelLeavesSelection = 9,
    SelectionLeavesParallel = 12,
    ElementNotAllowed = 13,
};
}

// One divergence or convergence line of a chart, built by the checks.
struct SFCBranchRecord {
    int32_t branchKind =
        0; // 1 selection divergence, 2 selection convergence, 3 parallel divergence, 4 parallel convergence
    int32_t row = 0;
    std::vector<int32_t> joinedColumns; // left to right
    std::vector<int32_t> partners;      // indices of the paired records
    int32_t startColumn = 0;
    int32_t endColumn = 0;
};

namespace SfcBranch {
enum : int32_t {
    SelectionDivergence = 1,
    SelectionConvergence = 2,
    ParallelDivergence = 3,
    ParallelConvergence = 4
};
}

// One step, jump or end met by the compile's walk.
struct SFCOrderRecord {
    int32_t row = 0;
    int32_t column = 0;
    int32_t kind = 0;
    int32_t previousOrder = 0;
    int32_t ownOrder = 0;
};

// A find request of the find and replace commands: the text, the mode (0
// device upwards, 1 device downwards, 10 instruction upwards, 11 instruction
// downwards) and, on a hit, the chart cell of the element whose block holds it.
struct SfcSearchRecord {
    std::string text;
    int32_t mode = 1;
    int32_t column = 0;
    int32_t row = 0;
};

} // namespace qv
