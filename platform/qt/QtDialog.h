#pragma once
// The base of dialogs built in code. Before it first shows, the dialog
// loads its fields (OnInitDialog); OK reads and checks them and closes only
// when every field is good, so a bad field keeps the dialog open; Cancel
// and Escape close without reading. Buttons with the ids of OK (1) and
// Cancel (2) are wired to these, OK as the default button.
#include <QtWidgets/QDialog>

namespace qv {

class DataExchange;

class QtDialog : public QDialog {
public:
    explicit QtDialog(QWidget* parent = nullptr);

    // Saving reads and checks the fields into the values; loading shows the
    // values. False when a field was refused.
    bool UpdateData(bool saveAndValidate = true);

    void accept() override; // OnOK
    void reject() override; // OnCancel

protected:
    // The fields of the dialog, by control id.
    virtual void DoDataExchange(DataExchange& dx);
    // Runs once before the dialog first shows: wires the OK and Cancel
    // buttons and loads the fields.
    virtual void OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Closes the dialog with the result (QDialog::Accepted or Rejected).
    void EndDialog(int result);

    void showEvent(QShowEvent* event) override;

private:
    bool m_initialised = false;
};

} // namespace qv
