#pragma once
// The base of the network dialogs that edit project data. Escape and the
// title bar's close button never drop what the user changed without a
// word: with changes they ask whether to save them (Yes takes them as OK
// does, and a refused field keeps the dialog open; No drops them; Cancel
// stays in the dialog). Without changes, or with the Cancel button, the
// dialog closes as before.
//
// A change is any difference in the dialog's fields, lists, combo boxes and
// check boxes from when it first showed, or what HeldDataChanged reports of
// data the dialog holds beside its controls.
#include "platform/qt/QtDialog.h"

#include <QStringList>

namespace qv {

class EditKeepingDialog : public QtDialog {
public:
    // Save the changes? (Yes/No/Cancel)
    static constexpr int32_t kKeepChangesQuestion = 70250;

    explicit EditKeepingDialog(QWidget* parent = nullptr) : QtDialog(parent) {}

    // Whether the user changed anything since the dialog first showed.
    bool HasChanges() const;

protected:
    // Data the dialog holds beside its controls (what a dialog opened from
    // it gave back) that differ from when it first showed.
    virtual bool HeldDataChanged() const { return false; }
    // The states of the controls that hold the user's data: by default the
    // text of every edit, the choice of every combo box, every check box
    // and the texts of every list. A dialog whose controls only choose what
    // is shown judges its changes by HeldDataChanged alone.
    virtual QStringList ControlStates() const;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes, after asking when there are changes.
    void CloseAsking();

    QStringList m_shownStates;
    bool m_shown = false;
};

} // namespace qv
