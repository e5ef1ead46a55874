#pragma once
// The element dialog of the SFC chart: the kinds the cell allows, the
// number and, for steps, the name that becomes the step's comment. It
// places nothing itself: OK hands the entry to its owner, which applies it
// while the dialog is open; a refusal keeps the dialog open for correction.
// Escape, the close button and Cancel ask before they drop a kind chosen or
// a number or name typed.
#include "controls/ui/EditsDialog.h"
#include "editors/sfc/SfcElementDialogRules.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;

namespace qv {

class CSFCElementDlg : public EditsDialog {
    Q_OBJECT
public:
    static constexpr int32_t kIdd = 133;
    static constexpr int32_t kIdKind = 1003;
    static constexpr int32_t kIdNumber = 1006;
    static constexpr int32_t kIdName = 1007;

    explicit CSFCElementDlg(const SfcElementDialogSetup& setup, QWidget* parent = nullptr);

    // The owner's apply: true when the chart took the entry (the dialog then
    // closes), false when it refused (the dialog stays).
    std::function<bool(const CSFCElementDlg&)> onApply;

    int32_t Kind() const { return m_setup.kind; }
    const std::string& NumberText() const { return m_setup.number; }
    const std::string& Name() const { return m_setup.name; }
    QComboBox& KindList() { return *m_kinds; }
    QLineEdit& NumberField() { return *m_number; }
    QLineEdit& NameField() { return *m_name; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override;

private:
    void UpdateFieldStates();
    void OnNameChanged();

    SfcElementDialogSetup m_setup;
    QComboBox* m_kinds = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    std::vector<int32_t> m_listKinds;
    // The fields as the dialog showed them first.
    int m_openedKind = -1;
    QString m_openedNumber;
    QString m_openedName;
};

} // namespace qv
