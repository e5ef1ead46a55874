#pragma once
// The selected marks a drag with the select tool puts on a ladder program:
// whole rows when the drag starts in the label column or on a comment row,
// else a block of cells in which a comparison contact or a box is always
// marked whole. The selection list is then built from these marks.
#include <cstdint>

namespace qv {

class CLadderProgram;
class CLadderRow;

// Clears the selected mark of every cell and comment row of the program, so
// that no highlight outlives the drag step that set it.
void ClearSelectionMarks(CLadderProgram& program);

// Where a drag over whole rows is anchored: a row that is neither the
// first nor the last row and is no block comment moves up over the comment
// rows directly above it to the highest block comment among them, so that
// a network is selected together with its comment. skipMove: the program
// keeps the anchor where it was pressed.
int32_t RowDragAnchor(const CLadderProgram& program, int32_t anchorRow, bool skipMove = false);

// The last row a whole-row drag reached and the column of the last cell it
// marked (lastColumn as given when it marked none).
struct RowDragEnd {
    int32_t lastRow = -1;
    int32_t lastColumn = -1;
};

// Marks every cell of the normal rows from 'from' to 'to', walking from
// 'from' (either direction); a normal row without cells ends the walk.
RowDragEnd MarkWholeRows(CLadderProgram& program, int32_t from, int32_t to, int32_t lastColumn);

// Marks the cells of the columns between columnA and columnB in the normal
// rows between rowA and rowB (both in either order); a comparison contact or
// box that the block touches is marked from its head to its end cell. The
// rows are walked downwards and a normal row without cells ends the walk,
// as it ends the building of the selection list.
void MarkCellBlock(CLadderProgram& program, int32_t rowA, int32_t rowB, int32_t columnA, int32_t columnB);

// The head and end columns of the comparison contact or box that holds the
// cell at 'column'; false for any other cell or no cell.
bool MultiCellElementAt(const CLadderProgram& program, const CLadderRow& row, int32_t column, int32_t& head,
                        int32_t& end);

} // namespace qv
