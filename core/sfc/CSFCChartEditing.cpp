// The chart editing operations of the chart view: placing an element with a
// tool, deleting one with the repairs its kind needs, inserting rows and
// columns, pasting, and which tools fit a cell. They keep the grid in the
// shape the checks and the compile expect: steps in rows 1, 4, 7, ...,
// transitions and lines in the two connecting rows between them.
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace qv {

namespace {

namespace PlaceResult {
// Placed means that the tool was accepted, not that the grid changed: the vertical line tool also
// returns it for a cell it leaves as it is.
enum : int32_t { InvalidNumber = 0, NothingToDo = 1, NotAllowed = 2, NumberInUse = 3, Placed = 4 };
}

// Classes of a pair of connecting cells (ClassifyCellPair).
namespace PairClass {
// The order matters: LineOfClass turns a line's class into its SfcBranch value by subtracting 1,
// so the four line classes must stay in the order of SfcBranch.
enum : int32_t {
    None = 0,
    Transition = 1,
    SelectionDivergence = 2,
    SelectionConvergence = 3,
    ParallelDivergence = 4,
    ParallelConvergence = 5
};
}

bool IsStepRow(int32_t row) {
    return (row - 1) % kSfcRowPeriod == 0;
}
// A block node stands in column 1 and takes its row and the two rows below
// it, which hold nothing else: the block list would take the whole row for
// the node, and the rows below it would open a chart of their own. kindAt
// gives the kind of the element at (row, column), -1 for an empty cell.
template <typename KindAt> int32_t BlockNodeRowOver(int32_t row, const KindAt& kindAt) {
    // Looks at the row itself and the two above it: for row 6 that is 6, 5 and 4, so a node in row
    // 4 is found and 4 returned. Near the top the scan reaches row 0 and below, for which kindAt
    // must answer -1.
    for (int32_t r = row; r > row - kSfcRowPeriod; --r)
        if (SfcKind::IsBlockNode(kindAt(r, 1))) return r;
    // Rows start at 1, so 0 can stand for "no node".
    return 0;
}
template <typename KindAt> bool RowInsideBlockNode(int32_t row, const KindAt& kindAt) {
    return BlockNodeRowOver(row, kindAt) != 0;
}
int32_t KindOfCell(const CSFCChart& chart, int32_t row, int32_t column) {
    const CSFCElement* element = chart.GetElement(row, column);
    return element ? element->kind : -1;
}
// True for rows 2, 5, 8 and so on; the lower connecting rows are 3, 6, 9. Row 0 belongs to
// neither, since -1 % 3 is -1 in C++.
bool IsUpperConnectingRow(int32_t row) {
    return (row - 1) % kSfcRowPeriod == 1;
}
bool IsLowerConnectingRow(int32_t row) {
    return (row - 1) % kSfcRowPeriod == 2;
}

// The class one cell decides, or None.
int32_t ClassOfCell(const CSFCElement* element) {
    if (!element) return PairClass::None;
    const bool convergence = element->flowRole == SfcFlow::Convergence;
    switch (element->kind) {
    case SfcKind::Transition:
        return PairClass::Transition;
    case SfcKind::SelectionJoinedBelow:
    case SfcKind::SelectionRightEndDown:
        return PairClass::SelectionDivergence;
    case SfcKind::SelectionJoinedAbove:
    case SfcKind::SelectionRightEndUp:
        return PairClass::SelectionConvergence;
    // Passing pieces and left ends have one kind for both directions; the flow role decides. The
    // joined pieces and right ends name their direction by their kind.
    case SfcKind::SelectionPassing:
    case SfcKind::SelectionLeftEnd:
        return convergence ? PairClass::SelectionConvergence : PairClass::SelectionDivergence;
    case SfcKind::ParallelJoinedBelow:
    case SfcKind::ParallelRightEndDown:
        return PairClass::ParallelDivergence;
    case SfcKind::ParallelJoinedAbove:
    case SfcKind::ParallelRightEndUp:
        return PairClass::ParallelConvergence;
    case SfcKind::ParallelPassing:
    case SfcKind::ParallelLeftEnd:
        return convergence ? PairClass::ParallelConvergence : PairClass::ParallelDivergence;
    default:
        return PairClass::None;
    }
}

// The branch kind of the line a piece belongs to.
int32_t LineOfPiece(const CSFCElement& piece) {
    switch (ClassOfCell(&piece)) {
    case PairClass::SelectionDivergence:
        return SfcBranch::SelectionDivergence;
    case PairClass::SelectionConvergence:
        return SfcBranch::SelectionConvergence;
    case PairClass::ParallelDivergence:
        return SfcBranch::ParallelDivergence;
    case PairClass::ParallelConvergence:
        return SfcBranch::ParallelConvergence;
    // A transition and a cell that is no line piece both give 0, which is no branch kind, so test
    // with IsLinePiece before handing the result to RemoveLine.
    default:
        return 0;
    }
}

// The branch kind of a line whose pair class is given.
int32_t LineOfClass(int32_t pairClass) {
    // Holds for the four line classes, not for None or Transition: ParallelDivergence, 4, gives 3.
    return pairClass - 1;
}

bool IsLeftEndOfLine(const CSFCElement& piece, int32_t line) {
    switch (line) {
    case SfcBranch::SelectionDivergence:
        return piece.kind == SfcKind::SelectionLeftEnd && piece.flowRole != SfcFlow::Convergence;
    case SfcBranch::SelectionConvergence:
        return piece.kind == SfcKind::SelectionLeftEnd && piece.flowRole == SfcFlow::Convergence;
    default:
        return piece.kind == SfcKind::ParallelLeftEnd;
    }
}

int32_t RightEndOfLine(int32_t line) {
    switch (line) {
    case SfcBranch::SelectionDivergence:
        return SfcKind::SelectionRightEndDown;
    case SfcBranch::SelectionConvergence:
        return SfcKind::SelectionRightEndUp;
    case SfcBranch::ParallelDivergence:
        return SfcKind::ParallelRightEndDown;
    default:
        return SfcKind::ParallelRightEndUp;
    }
}

bool IsAllDigits(const std::string& text) {
    // An empty text passes, so a caller that needs a number must test for emptiness itself, as the
    // Jump case does. Signs and blanks are refused.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// What a branch tool places (PlaceElement, tools 5 to 8).
struct BranchTool {
    int32_t ownClass;
    bool lineInUpperRow; // the line goes into row c, else into row d
    int32_t leftPiece;
    int32_t rightPiece;
    int32_t flowRole;
    bool moveTransitionDown; // a transition at c moves to d; else the line below it at d goes
};

// The row of the line follows from where the transitions stand. The branches of a selection have a
// transition each, below the divergence line and above the convergence line. A parallel section
// has one transition above its divergence and one below its convergence. Convergence lines carry
// the flow role that tells their left ends and passing pieces from those of a divergence.
BranchTool BranchToolOf(int32_t tool) {
    switch (tool) {
    case SfcKind::SelectionDivergenceTool:
        return {PairClass::SelectionDivergence, true,           SfcKind::SelectionLeftEnd,
                SfcKind::SelectionRightEndDown, SfcFlow::Other, true};
    case SfcKind::SelectionConvergenceTool:
        return {PairClass::SelectionConvergence,
                false,
                SfcKind::SelectionLeftEnd,
                SfcKind::SelectionRightEndUp,
                SfcFlow::Convergence,
                false};
    case SfcKind::ParallelDivergenceTool:
        return {PairClass::ParallelDivergence, false,          SfcKind::ParallelLeftEnd,
                SfcKind::ParallelRightEndDown, SfcFlow::Other, false};
    default:
        return {PairClass::ParallelConvergence, true, SfcKind::ParallelLeftEnd, SfcKind::ParallelRightEndUp,
                SfcFlow::Convergence,           true};
    }
}

// The middle piece an end piece becomes when a line is joined to it:
// joined when the cell beyond it is occupied, passing when it is empty.
int32_t MiddlePieceOf(int32_t kind, bool beyondOccupied) {
    switch (kind) {
    case SfcKind::SelectionRightEndDown:
        return beyondOccupied ? SfcKind::SelectionJoinedBelow : SfcKind::SelectionPassing;
    case SfcKind::SelectionRightEndUp:
        return beyondOccupied ? SfcKind::SelectionJoinedAbove : SfcKind::SelectionPassing;
    case SfcKind::ParallelRightEndDown:
        return beyondOccupied ? SfcKind::ParallelJoinedBelow : SfcKind::ParallelPassing;
    default:
        return beyondOccupied ? SfcKind::ParallelJoinedAbove : SfcKind::ParallelPassing;
    }
}

} // namespace

// The upper cell wins when both decide a class: a transition above a selection convergence line
// gives Transition, while a divergence line above a transition gives SelectionDivergence. Callers
// that care about the line itself must look at its cell with ClassOfCell.
int32_t CSFCChart::ClassifyCellPair(const CSFCElement* upper, const CSFCElement* lower) const {
    const int32_t first = ClassOfCell(upper);
    return first != PairClass::None ? first : ClassOfCell(lower);
}

CSFCElement* CSFCChart::PairTransitionAt(int32_t row, int32_t column) const {
    // c is the upper row of the pair: rows 5 and 6 both give 5. Row 1 gives 0 and so has no pair.
    const int32_t c = IsUpperConnectingRow(row) ? row : row - 1;
    if (c < 1) return nullptr;
    CSFCElement* upper = GetElement(c, column);
    CSFCElement* lower = GetElement(c + 1, column);
    if (ClassifyCellPair(upper, lower) != PairClass::Transition) return nullptr;
    return upper && upper->kind == SfcKind::Transition ? upper : lower;
}

int32_t CSFCChart::PlaceElement(int32_t tool, const std::string& numberText, const std::string& commentText,
                                int32_t row, int32_t column) {
    // The stamp grows even when the tool is refused below; that costs at most one needless marking
    // of the jump targets.
    NoteEdit();
    // A range test on the numeric kind values: the cases of the switch and the four branch tools
    // must all stay between InitialStep and VerticalLine.
    if (tool < SfcKind::InitialStep || tool > SfcKind::VerticalLine) return PlaceResult::NothingToDo;
    if (row < 1 || column < 1) return PlaceResult::NotAllowed;
    // Text that does not start with a number reads as 0, which the Step case refuses as below 10.
    // The element itself keeps the text as typed.
    const int32_t number = std::atoi(numberText.c_str());
    // Creates the row when it is missing, so the cases call it after their last refusal: a refused
    // tool leaves no empty row behind.
    auto place = [&](int32_t kind, int32_t r, int32_t c) {
        CSFCElement* element = GetOrCreateRow(r)->GetOrCreateElement(kind, c, SfcFlow::Other);
        element->number = numberText;
        element->comment = commentText;
        return element;
    };

    switch (tool) {
    case SfcKind::InitialStep:
        if (number < 0 || number > 9) return PlaceResult::InvalidNumber;
        // Row 4 is the place of the initial step when a ladder block node takes rows 1 to 3;
        // QueryPlacement offers it there.
        if ((row != 1 && row != 4) || column != 1) return PlaceResult::NotAllowed;
        if (IsNumberInUse(SfcKind::InitialStep, number, row, column)) return PlaceResult::NumberInUse;
        place(SfcKind::InitialStep, row, column);
        GetNextFreeNumber(SfcKind::InitialStep);
        // The comment is kept twice, on the element and as the comment of the step's relay: number
        // text "12" names relay "S12".
        SetStepComment("S" + numberText, commentText);
        return PlaceResult::Placed;
    case SfcKind::Step: {
        // Numbers 0 to 9 belong to initial steps, so an ordinary step starts at 10.
        if (number < 10 || number > 1000) return PlaceResult::InvalidNumber;
        if (row == 1) return PlaceResult::NotAllowed;
        if (IsNumberInUse(SfcKind::Step, number, row, column)) return PlaceResult::NumberInUse;
        // A parallel line that merely passed over this column now has a step to connect, so its
        // piece becomes a joined one. The flow role test picks a divergence above and a
        // convergence below. DeleteElement turns the pieces back.
        CSFCElement* above = GetElement(row - 1, column);
        if (above && above->kind == SfcKind::ParallelPassing && above->flowRole == SfcFlow::Other)
            above->SetType(SfcKind::ParallelJoinedBelow);
        CSFCElement* below = GetElement(row + 1, column);
        if (below && below->kind == SfcKind::ParallelPassing && below->flowRole == SfcFlow::Convergence)
            below->SetType(SfcKind::ParallelJoinedAbove);
        place(SfcKind::Step, row, column);
        GetNextFreeNumber(SfcKind::Step);
        SetStepComment("S" + numberText, commentText);
        return PlaceResult::Placed;
    }
    case SfcKind::Transition: {
        // The transition of the pair, when there is one, keeps its own
        // number: only another transition holding it refuses the number.
        const CSFCElement* edited = PairTransitionAt(row, column);
        // The number is looked up from the cell that holds the transition, not from the tool's
        // cell: with the tool on row 6 and the transition in row 5, row 5 is passed, so the
        // transition does not collide with its own number.
        const int32_t editedRow = edited && edited->owner ? edited->owner->number : row;
        if (IsNumberInUse(SfcKind::Transition, number, editedRow, column)) return PlaceResult::NumberInUse;
        const int32_t c = IsUpperConnectingRow(row) ? row : row - 1;
        const int32_t d = c + 1;
        // Row 1 has no connecting row above it: nothing goes into row 0.
        if (c < 1) return PlaceResult::NotAllowed;
        CSFCElement* upper = GetElement(c, column);
        CSFCElement* lower = GetElement(d, column);
        switch (ClassifyCellPair(upper, lower)) {
        // The plain sequence: the transition goes into the upper row and a vertical line into the
        // lower one, whichever of the two rows the tool was used on.
        case PairClass::None:
            place(SfcKind::Transition, c, column);
            GetOrCreateRow(d)->GetOrCreateElement(SfcKind::VerticalLine, column, SfcFlow::Other);
            return PlaceResult::Placed;
        case PairClass::Transition: {
            // The transition of the pair takes the number and the comment.
            CSFCElement* transition = upper && upper->kind == SfcKind::Transition ? upper : lower;
            transition->number = numberText;
            transition->comment = commentText;
            return PlaceResult::Placed;
        }
        // In a selection the transition stands on the branch side of the line, so only the lower
        // row is accepted under a divergence and only the upper row above a convergence. A line
        // that passed over the column becomes joined, since a branch now starts or ends there.
        case PairClass::SelectionDivergence:
            if (row != d) return PlaceResult::NotAllowed;
            if (upper && upper->kind == SfcKind::SelectionPassing)
                upper->SetType(SfcKind::SelectionJoinedBelow);
            place(SfcKind::Transition, d, column);
            return PlaceResult::Placed;
        case PairClass::SelectionConvergence:
            if (row != c) return PlaceResult::NotAllowed;
            if (lower && lower->kind == SfcKind::SelectionPassing)
                lower->SetType(SfcKind::SelectionJoinedAbove);
            place(SfcKind::Transition, c, column);
            return PlaceResult::Placed;
        // A parallel section has one transition for all its branches, and it stands at the left
        // end: above a divergence here, below a convergence in the default case.
        case PairClass::ParallelDivergence:
            if (row != c || !lower || lower->kind != SfcKind::ParallelLeftEnd) return PlaceResult::NotAllowed;
            place(SfcKind::Transition, c, column);
            return PlaceResult::Placed;
        default:
            if (row != d || !upper || upper->kind != SfcKind::ParallelLeftEnd) return PlaceResult::NotAllowed;
            place(SfcKind::Transition, d, column);
            return PlaceResult::Placed;
        }
    }
    // The target step is not looked up, so a jump can be placed before the step it names. The End
    // case does require an existing step.
    case SfcKind::Jump:
        // A jump must name a step: an empty number is refused like any
        // other text that is not digits.
        if (row < 3 || numberText.empty() || !IsAllDigits(numberText)) return PlaceResult::NotAllowed;
        place(SfcKind::Jump, row, column);
        return PlaceResult::Placed;
    case SfcKind::End:
        if (row < 3) return PlaceResult::NotAllowed;
        if (!HasNumber(SfcKind::InitialStep, number) && !HasNumber(SfcKind::Step, number))
            return PlaceResult::InvalidNumber;
        place(SfcKind::End, row, column);
        return PlaceResult::Placed;
    case SfcKind::VerticalLine: {
        if (row == 1) return PlaceResult::NotAllowed;
        auto placeLine = [this, column](int32_t r) {
            GetOrCreateRow(r)->GetOrCreateElement(SfcKind::VerticalLine, column, SfcFlow::Other);
        };
        if (IsStepRow(row)) {
            // DeleteElementAt instead of DeleteElement: the cell stays occupied by the line, so
            // joined pieces above and below must not be turned into passing ones.
            DeleteElementAt(row, column);
            placeLine(row);
            return PlaceResult::Placed;
        }
        const bool upperRow = IsUpperConnectingRow(row);
        const int32_t other = upperRow ? row + 1 : row - 1;
        CSFCElement* here = GetElement(row, column);
        // An empty cell gets a line, and so does the other row of the pair when it is empty too;
        // an element already standing there is kept.
        if (!here) {
            placeLine(row);
            if (!GetElement(other, column)) placeLine(other);
        } else if (here->kind == SfcKind::Transition) {
            here->Reset(SfcKind::VerticalLine, column, SfcFlow::Other);
        } else if (SfcKind::IsLinePiece(here->kind)) {
            // The removable kinds depend on the row of the pair. A piece that is not in its row's
            // list stays, and the tool still reports Placed.
            const int32_t k = here->kind;
            const bool removable =
                upperRow
                    ? (k == 11 || k == 12 || k == 13 || k == 15 || k == 16 || k == 18 || k == 19 || k == 20)
                    : (k == 10 || k == 12 || k == 13 || k == 14 || k == 17 || k == 18 || k == 19 || k == 21);
            // Goes through DeleteElement so that the whole line is taken out and its transitions
            // are put back in place, not just this one cell.
            if (removable) DeleteElement(row, column);
        }
        return PlaceResult::Placed;
    }
    default:
        break;
    }

    // The four branch tools.
    const BranchTool spec = BranchToolOf(tool);
    // A branch tool fills this column and the next one, so the last column has no room for the
    // right side.
    if (column >= kSfcMaxColumns) return PlaceResult::NotAllowed;
    // A convergence needs branches above it: rows 5 and 6 are the first pair that can take one.
    if ((tool == SfcKind::SelectionConvergenceTool || tool == SfcKind::ParallelConvergenceTool) && row < 5)
        return PlaceResult::NotAllowed;
    const int32_t c = IsUpperConnectingRow(row) ? row : row - 1;
    const int32_t d = c + 1;
    if (c < 1) return PlaceResult::NotAllowed;
    const int32_t lineRow = spec.lineInUpperRow ? c : d;
    if (tool == SfcKind::ParallelDivergenceTool || tool == SfcKind::ParallelConvergenceTool) {
        const CSFCElement* upperRight = GetElement(c, column + 1);
        const CSFCElement* lowerRight = GetElement(d, column + 1);
        const bool transition = (upperRight && upperRight->kind == SfcKind::Transition) ||
                                (lowerRight && lowerRight->kind == SfcKind::Transition);
        // A transition in the right column would give a parallel branch a transition of its own,
        // so it is refused, unless the line row there already holds a line of this structure that
        // the new one joins.
        const bool joinsOwnLine = ClassOfCell(GetElement(lineRow, column + 1)) == spec.ownClass;
        if (transition && !joinsOwnLine) return PlaceResult::NotAllowed;
    }
    const bool divergence =
        spec.ownClass == PairClass::SelectionDivergence || spec.ownClass == PairClass::ParallelDivergence;
    // Side 0 is the tool's column, side 1 the one to its right. A parallel divergence at row 3,
    // column 1 puts a left end in column 1 and a right end in column 2. Using the tool again on
    // column 2 turns that right end into a middle piece and puts a new right end in column 3,
    // giving three branches.
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t col = column + side;
        CSFCElement* upper = GetElement(c, col);
        CSFCElement* lower = GetElement(d, col);
        int32_t pairClass = ClassifyCellPair(upper, lower);
        // A line of the tool's own structure in the line row is joined, even
        // where a transition above it decides the pair.
        if (ClassOfCell(GetElement(lineRow, col)) == spec.ownClass) pairClass = spec.ownClass;
        if (pairClass == spec.ownClass) {
            // The new line joins the existing one: its end in this column
            // becomes a middle piece.
            CSFCElement* piece = GetElement(lineRow, col);
            if (!piece) continue;
            // The cell beyond is on the branch side of the line: below a divergence, above a
            // convergence.
            const bool beyondOccupied = GetElement(divergence ? lineRow + 1 : lineRow - 1, col) != nullptr;
            // Joining from the left meets the existing line's right end; joining from the right
            // meets its left end. MiddlePieceOf knows right ends only, so the second case passes
            // the tool's right piece to get the middle piece of the same line.
            if (side == 0 && piece->kind == spec.rightPiece)
                piece->SetType(MiddlePieceOf(piece->kind, beyondOccupied));
            else if (side == 1 && piece->kind == spec.leftPiece)
                piece->SetType(MiddlePieceOf(spec.rightPiece, beyondOccupied));
            continue;
        }
        if (pairClass == PairClass::Transition) {
            // Stays null when the transition is already in the lower row; then it has nothing to
            // give way to.
            CSFCElement* transition = upper && upper->kind == SfcKind::Transition ? upper : nullptr;
            if (spec.moveTransitionDown) {
                if (transition) {
                    // Example: with the transition in row 5 and its vertical line in row 6, the
                    // transition is taken out first, the line in row 6 deleted, and the transition
                    // inserted there, leaving row 5 to the branch line. DetachElement may remove
                    // an emptied row, so the rows are fetched anew.
                    std::unique_ptr<CSFCElement> moved = DetachElement(c, transition);
                    DeleteElementAt(d, col);
                    GetOrCreateRow(d)->InsertElementAt(std::move(moved), col);
                }
            } else if (transition && lower && lower->kind == SfcKind::VerticalLine) {
                DeleteElementAt(d, col);
            }
        } else if (pairClass != PairClass::None) {
            // Another structure's line gives way first.
            const int32_t otherRow = ClassOfCell(upper) != PairClass::None ? c : d;
            // Side 0 clears the old line leftwards from this column and side 1 rightwards from the
            // next, so both passes together take it out on both sides of the tool. The call
            // deletes and moves elements: upper and lower must not be used after it.
            RemoveLine(LineOfClass(pairClass), side, otherRow, col);
        }
        GetOrCreateRow(lineRow)->GetOrCreateElement(side == 0 ? spec.leftPiece : spec.rightPiece, col,
                                                    spec.flowRole);
    }
    return PlaceResult::Placed;
}

// Removes pieces from the given column on, that column included: direction 0 goes left up to the
// left end, any other value goes right up to the right end. The walk also stops at a gap or at an
// element that is no line piece. On a line over columns 1 to 4, direction 0 from column 3 removes
// 3, 2 and 1 and leaves 4.
void CSFCChart::RemoveLine(int32_t lineKind, int32_t direction, int32_t row, int32_t column) {
    NoteEdit();
    // Deletes one piece and puts a transition next to it back into the
    // plain-sequence layout.
    auto removePiece = [&](int32_t col, const CSFCElement& piece) {
        // Must be read before DeleteElementAt, which destroys the piece; the loops below take
        // their end flag before calling removePiece for the same reason.
        const bool leftEnd =
            piece.kind == SfcKind::SelectionLeftEnd || piece.kind == SfcKind::ParallelLeftEnd;
        DeleteElementAt(row, col);
        auto line = [this, col](int32_t r) {
            GetOrCreateRow(r)->GetOrCreateElement(SfcKind::VerticalLine, col, SfcFlow::Convergence);
        };
        // For lines in an upper row: with the line piece in row 5 gone, a transition in row 6
        // moves up to row 5 and a vertical line takes row 6.
        auto moveUp = [&]() {
            CSFCElement* below = GetElement(row + 1, col);
            if (!below || below->kind != SfcKind::Transition) return;
            std::unique_ptr<CSFCElement> moved = DetachElement(row + 1, below);
            GetOrCreateRow(row)->InsertElementAt(std::move(moved), col);
            line(row + 1);
        };
        const CSFCElement* above = GetElement(row - 1, col);
        // For lines in a lower row: the transition above already stands where the plain sequence
        // wants it, so only the gap left by the piece is filled with a vertical line.
        const bool transitionAbove = above && above->kind == SfcKind::Transition;
        switch (lineKind) {
        case SfcBranch::SelectionDivergence:
            moveUp();
            break;
        case SfcBranch::SelectionConvergence:
            if (transitionAbove) line(row);
            break;
        // The transition of a parallel line stands at its left end, so the other columns are left
        // empty here.
        case SfcBranch::ParallelDivergence:
            if (leftEnd && transitionAbove) line(row);
            break;
        default:
            if (leftEnd) moveUp();
            break;
        }
    };
    if (direction == 0) {
        for (int32_t col = column; col >= 1; --col) {
            const CSFCElement* piece = GetElement(row, col);
            if (!piece || !SfcKind::IsLinePiece(piece->kind)) return;
            const bool end = IsLeftEndOfLine(*piece, lineKind);
            removePiece(col, *piece);
            if (end) return;
        }
        return;
    }
    const int32_t rightEnd = RightEndOfLine(lineKind);
    for (int32_t col = column; col <= kSfcMaxColumns; ++col) {
        const CSFCElement* piece = GetElement(row, col);
        if (!piece || !SfcKind::IsLinePiece(piece->kind)) return;
        const bool end = piece->kind == rightEnd;
        removePiece(col, *piece);
        if (end) return;
    }
}

// Returns 0 when something was deleted, 1 when the cell is empty and 2 when the deletion is
// refused.
int32_t CSFCChart::DeleteElement(int32_t row, int32_t column) {
    NoteEdit();
    CSFCElement* element = GetElement(row, column);
    if (!element) return 1;
    const int32_t kind = element->kind;
    // A ladder block node is refused in any row, an IL block node in row 1 only.
    if (kind == SfcKind::LadderBlockNode || (kind == SfcKind::ILBlockNode && row == 1)) return 2;
    switch (kind) {
    case SfcKind::Step: {
        DeleteElementAt(row, column);
        // With the step gone the line has nothing to connect in this column and merely passes over
        // it. This undoes what placing the step did.
        CSFCElement* above = GetElement(row - 1, column);
        if (above && above->kind == SfcKind::ParallelJoinedBelow && above->flowRole == SfcFlow::Other)
            above->SetType(SfcKind::ParallelPassing);
        CSFCElement* below = GetElement(row + 1, column);
        if (below && below->kind == SfcKind::ParallelJoinedAbove && below->flowRole == SfcFlow::Convergence)
            below->SetType(SfcKind::ParallelPassing);
        break;
    }
    case SfcKind::Transition:
        // A transition in the upper row takes along the vertical line below it, which was placed
        // with it.
        if (IsUpperConnectingRow(row)) {
            const CSFCElement* below = GetElement(row + 1, column);
            if (below && below->kind == SfcKind::VerticalLine) DeleteElementAt(row + 1, column);
        }
        DeleteElementAt(row, column);
        break;
    case SfcKind::VerticalLine: {
        const CSFCElement* above = GetElement(row - 1, column);
        // This line belongs to the transition above it and goes when that transition is deleted.
        if (IsLowerConnectingRow(row) && above && above->kind == SfcKind::Transition) return 2;
        DeleteElementAt(row, column);
        break;
    }
    default:
        if (SfcKind::IsLinePiece(kind)) {
            // Read before the first RemoveLine, which deletes the element.
            const int32_t line = LineOfPiece(*element);
            const bool rightEnd =
                kind == SfcKind::SelectionRightEndUp || kind == SfcKind::SelectionRightEndDown ||
                kind == SfcKind::ParallelRightEndUp || kind == SfcKind::ParallelRightEndDown;
            RemoveLine(line, 0, row, column);
            // The first call took this cell and what lies to its left; this one takes the rest. A
            // right end has no rest: with one line in columns 1 to 3 and another in 4 to 6, going
            // on from column 3 would delete the second line.
            if (!rightEnd) RemoveLine(line, 1, row, column + 1);
        } else {
            DeleteElementAt(row, column);
        }
        break;
    }
    return 0;
}

int32_t CSFCChart::InsertRows(int32_t row) {
    NoteEdit();
    // An empty chart has nothing to move and no gap to bridge.
    if (m_rows.empty()) return 0;
    // The last row moves down by 3: from kSfcMaxRows - 3 it lands exactly on kSfcMaxRows, from one
    // row further down it would pass it. Tested before a row is renumbered.
    if (GetLastRowNumber() >= kSfcMaxRows - 2) return 2;
    // Rows from this one on move by the same amount, so m_rows stays ascending without being
    // sorted again.
    for (CSFCRow* r : m_rows)
        if (r->number >= row) r->number += kSfcRowPeriod;
    for (int32_t column = 1; column <= kSfcMaxColumns; ++column) {
        // Only columns occupied on both sides of the gap are bridged. Inserting at row 4 moves old
        // row 4 to 7; where rows 3 and 7 are filled, vertical lines go into 4, 5 and 6.
        if (!GetElement(row - 1, column) || !GetElement(row + 3, column)) continue;
        for (int32_t r = row; r < row + 3; ++r)
            GetOrCreateRow(r)->GetOrCreateElement(SfcKind::VerticalLine, column, SfcFlow::Other);
        CSFCElement* moved = GetElement(row + 3, column);
        // Inserting at row 3 splits a pair and moves a transition from row 3 to 6, a lower
        // connecting row. It changes places with the new line in row 5, so that it again stands in
        // the upper row with a vertical line below it.
        if (moved->kind == SfcKind::Transition && (row + 3) % kSfcRowPeriod == 0) {
            std::unique_ptr<CSFCElement> transition = DetachElement(row + 3, moved);
            DeleteElementAt(row + 2, column);
            GetOrCreateRow(row + 2)->InsertElementAt(std::move(transition), column);
            GetOrCreateRow(row + 3)->GetOrCreateElement(SfcKind::VerticalLine, column, SfcFlow::Other);
        }
    }
    return 0;
}

int32_t CSFCChart::InsertColumn(int32_t column) {
    NoteEdit();
    if (column <= 1) return 1;
    // All rows are tested before the first one is shifted, so a refused insertion (2) leaves the
    // elements where they were.
    for (const CSFCRow* row : m_rows) {
        if (row->ElementCount() >= kSfcMaxColumns) return 2;
        // A row whose elements move must not push one past the last column.
        if (row->CountInRange(column, INT32_MAX) > 0 && row->CountInRange(kSfcMaxColumns, INT32_MAX) > 0)
            return 2;
    }
    for (CSFCRow* row : m_rows) {
        if (row->CountInRange(column, INT32_MAX) == 0) continue;
        // Kind and role are read before ShiftColumns, after which the element no longer stands in
        // this column.
        const CSFCElement* at = row->FindElement(column);
        const int32_t kind = at ? at->kind : -1;
        const int32_t role = at ? at->flowRole : 0;
        row->ShiftColumns(column);
        // A line that crosses the new column must be closed again, or BuildBranchRecords would
        // fail at the gap. With a line over columns 1 to 3 and an insertion at 2, its pieces move
        // to 3 and 4 and column 2 gets a passing piece. A left end needs no filler, as its line
        // moves as a whole.
        int32_t passing = -1, passingRole = role;
        switch (kind) {
        case SfcKind::SelectionJoinedAbove:
        case SfcKind::SelectionRightEndUp:
            passing = SfcKind::SelectionPassing, passingRole = SfcFlow::Convergence;
            break;
        case SfcKind::SelectionJoinedBelow:
        case SfcKind::SelectionRightEndDown:
            passing = SfcKind::SelectionPassing, passingRole = SfcFlow::Other;
            break;
        case SfcKind::SelectionPassing:
            passing = SfcKind::SelectionPassing;
            break;
        case SfcKind::ParallelJoinedBelow:
        case SfcKind::ParallelRightEndDown:
            passing = SfcKind::ParallelPassing, passingRole = SfcFlow::Other;
            break;
        case SfcKind::ParallelPassing:
            passing = SfcKind::ParallelPassing;
            break;
        case SfcKind::ParallelJoinedAbove:
        case SfcKind::ParallelRightEndUp:
            passing = SfcKind::ParallelPassing, passingRole = SfcFlow::Convergence;
            break;
        default:
            break;
        }
        if (passing >= 0) row->GetOrCreateElement(passing, column, passingRole);
    }
    return 0;
}

void CSFCChart::PasteElement(std::unique_ptr<CSFCElement> element, int32_t row, int32_t column) {
    NoteEdit();
    // Rows and columns start at 1: anything else could never be read back.
    if (!element || row < 1 || column < 1) return;
    // This pointer is used down to the end, so the old element is deleted through the row itself:
    // DeleteElementAt of the chart would also remove a row left empty and leave the pointer
    // dangling.
    CSFCRow* target = GetOrCreateRow(row);
    const int32_t kind = element->kind;
    // A number already in the chart is replaced by the next free one. This comes before
    // SetStepComment, so that the name goes to the new relay and does not overwrite that of the
    // step copied from.
    if ((kind == SfcKind::InitialStep || kind == SfcKind::Step || kind == SfcKind::Transition) &&
        HasNumber(kind, std::atoi(element->number.c_str())))
        element->number = std::to_string(GetNextFreeNumber(kind));
    // A pasted step brings its name to the relay it now holds.
    if (SfcKind::IsStep(kind) && !element->comment.empty())
        SetStepComment("S" + element->number, element->comment);
    if (kind == SfcKind::Step) {
        CSFCElement* above = GetElement(row - 1, column);
        if (above && above->kind == SfcKind::ParallelPassing) above->SetType(SfcKind::ParallelJoinedBelow);
        CSFCElement* below = GetElement(row + 1, column);
        if (below && below->kind == SfcKind::ParallelPassing) below->SetType(SfcKind::ParallelJoinedAbove);
    }
    // A cell holds one element: a paste replaces what stands there.
    target->DeleteElement(column);
    target->InsertElementAt(std::move(element), column);
}

// Returns 0 when the move is possible and -1 when not. Rows must have the same place in the
// period: 2 to 5 is possible, 2 to 6 is not. An initial step may also go to row 1, column 1 from
// any row.
int32_t CSFCChart::CanMoveBetweenRows(int32_t kind, int32_t fromRow, int32_t toRow, int32_t toColumn) const {
    if (SfcKind::IsBlockNode(kind)) return -1;
    if (kind == SfcKind::InitialStep && toRow == 1 && toColumn == 1) return 0;
    if (fromRow == toRow || fromRow % kSfcRowPeriod == toRow % kSfcRowPeriod) return 0;
    return -1;
}

// Returns 0 for a cell that can take the initial step, 1 for a step row, 2 for a connecting row
// and -1 where no tool fits.
int32_t CSFCChart::QueryPlacement(int32_t row, int32_t column) const {
    if (row < 1 || column < 1) return -1;
    auto kindAt = [this](int32_t r, int32_t c) { return KindOfCell(*this, r, c); };
    if (row == 1) {
        if (column != 1) return -1;
        if (const CSFCRow* first = FindRow(1))
            for (const auto& element : first->Elements())
                if (SfcKind::IsBlockNode(element->kind)) return -1;
        return 0;
    }
    if (row == 4 && column == 1) {
        const CSFCElement* top = GetElement(1, 1);
        const CSFCElement* here = GetElement(4, 1);
        // A ladder block node in row 1 takes rows 1 to 3, so the chart below it begins with its
        // initial step in row 4.
        if (top && top->kind == SfcKind::LadderBlockNode && !here) return 0;
        if (here && here->kind == SfcKind::InitialStep) return 0;
    }
    // An initial step has its row to itself, so the other columns of row 4 are closed, as those of
    // row 1 are.
    if (row == 4 && column != 1) {
        const CSFCElement* here = GetElement(4, 1);
        if (here && here->kind == SfcKind::InitialStep) return -1;
    }
    if (RowInsideBlockNode(row, kindAt)) return -1;
    return IsStepRow(row) ? 1 : 2;
}

bool CSFCChart::PasteRespectsNodeRows(const std::vector<SfcPastedCell>& cells) const {
    auto kindNow = [this](int32_t r, int32_t c) { return KindOfCell(*this, r, c); };
    // Ordered by row, then column, so the pasted cells of one row lie next to each other for the
    // walk below. When a cell is listed twice, the later entry counts.
    std::map<std::pair<int32_t, int32_t>, int32_t> pasted;
    for (const SfcPastedCell& cell : cells)
        pasted[{cell.row, cell.column}] = cell.kind;
    auto kindAfter = [&](int32_t r, int32_t c) {
        const auto it = pasted.find({r, c});
        return it != pasted.end() ? it->second : kindNow(r, c);
    };
    auto pastedNodeAt = [&](int32_t r) {
        const auto it = pasted.find({r, 1});
        return it != pasted.end() && SfcKind::IsBlockNode(it->second);
    };
    for (const SfcPastedCell& cell : cells) {
        // The rows of a node in the chart stay as they are: nothing lands
        // there, and the node is neither overwritten nor emptied (deleting
        // a ladder block node is refused), unless the paste puts a node in
        // its place. The rows are then the pasted node's, held to the rule
        // below, as when a cut rectangle goes back where it was.
        const int32_t nodeRow = BlockNodeRowOver(cell.row, kindNow);
        // Emptying an empty cell changes nothing and passes. Otherwise, with a node in row 4, a
        // cell pasted at row 6, column 3 finds nodeRow 4 and is refused unless the paste also puts
        // a node at row 4, column 1.
        if ((cell.kind >= 0 || kindNow(cell.row, cell.column) >= 0) && nodeRow != 0 && !pastedNodeAt(nodeRow))
            return false;
        if (!SfcKind::IsBlockNode(cell.kind)) continue;
        // A pasted node stands in column 1 with its three rows to itself.
        if (cell.column != 1) return false;
        for (int32_t r = cell.row; r < cell.row + kSfcRowPeriod; ++r) {
            // Judges the cell as it will be after the paste: an element the paste empties is no
            // obstacle, a pasted one is. The node's own cell is left out.
            auto other = [&](int32_t c) { return (r != cell.row || c != 1) && kindAfter(r, c) >= 0; };
            if (const CSFCRow* existing = FindRow(r))
                for (const auto& element : existing->Elements())
                    if (other(element->column)) return false;
            // INT32_MIN sorts before any column, so the walk starts at the first pasted cell of
            // row r. It finds pasted cells that have no element in the chart yet, which the loop
            // above cannot see.
            for (auto it = pasted.lower_bound({r, INT32_MIN}); it != pasted.end() && it->first.first == r;
                 ++it)
                if (other(it->first.second)) return false;
        }
    }
    return true;
}

} // namespace qv
