/*
 * An edit field and a spin share one pin count. m_count is the last count allowed while typing or
 * stepping: refused typing is undone from it and the spin steps on from it. OnOK reads the field
 * anew with its own check, and pinCount changes only when that passes.
 */
#include "editors/fbd/ui/CFBDPinCountDlg.h"

#include "controls/ui/ControlStates.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDJumpTargetRules.h"
#include "editors/ladder/ui/OperandSpin.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qv {

CFBDPinCountDlg::CFBDPinCountDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(new QLabel(DialogText(kIdd, kCountLabelText), this), 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_edit = MakeControl<QLineEdit>(this, kCountEditId);
    m_edit->setFixedWidth(70);
    auto* spin = MakeControl<OperandSpin>(this, kSpinId);
    spin->setFixedWidth(18);
    spin->SetStepHandler([this](int delta) { Step(delta); });
    row->addWidget(m_edit);
    row->addWidget(spin);
    grid->addLayout(row, 0, 1);
    grid->addLayout(MakeOkCancelRow(this), 1, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
    // textEdited reports the user's typing but not setText, so ShowCount can write the field
    // without coming back into OnCountEdited.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { OnCountEdited(); });
}

void CFBDPinCountDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    if (!caption.empty()) setWindowTitle(ToQString(caption));
    m_initialised = true;
    m_count = pinCount < 0 ? 0 : uint32_t(pinCount);
    ShowCount(m_count);
    m_opened = ControlStates(*this);
}

bool CFBDPinCountDlg::HoldsChanges() {
    return ControlStates(*this) != m_opened;
}

void CFBDPinCountDlg::ShowCount(uint32_t count) {
    m_edit->setText(QString::number(count));
}

// Counts above 15 cannot be typed: the previous count comes back with the
// caret where it was; lower counts wait for OK.
void CFBDPinCountDlg::OnCountEdited() {
    if (!m_initialised) return;
    const QString text = m_edit->text();
    bool ok = false;
    const uint32_t typed = text.toUInt(&ok);
    if (ok && PinCountTypingAllowed(typed)) {
        m_count = typed;
        return;
    }
    // An empty field may stand, so that the old count can be deleted before a new one is typed;
    // m_count keeps its value.
    if (text.isEmpty()) return;
    // Typing 7 after a 1 gives 17 with the caret at 2; the text goes back to 1 and the caret to 1.
    const int cursor = std::max(0, m_edit->cursorPosition() - 1);
    ShowCount(m_count);
    m_edit->setCursorPosition(std::min(cursor, int(m_edit->text().size())));
}

void CFBDPinCountDlg::Step(int delta) {
    // Only the sign of delta counts. The sum is signed, so a step down from 0 gives -1 and is
    // clamped instead of wrapping round.
    int32_t count = int32_t(m_count) + (delta > 0 ? 1 : -1);
    count = std::clamp(count, kFBDMinPinCount, kFBDMaxPinCount);
    m_count = uint32_t(count);
    ShowCount(m_count);
    m_edit->selectAll();
}

void CFBDPinCountDlg::OnOK() {
    bool ok = false;
    const uint32_t typed = m_edit->text().toUInt(&ok);
    if (!ok || !PinCountAccepted(typed)) {
        m_edit->setFocus();
        m_edit->selectAll();
        Ui().MessageBox(ResourceString(kTooFewPinsMessage));
        return;
    }
    pinCount = int32_t(typed);
    EndDialog(Accepted);
}

} // namespace qv
