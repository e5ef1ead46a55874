#pragma once
// Folding a ladder network whose row grew wider than the program's column
// count, the cell count of a statement's box, and the column insertion of
// the instruction input in insert mode.
#include <cstdint>
#include <string>

namespace qv {

class CLadderProgram;
class LadderSelection;

// Folds the whole network of 'row' to the program's column count: every too
// wide row is cut, its rest goes into a continuation row joined by a pair of
// connectors, and continuation rows still too wide are folded again. The
// network is checked first: a row that is no normal row, or a program with a
// normal row without cells, changes nothing (false). No cell is lost; a row
// that cannot be folded (connector numbers used up) stays as it is. The
// cursor follows the cell it stood on; with outputPlaced (a coil, box or
// one-cell instruction just placed) it then goes to the row after it, ready
// for the next input. True when the network was laid out.
bool RelayoutRow(CLadderProgram& program, int32_t row, bool outputPlaced);

// Joins the continued rows of the folded network of 'row' back into long
// rows, as the fold does before it lays a network out again, so that an edit
// meant for the whole network (a column) reaches every row of it: rows of a
// folded network can be linked only in their continuation rows. Row and
// column follow the cell they name (on an end connector, which the join
// removes, the cell that takes its column). False, with nothing changed,
// when the network is not folded, its connectors do not pair up or the cell
// is missing or a start connector.
bool JoinFoldedNetwork(CLadderProgram& program, int32_t& row, int32_t& column);

// The cells a statement's box takes when drawn: 3 for "ASC " (any case),
// else the sum over its blank-separated words of ceil(length / 8).
int32_t StatementCellCount(const std::string& statement);

// Clears the selection and inserts a column at the cursor column into every
// normal row of the cursor row's network. A cursor in the label column, on
// a comment row or on a row without a cell there is refused with ladder
// error 33 or 31 before anything is widened. True when inserted.
bool InsertColumnAtCursor(CLadderProgram& program, LadderSelection& selection);

} // namespace qv
