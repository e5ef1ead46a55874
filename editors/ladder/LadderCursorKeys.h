#pragma once
// Moving the program cursor of the ladder editor with the cursor keys: over
// the cells of a row, to the rows above and below that are shown, to the
// first and last row and by a page.
#include <cstdint>

namespace qv {

class CLadderProgram;

enum class CursorMove : int32_t {
    None = 0,  // nothing moved; the key goes no further
    Moved = 1, // moved; the view follows the cursor and redraws
    Quiet = 2, // moved without following or redrawing
};

CursorMove MoveCursorLeft(CLadderProgram& program);
CursorMove MoveCursorRight(CLadderProgram& program);
// To the nearest shown row (row position not -1) above / below.
CursorMove MoveCursorUp(CLadderProgram& program);
CursorMove MoveCursorDown(CLadderProgram& program);
// With ctrl to the first shown row, else to the label column.
CursorMove MoveCursorHome(CLadderProgram& program, bool ctrl);
// With ctrl to the last shown row at lastUsedColumn, else to the row's last column.
CursorMove MoveCursorEnd(CLadderProgram& program, bool ctrl, int32_t lastUsedColumn);
// By the client height, through the rows whose tops lie within it.
CursorMove MoveCursorPageUp(CLadderProgram& program, int32_t clientHeight);
CursorMove MoveCursorPageDown(CLadderProgram& program, int32_t clientHeight);

// The nearest normal row below r that is not the program's last row; -1 when none.
int32_t NearestNormalRowBelow(const CLadderProgram& program, int32_t r);
// Moves a cursor on the later cells of a comparison contact or box left to
// the element's head (never left of column 0).
void CursorToElementHead(CLadderProgram& program);

} // namespace qv
