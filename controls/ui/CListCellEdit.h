#pragma once
// The operand editor of the edit list: Enter reports its text and stays
// open, Tab does nothing, Esc ends the edit leaving the cell as it was.
// When it closes the operand is normalised by the block's own rules: a plain
// number becomes a K constant, an accepted operand its canonical text, an
// empty one "??".
#include "controls/ui/CellEditBase.h"

namespace qv {

class CElement;
class CEditListCtrl;

class CListCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CListCellEdit(CEditListCtrl& list, int32_t row, int32_t column, const Rect& rect);

    CElement* m_pElement = nullptr; // set by the dialog after creation
    int32_t m_nOperand = -1;        // the role of the row's operand, set by the dialog
    int32_t m_bEscape = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void FocusLost() override;
    void OnCancel() override;

private:
    CEditListCtrl& m_editList;
};

} // namespace qv
