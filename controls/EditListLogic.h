#pragma once
// The rules of the edit list of the function-block dialog: a browse box in
// column 2 of every operand row of the block, and the operand text an
// in-place editor leaves in a cell.
#include "controls/ListGeometry.h"
#include "platform/DrawContext.h"

#include <string>
#include <vector>

namespace qv {

class CElement;

// The element type code whose first input is a text, not a device.
inline constexpr int32_t kTextOperandTypeCode = 76;

// The rows of a block's operands that show a browse box: an enable input
// takes row 0, each present input role then a row with a box, an output a
// row without one, each present output role a row with a box. A block of
// type code 76 has no box in row 1.
std::vector<int32_t> BrowseBoxRows(int32_t typeCode);

// Draws the browse boxes at the right end of column 2 (when that column
// exists and is wider than 4 pixels).
void PaintBrowseBoxes(DrawContext& dc, const ListGeometry& list, int32_t typeCode);

// The text an operand cell gets when its editor closes: a plain number
// becomes a K constant (not for type code 76); an operand the block accepts
// for the role becomes its canonical text; an empty one becomes "??" (not
// for the text operand 0 of type code 76). element may be null (no block).
std::string NormalizeCellOperand(const std::string& text, CElement* element, int32_t operand);

} // namespace qv
