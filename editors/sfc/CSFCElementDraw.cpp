/*
 * Places a chart element on the screen and passes it to the painter. The rectangle comes from the
 * owning row and its chart, so the row's yPosition must be current before drawing. Texts and marks
 * travel through the painter's fields, which have to be set before DrawKind.
 */
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/SfcZoom.h"

namespace qv {

Rect CSFCElement::GetRect() const {
    const CSFCChart* chart = owner ? owner->owner : nullptr;
    const int32_t width = chart ? chart->cellWidth : kSfcCellWidth;
    const int32_t height = chart ? chart->cellHeight : kSfcCellHeight;
    const int32_t margin = chart ? chart->leftMargin : 0;
    const float zoom = SfcZoomFactor();
    Rect rect;
    // Columns count from 1 and the scaled width loses its fraction before it is multiplied: width
    // 50 at zoom 0.75 gives 37, so with margin 10 column 3 starts at 84 and ends at 121, where
    // column 4 starts.
    rect.left = margin + (column - 1) * int32_t(float(width) * zoom);
    rect.right = int32_t(float(rect.left) + float(width) * zoom);
    rect.top = owner ? owner->yPosition : 0;
    rect.bottom = int32_t(float(rect.top) + float(height) * zoom);
    return rect;
}

void CSFCElement::Draw(DrawContext& dc, CSFCPainter& painter) {
    const Rect cell = GetRect();
    // Drawn first, so the painter's selection fill and figure go over this frame.
    if (highlight) {
        SavedDrawState saved(dc);
        dc.SetPen(Pen{PenStyle::Solid, 1, kFramePenColour});
        dc.SetBrush(Brush{true});
        dc.DrawRectangle(cell);
    }
    painter.selected = selected;
    // A step or transition whose block is still the single empty row has no
    // condition or action yet.
    if ((kind == SfcKind::InitialStep || kind == SfcKind::Step || kind == SfcKind::Transition) &&
        m_ladderBlock && m_ladderBlock->rows.size() == 1)
        questionMark = 1;
    switch (kind) {
    case SfcKind::InitialStep:
    case SfcKind::Step:
        // The project's name of the step; a chart of no project keeps the
        // step's own copy.
        if (const CSFCChart* chart = owner ? owner->owner : nullptr) {
            // A name found is stored in the element, so drawing also refreshes its own copy; when
            // the lookup fails the old comment stays.
            std::string name;
            if (chart->GetStepComment("S" + number, name)) comment = name;
        }
        painter.label = number;
        painter.comment = comment;
        painter.jumpTargetMark = jumpTargetMark;
        painter.DrawKind(kind, dc, cell, questionMark);
        break;
    case SfcKind::Transition:
        painter.label = number;
        painter.DrawKind(kind, dc, cell, questionMark);
        break;
    case SfcKind::Jump:
    case SfcKind::End:
        // Set again for each figure because the painter clears its label after drawing it.
        painter.label = number;
        painter.DrawKind(kind, dc, cell, 0);
        break;
    default:
        painter.DrawKind(kind, dc, cell, 0);
        break;
    }
}

} // namespace qv
