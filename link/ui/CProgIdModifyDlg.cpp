/*
 * Collects the old code and the new one typed twice, and closes on OK only when the shared
 * identification check has no message for them. The exchange fills the three strings, OnOK checks
 * them together, and a refusal puts the focus on the field at fault.
 */
#include "link/ui/CProgIdModifyDlg.h"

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

CProgIdModifyDlg::CProgIdModifyDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    AddPasswordRow(this, grid, 0, kIdOldCode, kIdDialogLabel);
    AddPasswordRow(this, grid, 1, kIdNewCode, kIdDialogLabel + 1);
    AddPasswordRow(this, grid, 2, kIdConfirmation, kIdDialogLabel + 2);
    grid->setRowMinimumHeight(3, 4);
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
}

bool CProgIdModifyDlg::Ask(QWidget* parent, std::string& oldCode, std::string& newCode) {
    CProgIdModifyDlg dialog(parent);
    if (dialog.exec() != Accepted) return false;
    oldCode = dialog.OldCode();
    newCode = dialog.NewCode();
    return true;
}

void CProgIdModifyDlg::DoDataExchange(DataExchange& dx) {
    // All three fields share one byte limit, applied right after the text is exchanged.
    for (auto [id, text] :
         {std::pair{kIdOldCode, &m_old}, {kIdNewCode, &m_new}, {kIdConfirmation, &m_confirmation}}) {
        dx.Text(id, *text);
        dx.MaxBytes(id, *text, kPasswordEntryLength);
    }
}

void CProgIdModifyDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (const int32_t message = IdentificationChangeMessage(m_old, m_new, m_confirmation)) {
        ShowMessage(message);
        // The message alone does not tell which code was refused, so the old one is checked again
        // beside a fixed, matching pair. An old code of 7 characters gives the old field the
        // focus; with a good old code, two differing new ones give it to the confirmation.
        const bool oldRefused = IdentificationChangeMessage(m_old, "00000000", "00000000") != 0;
        FocusPasswordEdit(*this, oldRefused                      ? kIdOldCode
                                 : message == kIdCodesDifferText ? kIdConfirmation
                                                                 : kIdNewCode);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
