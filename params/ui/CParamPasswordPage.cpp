/*
 * Shows the controller's identification values and offers three password commands. The family and
 * the versions decide whether one value or four can be edited, and the controls are set up to
 * match. The first value is followed while it is typed and passed on as the pending station at
 * once; the others are read only in OnOK. Password buttons hold no logic of their own: they pass a
 * command number to the context's callback, provided there is a connection.
 */
#include "params/ui/CParamPasswordPage.h"

#include "document/MessageText.h"
#include "link/LinkResultMessages.h"
#include "params/IdentificationPage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {
constexpr uint32_t kSetPlcPasswordCommand = 32962;
constexpr uint32_t kUnlockPlcPasswordCommand = 32963;
constexpr uint32_t kDeletePlcPasswordCommand = 32964;
constexpr int kSingleLabel = 0xE001;
} // namespace

CParamPasswordPage::CParamPasswordPage(const ParamDialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QString::number(kIdd));
    auto* idBox = MakeControl<QGroupBox>(this, 0xE000);
    auto* grid = new QGridLayout(idBox);
    grid->addWidget(MakeControl<QLabel>(idBox, kSingleLabel), 0, 0);
    for (size_t i = 0; i < kIdValues.size(); ++i) {
        auto* label = MakeControl<QLabel>(idBox, kIdLabels[i]);
        auto* edit = MakeControl<QLineEdit>(idBox, kIdValues[i]);
        // Wide enough for about ten digits, so the fields do not stretch across the page.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
        label->setBuddy(edit);
        grid->addWidget(label, int(i), 1);
        grid->addWidget(edit, int(i), 2);
    }
    grid->setColumnStretch(3, 1);
    auto* passwordBox = MakeControl<QGroupBox>(this, 0xE002);
    auto* row = new QHBoxLayout(passwordBox);
    const std::pair<int, uint32_t> buttons[] = {{kIdSetPassword, kSetPlcPasswordCommand},
                                                {kIdEnterPassword, kUnlockPlcPasswordCommand},
                                                {kIdDeletePassword, kDeletePlcPasswordCommand}};
    for (const auto& [id, command] : buttons) {
        auto* button = MakeControl<QPushButton>(passwordBox, id);
        button->setAutoDefault(false);
        row->addWidget(button);
        // The command is copied into the handler, since the local table is gone when a button is
        // clicked. The explicit form is needed because a structured binding cannot be captured
        // directly before C++20.
        connect(button, &QPushButton::clicked, this, [this, command = command] {
            if (!m_context.connected) {
                ShowMessage(kMsgNotConnected);
                return;
            }
            // The callback may be unset, in which case the click does nothing.
            if (m_context.runPasswordCommand) m_context.runPasswordCommand(command);
        });
    }
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(idBox);
    layout->addWidget(passwordBox);
    layout->addStretch(1);
    ApplyDialogTexts(this, kIdd);

    // Must be known before the values are read and the controls switched, as both depend on it.
    m_four = PageUsesFourIdValues(context.family, context.hardwareVersion, context.firmwareVersion);
    if (context.ids) m_values = PageIdValues(*context.ids, m_four);
    // The page shows either the four numbered labels or the single one, never both.
    for (size_t i = 0; i < kIdLabels.size(); ++i)
        FindControl(*this, kIdLabels[i])->setVisible(m_four);
    FindControl(*this, kSingleLabel)->setVisible(!m_four);
    // With a single value the other three fields remain visible but disabled. This loop must come
    // before the port test below, or it would enable the fourth field again.
    for (size_t i = 1; i < kIdValues.size(); ++i)
        FindControl(*this, kIdValues[i])->setEnabled(m_four);
    // A three-port controller has no fourth identification to set.
    if (!HasFourthIdentifiedPort(context.family)) FindControl(*this, kIdValues[3])->setEnabled(false);
    ShowValues();
    // textEdited reports typing only, not setText(), so filling the fields does not count as a
    // change by the user.
    connect(FindControl<QLineEdit>(*this, kIdValues[0]), &QLineEdit::textEdited, this,
            [this] { OnChangeId1(); });
}

void CParamPasswordPage::ShowValues() {
    // While the flag is set, OnChangeId1 returns at once, so writing the fields cannot be taken
    // for typing.
    m_showing = true;
    for (size_t i = 0; i < kIdValues.size(); ++i)
        FindControl<QLineEdit>(*this, kIdValues[i])->setText(QString::number(m_values[i]));
    m_showing = false;
}

void CParamPasswordPage::OnChangeId1() {
    if (m_showing) return;
    auto* edit = FindControl<QLineEdit>(*this, kIdValues[0]);
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    // Both ends count: 255 is taken and 256 is refused. An accepted value is kept at each
    // keystroke, so it is also the one that comes back after a later refusal.
    if (ok && value >= 0 && value <= 255) {
        m_values[0] = value;
        if (m_context.ids) m_context.ids->pendingStation = value;
        return;
    }
    // Refused at once, naming the byte's range (an emptied field says
    // nothing): the previous value comes back.
    if (!edit->text().isEmpty()) {
        // The exchange is used only for its refusal message; the number it would read goes into a
        // local that is then dropped.
        DataExchange dx(*this, true);
        int32_t refused = 0;
        dx.Whole(kIdValues[0], refused, 0, 255);
    }
    // The cursor is read before ShowValues, because setText() moves it to the end. If 25 becomes
    // 256, the text returns to 25 and the cursor goes from 3 to 2, the end of the shorter text.
    const int cursor = std::min(edit->cursorPosition(), int(QString::number(m_values[0]).size()));
    ShowValues();
    edit->setCursorPosition(cursor);
}

bool CParamPasswordPage::HoldsEdits() const {
    // Compares texts, so 007 counts as an edit although OnChangeId1 has already taken it as 7.
    for (size_t i = 0; i < kIdValues.size(); ++i)
        if (FindControl<QLineEdit>(*this, kIdValues[i])->text() != QString::number(m_values[i])) return true;
    return false;
}

bool CParamPasswordPage::OnOK() {
    // The controller keeps each value in one byte: a value outside 0-255 is
    // refused with the others, as a text that is no number, and nothing is
    // kept.
    std::array<int32_t, 4> values = m_values;
    DataExchange dx(*this, true);
    for (size_t i = 0; i < kIdValues.size(); ++i) {
        dx.Whole(kIdValues[i], values[i], 0, 255);
    }
    if (dx.Failed()) return false;
    m_values = values;
    // Without identification data the values stay on the page only. The message appears only when
    // the call reports true.
    if (m_context.ids && AcceptPageIdValues(*m_context.ids, m_context.connected, m_context.family, values))
        ShowMessage(kMsgIdChangesAfterWrite);
    return true;
}

} // namespace qv
