#pragma once
// A dialog with one field for an 8-digit hexadecimal code, the base of the
// password and identification-code entry dialogs. OK takes the text only
// when it is 8 hexadecimal digits; otherwise its message is shown and the
// dialog stays open with the text selected.
#include "platform/qt/QtDialog.h"

#include <string>

namespace qv {

class CodeEntryDialog : public QtDialog {
public:
    // The text typed, read on OK (system code page).
    const std::string& EnteredText() const { return m_text; }

protected:
    // dialogId: the dialog's number, for its caption and its label (text
    // 0xE000) in the current language.
    CodeEntryDialog(int dialogId, int editId, QWidget* parent);

    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    int m_editId;
    std::string m_text;
};

} // namespace qv
