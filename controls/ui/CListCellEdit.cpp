/*
 * Passes typed keys through ListEditorChar and, on losing the focus, normalises the operand,
 * stores it and closes. m_pElement and m_nOperand must be set before that, as the normalising
 * depends on them.
 */
#include "controls/ui/CListCellEdit.h"

#include "controls/CellEditNavigation.h"
#include "controls/EditListLogic.h"
#include "controls/ui/CEditListCtrl.h"

#include <QKeyEvent>

namespace qv {

CListCellEdit::CListCellEdit(CEditListCtrl& list, int32_t row, int32_t column, const Rect& rect)
    : CellEditBase(list, row, column, kListEditorId, rect), m_editList(list) {}

void CListCellEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    TypeKey(event, ListEditorChar);
}

void CListCellEdit::OnCancel() {
    m_bEscape = 1;
}

void CListCellEdit::FocusLost() {
    const std::string text = NormalizeCellOperand(Text(), m_pElement, m_nOperand);
    SetText(text);
    // After Esc an empty optional is stored in place of the text, so the normalised operand does
    // not reach the cell.
    Store(m_bEscape ? std::nullopt : std::optional<std::string>(text));
    if (ListOwner* owner = m_editList.Owner()) owner->HideTrackingTip();
    Close();
}

} // namespace qv
