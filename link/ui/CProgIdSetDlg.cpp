/*
 * Takes a code typed twice and closes on OK only when the shared identification check accepts the
 * pair. The exchange fills both strings before OnOK compares them.
 */
#include "link/ui/CProgIdSetDlg.h"

#include "document/MessageText.h"
#include "link/IdentificationCommands.h"
#include "link/PasswordEntry.h"
#include "link/ui/DialogLabelIds.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CProgIdSetDlg::CProgIdSetDlg(QWidget* parent) : CProgIdSetDlg(kIdd, parent) {}

// Lets a derived dialog reuse the layout, the edit ids and the checks. Only the object name and
// the texts follow idd, so its resource must use the same control ids.
CProgIdSetDlg::CProgIdSetDlg(int idd, QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(idd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    AddPasswordRow(this, grid, 0, kIdCode, kIdDialogLabel);
    AddPasswordRow(this, grid, 1, kIdConfirmation, kIdDialogLabel + 1);
    grid->setRowMinimumHeight(2, 4);
    grid->addLayout(MakeOkCancelRow(this), 3, 0, 1, 2);
    ApplyDialogTexts(this, idd);
}

bool CProgIdSetDlg::Ask(QWidget* parent, std::string& code) {
    CProgIdSetDlg dialog(parent);
    if (dialog.exec() != Accepted) return false;
    code = dialog.Code();
    return true;
}

void CProgIdSetDlg::DoDataExchange(DataExchange& dx) {
    for (auto [id, text] : {std::pair{kIdCode, &m_code}, {kIdConfirmation, &m_confirmation}}) {
        dx.Text(id, *text);
        dx.MaxBytes(id, *text, kPasswordEntryLength);
    }
}

void CProgIdSetDlg::OnOK() {
    // If the exchange fails, the dialog stays open and the codes are not checked.
    if (!UpdateData(true)) return;
    if (const int32_t message = IdentificationSetMessage(m_code, m_confirmation)) {
        ShowMessage(message);
        // Differing codes send the user to the confirmation, any other refusal to the code itself.
        FocusPasswordEdit(*this, message == kIdCodesDifferText ? kIdConfirmation : kIdCode);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
