/*
 * An editable combo box offers the numbers of one kind of jump target and also takes typed ones.
 * The rules for the kind supply the items, the starting entry, a verdict on typed text and the
 * final check. deviceText carries the operand in before exec() and out only after an accepted OK.
 */
#include "editors/fbd/ui/CFBDJumpTargetDlg.h"

#include "controls/ui/ControlStates.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/ui/FBDComboTextFilter.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qv {

namespace {
constexpr int kJumpTargetTextLimit = 4;
}

CFBDJumpTargetDlg::CFBDJumpTargetDlg(FBDJumpTargetKind kind, int32_t dialogId, int comboId, QWidget* parent)
    : QtDialog(parent), m_kind(kind) {
    setObjectName(QString::number(dialogId));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(new QLabel(DialogText(dialogId, kComboLabelText), this), 0, 0);
    m_combo = MakeControl<QComboBox>(this, comboId);
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCompleter(nullptr); // typed text stays as typed
    m_combo->setMinimumWidth(110);
    m_combo->setMaxVisibleItems(20);
    m_combo->lineEdit()->setMaxLength(kJumpTargetTextLimit);
    grid->addWidget(m_combo, 0, 1);
    grid->addLayout(MakeOkCancelRow(this), 1, 0, 1, 2);
    ApplyDialogTexts(this, dialogId);
    // Set after ApplyDialogTexts, so that the letter of the kind is the title that stays.
    setWindowTitle(QString(QLatin1Char(JumpTargetLetter(kind))));
}

void CFBDJumpTargetDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    for (const std::string& item : JumpTargetItems(m_kind))
        m_combo->addItem(ToQString(item));
    m_combo->setCurrentIndex(JumpTargetItemOf(m_kind, deviceText));
    new FBDComboTextFilter(
        m_combo, [kind = m_kind](const std::string& text) { return JumpTargetTypingVerdict(kind, text); });
    // Taken once the list is filled and the starting entry chosen, so that filling the dialog does
    // not count as a change in HoldsChanges.
    m_opened = ControlStates(*this);
}

bool CFBDJumpTargetDlg::HoldsChanges() {
    return ControlStates(*this) != m_opened;
}

void CFBDJumpTargetDlg::OnOK() {
    const FBDJumpTargetAnswer answer = ComposeJumpTarget(m_kind, ToCodePage(m_combo->currentText()));
    // A refused number leaves deviceText as it was and the dialog open, with the whole text
    // selected so that the next key replaces it.
    if (!answer.accepted) {
        Ui().MessageBox(ResourceString(kBadNumberMessage), ResourceString(kBadNumberCaption),
                        MsgBox::IconWarning);
        m_combo->setFocus();
        m_combo->lineEdit()->selectAll();
        return;
    }
    deviceText = answer.deviceText;
    EndDialog(Accepted);
}

} // namespace qv
