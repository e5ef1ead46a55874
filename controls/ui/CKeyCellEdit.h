#pragma once
// The key list's cell editor. Mode 0 takes a number from -32768 to 65535,
// refusing other text while it is typed, moves with Up, Down, Ctrl+Home,
// Ctrl+End, Page Up and Page Down, and lets the dialog refuse the value
// when it closes. Mode 1 records the key combination pressed (F10
// included) as text such as "Ctrl+Shift+F5" and lets the hot-key dialog
// check it when it closes. A refused text keeps the editor open with its
// text selected. Esc ends the edit leaving the cell as it was.
#include "controls/KeyCaptureLogic.h"
#include "controls/ui/CellEditBase.h"

namespace qv {

class CKeyListCtrl;

class CKeyCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CKeyCellEdit(CKeyListCtrl& list, int32_t row, int32_t column, const Rect& rect);

    int32_t m_bEscape = 0;
    int32_t KeyComplete() const { return m_capture.m_bKeyComplete; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void FocusLost() override;
    bool BeforePaste() override;
    void MoveTo(CellPos to) override;
    void OnCancel() override;
    // A number typed must stay in range, else the previous text comes back.
    void TypeCharacter(QKeyEvent* event, char ch) override;

private:
    void KeyPressNumber(QKeyEvent* event);
    void KeyPressKeyName(QKeyEvent* event);
    // The rows the number editor moves in.
    EditorRows Rows() const;
    // Takes the focus back with the whole text selected, once the focus
    // change under way is over.
    void Reclaim();
    bool KeyNames() const;

    CKeyListCtrl& m_keyList;
    KeyCaptureLogic m_capture;
};

} // namespace qv
