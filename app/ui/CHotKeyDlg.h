#pragma once
// The hot-key dialog: one row per tool of the ladder editor with its
// current and its default key. A click on a current-key cell opens the key
// list's editor there, which records the keys pressed; when the editor
// closes, the key is checked against the other rows and the reserved
// combinations. Restore defaults puts back every default key; OK makes the
// edited table the result.
#include "controls/ListOwner.h"
#include "hotkeys/HotKeyAssignment.h"
#include "platform/qt/QtDialog.h"

namespace qv {

class CKeyListCtrl;

class CHotKeyDlg : public QtDialog, public ListOwner {
    Q_OBJECT
public:
    static constexpr int kIdd = 274;
    static constexpr int kKeyListId = 1232;
    static constexpr int kRestoreDefaultsId = 1229;

    // Copies of the ladder view's table in force, its defaults and its
    // reserved combinations.
    CHotKeyDlg(HotKeyTable current, HotKeyTable defaults, HotKeyTable reserved, QWidget* parent = nullptr);
    ~CHotKeyDlg() override;

    // The table after OK; the table in force until then.
    const HotKeyTable& Result() const { return m_keys.m_result; }
    const HotKeyAssignment& Keys() const { return m_keys; }
    CKeyListCtrl* KeyList() const { return m_keyList; }

    // ListOwner: a press selects the row and may open the key editor; the
    // editor's text is checked when it closes.
    void OnListLButtonDown(unsigned keyFlags, Point point) override;
    int32_t ParseKeyText(std::string& text) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A key changed since the dialog opened (a key still being recorded is
    // checked first, as leaving its cell does): Cancel, Escape and the
    // window's close ask before they drop it.
    bool HoldsChanges() override;

private:
    void OnRestoreDefaults();

    HotKeyAssignment m_keys;
    CKeyListCtrl* m_keyList = nullptr;
};

} // namespace qv
