#include "core/ladder/CLadderProgram.h"
#include "editors/sfc/CSFCChart.h"
#include "editors/sfc/CSFCElement.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/CSFCRow.h"

namespace qv {

void CSFCElement::Draw(DrawContext& dc, CSFCPainter& painter) {
    const Rect cell = GetRect();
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
        if (const CSFCChart* chart = owner ? owner->owner : nullptr)
            chart->GetStepComment("S" + number, comment);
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
        painter.label = number;
        painter.DrawKind(kind, dc, cell, 0);
        break;
    default:
        painter.DrawKind(kind, dc, cell, 0);
        break;
    }
}

} // namespace qv
