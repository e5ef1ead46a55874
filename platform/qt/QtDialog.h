#pragma once
// The base of dialogs built in code. Before it first shows, the dialog
// loads its fields (OnInitDialog); OK reads and checks them and closes only
// when every field is good, so a bad field keeps the dialog open. The
// Cancel button, Escape and the title bar's close button all close it the
// same way (reject): without reading, unless the dialog holds edits
// (HoldsChanges); then they ask whether to save them: Yes is OK (a refused
// field keeps the dialog open), No closes without writing, Cancel keeps the
// dialog open. Buttons with the ids of OK (1) and Cancel (2) are wired to
// these, OK as the default button.
#include <QtWidgets/QDialog>

#include <functional>

namespace qv {

class DataExchange;

// How every dialog closes by its Cancel button, Escape or the close button:
// without edits held, 'drop'; with them, the question whether to save them:
// Yes 'save' (as OK, which keeps the dialog open on a refused field), No
// 'drop', Cancel nothing, the dialog staying open.
void CloseAskingToSave(bool holdsChanges, const std::function<void()>& save,
                       const std::function<void()>& drop);

class QtDialog : public QDialog {
public:
    explicit QtDialog(QWidget* parent = nullptr);

    // Saving reads and checks the fields into the values; loading shows the
    // values. False when a field was refused.
    bool UpdateData(bool saveAndValidate = true);

    void accept() override; // OnOK
    void reject() override; // Cancel, Escape and the close button: OnCancel, or the question

protected:
    // The fields of the dialog, by control id.
    virtual void DoDataExchange(DataExchange& dx);
    // Runs once before the dialog first shows: wires the OK and Cancel
    // buttons and loads the fields.
    virtual void OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Whether the dialog holds edits that closing it without OK would drop.
    // It may finish an edit still open in a cell to judge it.
    virtual bool HoldsChanges() { return false; }
    // From now on a text typed, an item chosen or a button clicked by the
    // user in the edits, combo boxes and buttons inside 'area' marks the
    // dialog edited (Edited), for a dialog whose edits are not kept apart.
    void WatchEdits(QWidget& area);
    bool Edited() const { return m_edited; }
    // Closes the dialog with the result (QDialog::Accepted or Rejected).
    void EndDialog(int result);

    void showEvent(QShowEvent* event) override;

private:
    bool m_initialised = false;
    bool m_edited = false;
};

} // namespace qv
