/*
 * Works out which rows of an instruction get a browse box, paints those boxes in column 2 and
 * brings text typed into a cell into operand form. The rows are counted afresh from the
 * instruction's shape on each paint, so no list of boxes has to be kept up to date.
 */
#include "controls/EditListLogic.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/element/CElement.h"
#include "core/statement/OperandText.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

std::vector<int32_t> BrowseBoxRows(int32_t typeCode) {
    const InstrShapeRow& shape = ShapeRowOf(typeCode);
    std::vector<int32_t> rows;
    int32_t row = shape.hasEnableInput ? 1 : 0;
    for (int32_t present : {shape.hasInput0, shape.hasInput1, shape.hasInput2, shape.hasInput3})
        if (present) rows.push_back(row++);
    // The output pin uses up a row without a box: an enable input, two inputs, the pin and one
    // output give boxes on rows 1, 2 and 4.
    if (shape.hasOutputPin) ++row;
    for (int32_t present : {shape.hasOutput100, shape.hasOutput101, shape.hasOutput102})
        if (present) rows.push_back(row++);
    if (typeCode == kTextOperandTypeCode) rows.erase(std::remove(rows.begin(), rows.end(), 1), rows.end());
    return rows;
}

void PaintBrowseBoxes(DrawContext& dc, const ListGeometry& list, int32_t typeCode) {
    if (!list.IsColumn(2) || list.ColumnWidth(2) <= 4) return;
    SavedDrawState saved(dc);
    dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
    dc.SetBrush(Brush{false, Rgb(255, 255, 255)});
    for (int32_t row : BrowseBoxRows(typeCode)) {
        if (!list.IsRow(row)) continue;
        const Rect cell = list.SubItemRect(row, 2);
        dc.DrawRectangle(Rect{cell.right - 19, cell.top + 1, cell.right - 1, cell.bottom - 1});
    }
}

std::string NormalizeCellOperand(const std::string& input, CElement* element, int32_t operand) {
    const bool textOperand = element && element->m_typeCode == kTextOperandTypeCode;
    std::string text = input;
    // A whole number becomes a constant before the check sees it: 12 gives K12 and -5 gives K-5,
    // while 1.5 stays as typed.
    if (!textOperand && !text.empty() && (IsAsciiDigit(text[0]) || text[0] == '+' || text[0] == '-') &&
        std::all_of(text.begin() + 1, text.end(), IsAsciiDigit))
        text = "K" + text;
    if (element && element->CheckOperandText(text, operand) && (!textOperand || operand != 0))
        text = NormalizeOperandText(text, 0, OperandTextForm::Fbd);
    if (text.empty() && !(textOperand && operand == 0)) text = "??";
    return text;
}

} // namespace qv
