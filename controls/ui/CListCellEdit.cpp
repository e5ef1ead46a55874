#include "controls/ui/CListCellEdit.h"

#include "controls/EditListLogic.h"
#include "controls/ui/CEditListCtrl.h"

#include <QKeyEvent>

namespace qv {

CListCellEdit::CListCellEdit(CEditListCtrl& list, int32_t row, int32_t column, const Rect& rect)
    : CellEditBase(list, row, column, kListEditorId, rect), m_editList(list) {}

void CListCellEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    switch (CharOf(*event)) {
    case '\t':
        return;
    case '\r':
        return Store(Text());
    case '\x1b':
        m_bEscape = 1;
        m_editList.setFocus(Qt::OtherFocusReason);
        return;
    default:
        return DefaultKey(event);
    }
}

void CListCellEdit::FocusLost() {
    const std::string text = NormalizeCellOperand(Text(), m_pElement, m_nOperand);
    SetText(text);
    Store(m_bEscape ? std::nullopt : std::optional<std::string>(text));
    if (ListOwner* owner = m_editList.Owner()) owner->HideTrackingTip();
    Close();
}

} // namespace qv
