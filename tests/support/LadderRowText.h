#pragma once
// A compact text form of ladder rows for tests: one token per cell from the
// label column on, separated by blanks.
//   .       empty              -       horizontal line     L:P0    label
//   X:M0    open contact       /:M0    closed contact      ^:M0    rising edge
//   v:M0    falling edge       I       inverter            (:Y0    coil
//   (/:Y0   inverted coil      =:>     comparison head     c:D0    comparison middle
//   C:K10   comparison end     c~:K10  comparison end, not last
//   B:MOV   box head (span 1)  b:K1    box middle          E:D0    box end
//   e:D0    box end, not last  S:FEND  one-cell instruction   END  END
//   >:000   connector
// A head token may carry its span after '#': B:MOV#3. A '|' after a token sets
// the vertical link at the right edge of that cell's column (entry column + 2).
// Comment rows are written "*text" (block comment) and "<text" (output comment).
#include "core/ladder/CLadderProgram.h"

#include <string>
#include <vector>

namespace qv::test {

// Replaces the cells and links of a normal row.
void SetRowCells(CLadderRow& row, const std::string& text);
// The row in the same form (comment rows as "* ..." / "<...").
std::string DescribeRow(const CLadderRow& row);
// Every row of the program, one entry per row.
std::vector<std::string> DescribeRows(const CLadderProgram& program);

// Replaces the program's rows by the given ones (no upkeep runs), empties the
// network lists and derives the row groups from the rows.
void BuildRows(CLadderProgram& program, const std::vector<std::string>& rows);

} // namespace qv::test
