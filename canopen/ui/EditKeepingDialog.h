#pragma once
// The base of the network dialogs that edit project data. They hold edits
// (and so ask before closing without them, as every dialog does) when the
// dialog's fields, lists, combo boxes or check boxes differ from when it
// first showed, or HeldDataChanged reports data the dialog holds beside its
// controls changed.
#include "platform/qt/QtDialog.h"

#include <QStringList>

namespace qv {

class EditKeepingDialog : public QtDialog {
public:
    explicit EditKeepingDialog(QWidget* parent = nullptr) : QtDialog(parent) {}

protected:
    // Whether the user changed anything since the dialog first showed.
    bool HoldsChanges() override;
    // Data the dialog holds beside its controls (what a dialog opened from
    // it gave back) that differ from when it first showed.
    virtual bool HeldDataChanged() const { return false; }
    // The states of the controls that hold the user's data: by default the
    // text of every edit, the choice of every combo box, every check box
    // and the texts of every list. A dialog whose controls only choose what
    // is shown judges its changes by HeldDataChanged alone.
    virtual QStringList ControlStates() const;

    void showEvent(QShowEvent* event) override;

private:
    QStringList m_shownStates;
    bool m_shown = false;
};

} // namespace qv
