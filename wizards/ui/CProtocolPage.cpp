/*
 * Adds the transfer mode, the receive time-out and two reset choices to the serial settings page
 * it derives from. The constructor puts its controls into the base page's column, DoDataExchange()
 * moves their values to and from the members, and Settings() joins them with the base page's port
 * and format. Settings() does not read the controls, so UpdateData(true) must come first.
 */
#include "wizards/ui/CProtocolPage.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CProtocolPage::CProtocolPage(int32_t family, QWidget* parent) : CCommSettingsPage(kIdd, family, parent) {
    auto* modeBox = MakeControl<QGroupBox>(this, 0xE008);
    auto* modeRow = new QHBoxLayout(modeBox);
    auto* modes = new QButtonGroup(modeBox);
    for (int id : {1057, 1077}) {
        auto* radio = MakeControl<QRadioButton>(modeBox, id);
        modes->addButton(radio);
        modeRow->addWidget(radio);
    }
    Column().addWidget(modeBox);

    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(MakeControl<QLabel>(this, 0xE009));
    auto* edit = MakeControl<QLineEdit>(this, kIdTimeout);
    timeoutRow->addWidget(edit);
    // The arrows set their buddy's number themselves.
    auto* spin = MakeControl<QSpinBox>(this, kIdTimeoutSpin);
    // The arrows do not enforce the allowed time-out; the limits of 5 and 255 are given in
    // DoDataExchange().
    spin->setRange(0, 65535);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spin->setFixedWidth(18);
    spin->setFocusPolicy(Qt::NoFocus);
    connect(spin, &QSpinBox::valueChanged, edit,
            [edit](int value) { edit->setText(QString::number(value)); });
    // Typing moves the arrows' number along. The blocker keeps the spin box from writing back into
    // the edit: typing "007" sets it to 7, and without the blocker the text would be changed to
    // "7" under the user's hands. An empty or non-numeric text leaves the last number in place.
    connect(edit, &QLineEdit::textChanged, spin, [spin](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok && value != spin->value()) {
            const QSignalBlocker block(spin);
            spin->setValue(value);
        }
    });
    timeoutRow->addWidget(spin);
    timeoutRow->addWidget(MakeControl<QLabel>(this, 0xE00A));
    Column().addLayout(timeoutRow);
    Column().addWidget(MakeControl<QCheckBox>(this, kIdResetComplete));
    Column().addWidget(MakeControl<QCheckBox>(this, kIdResetTimeout));
    ApplyTexts();
}

void CProtocolPage::DoDataExchange(DataExchange& dx) {
    CCommSettingsPage::DoDataExchange(dx);
    // The number names the first radio of the pair; 1077 gives mode 1, which Settings() turns into
    // sixteenBitMode.
    dx.Radio(kIdMode, mode);
    dx.Whole(kIdTimeout, timeout, 5, 255);
    dx.Check(kIdResetComplete, resetComplete);
    dx.Check(kIdResetTimeout, resetTimeout);
}

wizards::ProtocolSettings CProtocolPage::Settings() const {
    wizards::ProtocolSettings s;
    s.enableStatement = EnableStatement();
    s.portIndex = port;
    s.baudIndex = baudIndex;
    const wizards::CommFormat format = Format();
    s.eightDataBits = format.eightDataBits;
    s.parity = format.parity;
    s.twoStopBits = format.twoStopBits;
    s.sixteenBitMode = mode == 1;
    s.timeout = timeout;
    s.resetReceiveComplete = resetComplete == 1;
    s.resetReceiveTimeout = resetTimeout == 1;
    return s;
}

} // namespace qv
