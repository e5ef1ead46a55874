/*
 * Turns what the user types into a SetValueWrite and runs it as a job against the simulator or the
 * controller. The opener fills the public members, OnInitDialog copies them into the fields, and
 * OnBitButton and OnOK read the fields back, resolve the device to an address and hand the write
 * to StartWrite. From there until the result returns, m_writing makes both handlers ignore further
 * presses. m_currentType names the value field that shows, so OnTypeChanged updates it only after
 * moving the text out of the old field. m_typedUnwritten tells the base dialog whether closing
 * would lose input.
 */
#include "monitor/ui/CSetValueDlg.h"

#include "document/MessageText.h"
#include "link/OnlineState.h"
#include "monitor/MonitorDeviceName.h"
#include "monitor/SetValueInput.h"
#include "monitor/SetValueWriteJob.h"
#include "monitor/ui/LinkWorkerQueue.h"
#include "monitor/ui/MonitorWindowHost.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv {

namespace {

// Label ids count up from here: 0 bit device, 1 word device, 2 type, 3 number base, 4 value.
constexpr int kSetValueLabels = 0xE000;
constexpr int kSetValueTypes = 4;
constexpr int kSetValueBases = 2;

} // namespace

// Types without a case of their own, Signed16 among them, get the 16-bit field, so the lookup
// always yields a field id.
int CSetValueDlg::ValueFieldOf(int32_t type) {
    switch (type) {
    case SetValueType::Signed32:
        return kIdValue32;
    case SetValueType::Float:
        return kIdValueFloat;
    case SetValueType::Unsigned16:
        return kIdValueUnsigned;
    default:
        return kIdValue16;
    }
}

CSetValueDlg::CSetValueDlg(MonitorWindowHost& host, QWidget* parent) : QtDialog(parent), m_host(host) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);

    grid->addWidget(MakeControl<QLabel>(this, kSetValueLabels), 0, 0);
    grid->addWidget(MakeControl<QLineEdit>(this, kIdBitDevice), 0, 1);
    auto* bitButtons = new QHBoxLayout;
    bitButtons->setSpacing(6);
    for (const int id : {int(kIdBitOn), int(kIdBitOff), int(kIdInvert)}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // A push button in a dialog is auto-default unless told otherwise, and Enter could then
        // write a bit.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { OnBitButton(id); });
        bitButtons->addWidget(button);
    }
    grid->addLayout(bitButtons, 0, 2, 1, 2);

    grid->addWidget(MakeControl<QLabel>(this, kSetValueLabels + 1), 1, 0);
    grid->addWidget(MakeControl<QLineEdit>(this, kIdWordDevice), 1, 1);

    grid->addWidget(MakeControl<QLabel>(this, kSetValueLabels + 2), 2, 0);
    m_type = MakeControl<QComboBox>(this, kIdType);
    for (int i = 0; i < kSetValueTypes; ++i)
        m_type->addItem(ResourceText(kTypeTexts + i));
    grid->addWidget(m_type, 2, 1);
    grid->addWidget(MakeControl<QLabel>(this, kSetValueLabels + 3), 2, 2);
    m_base = MakeControl<QComboBox>(this, kIdBase);
    for (int i = 0; i < kSetValueBases; ++i)
        m_base->addItem(ResourceText(kBaseTexts + i));
    grid->addWidget(m_base, 2, 3);

    // The four value fields share one place; only the current type's shows.
    grid->addWidget(MakeControl<QLabel>(this, kSetValueLabels + 4), 3, 0);
    for (const int id : {int(kIdValue16), int(kIdValue32), int(kIdValueFloat), int(kIdValueUnsigned)}) {
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setText(id == kIdValueFloat ? QStringLiteral("0.0") : QStringLiteral("0"));
        grid->addWidget(edit, 3, 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeControl<QPushButton>(this, 1));
    buttons->addWidget(MakeControl<QPushButton>(this, 2));
    grid->addLayout(buttons, 4, 0, 1, 4);
    ApplyDialogTexts(this, kIdd);
    // activated fires for the user's choices only, so setCurrentIndex in OnInitDialog does not run
    // OnTypeChanged; OnInitDialog therefore sets the visible field and the base list itself.
    connect(m_type, &QComboBox::activated, this, &CSetValueDlg::OnTypeChanged);
}

QLineEdit* CSetValueDlg::Field(int id) const {
    return FindControl<QLineEdit>(*this, id);
}

void CSetValueDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // A type outside 0 to 3 from the opener, such as 4 or -1, falls back to 0, so the list and the
    // visible field agree.
    m_currentType = m_nValueType >= 0 && m_nValueType < kSetValueTypes ? m_nValueType : 0;
    m_base->setCurrentIndex(m_nNumberBase == SetValueBase::Hexadecimal ? 1 : 0);
    m_type->setCurrentIndex(m_currentType);
    m_base->setEnabled(m_currentType == SetValueType::Signed16 || m_currentType == SetValueType::Signed32);
    for (int type = 0; type < kSetValueTypes; ++type)
        Field(ValueFieldOf(type))->setVisible(type == m_currentType);
    Field(kIdBitDevice)->setText(ToQString(m_strBitDevice));
    Field(kIdWordDevice)->setText(ToQString(m_strWordDevice));
    // textEdited reports typing but not setText, so neither the filling above nor the text moved
    // by OnTypeChanged counts as a change.
    for (int type = 0; type < kSetValueTypes; ++type)
        connect(Field(ValueFieldOf(type)), &QLineEdit::textEdited, this, [this] { m_typedUnwritten = true; });
    connect(Field(kIdWordDevice), &QLineEdit::textEdited, this, [this] { m_typedUnwritten = true; });
    // With a word device given, only the number is left to type, so its field comes first; with
    // neither device given the focus is not touched.
    QLineEdit* focus = !m_strWordDevice.empty()  ? Field(ValueFieldOf(m_currentType))
                       : !m_strBitDevice.empty() ? Field(kIdBitDevice)
                                                 : nullptr;
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
}

// Carries the typed text over unconverted: with 12 in the 16-bit field, choosing Signed32 leaves 0
// there and shows 12 in the 32-bit field. Whether the text suits the new type is checked only in
// OnOK.
void CSetValueDlg::OnTypeChanged(int type) {
    QLineEdit* from = Field(ValueFieldOf(m_currentType));
    // Copied before the reset below: when the same type is chosen again, from and to are one field
    // and the text would otherwise be lost.
    const QString text = from->text();
    // The hidden fields keep a valid number.
    from->setText(m_currentType == SetValueType::Float ? QStringLiteral("0.0") : QStringLiteral("0"));
    m_base->setEnabled(type == SetValueType::Signed16 || type == SetValueType::Signed32);
    for (int t = 0; t < kSetValueTypes; ++t)
        Field(ValueFieldOf(t))->setVisible(t == type);
    QLineEdit* to = Field(ValueFieldOf(type));
    to->setText(text);
    to->selectAll();
    to->setFocus();
    m_currentType = type;
    m_strWordDevice = ToCodePage(Field(kIdWordDevice)->text());
    m_strBitDevice = ToCodePage(Field(kIdBitDevice)->text());
}

void CSetValueDlg::OnBitButton(int id) {
    if (m_writing) return;
    m_strBitDevice = ToCodePage(Field(kIdBitDevice)->text());
    const bool simulating = m_host.IsSimulating();
    // Offline the press ends here without a message and before the device is checked, though
    // m_strBitDevice already holds the typed text.
    if (!simulating && !m_host.Online().IsConnected()) return;
    SetValueWrite write;
    write.kind = id == kIdBitOn    ? SetValueWrite::Kind::BitOn
                 : id == kIdBitOff ? SetValueWrite::Kind::BitOff
                                   : SetValueWrite::Kind::BitInvert;
    write.device = TrimMonitorText(m_strBitDevice);
    write.address = SetValueBitAddress(write.device, m_host.Limits());
    if (write.address < 0) {
        ShowMessage(kSetValueDeviceText);
        return;
    }
    StartWrite(write);
}

// Checks the device, then the value, then the connection, so bad input is reported even when
// offline. The first problem found ends the attempt.
void CSetValueDlg::OnOK() {
    if (m_writing) return;
    SetValueWrite write;
    write.kind = SetValueWrite::Kind::Word;
    write.type = m_type->currentIndex();
    m_strWordDevice = ToCodePage(Field(kIdWordDevice)->text());
    write.device = TrimMonitorText(m_strWordDevice);
    write.address = SetValueWordAddress(write.device, m_host.Limits(), write.type);
    if (write.address < 0) {
        ShowMessage(kSetValueDeviceText);
        return;
    }
    QLineEdit* field = Field(ValueFieldOf(write.type));
    const SetValueNumber number =
        ParseSetValue(ToCodePage(field->text()), write.type, m_base->currentIndex());
    // This refusal brings its own text and sends the user back to the field; other message numbers
    // go through ShowMessage without reselecting it.
    if (number.message == kSetValueFieldRefused) {
        Ui().MessageBox(number.text, {}, MsgBox::Ok | MsgBox::IconWarning);
        field->setFocus();
        field->selectAll();
        return;
    }
    if (number.message != 0) {
        ShowMessage(number.message);
        return;
    }
    write.value = number.value;
    if (!m_host.IsSimulating() && !m_host.Online().IsConnected()) return;
    StartWrite(write);
}

// The target is settled here, once: a job waiting for a busy worker keeps it even if simulation is
// switched meanwhile. The job holds its own copy of write, since the caller's is a local that may
// be gone when the worker gets to it.
void CSetValueDlg::StartWrite(const SetValueWrite& write) {
    m_writing = true;
    MonitorWindowHost& host = m_host;
    std::function<SetValueWriteResult()> job;
    if (host.IsSimulating()) {
        std::shared_ptr<SimRunController> simulator = host.Simulator();
        if (!simulator) {
            // Without this the dialog would ignore its write buttons from then on, as no result
            // will come to clear the flag.
            m_writing = false;
            return;
        }
        job = [simulator, write] { return RunSimulatedSetValue(*simulator, write); };
    } else {
        // Only a plain pointer goes into the job, so the host's OnlineState must outlive it even
        // if the dialog closes first.
        OnlineState* online = &host.Online();
        job = [online, write] { return RunControllerSetValue(*online, write); };
    }
    const bool word = write.kind == SetValueWrite::Kind::Word;
    // StartOnLinkWorker drops the callback once the dialog is gone, which is what allows capturing
    // this.
    StartOnLinkWorker<SetValueWriteResult>(host.LinkWorker(), this, job,
                                           [this, word](SetValueWriteResult result) {
                                               m_writing = false;
                                               // A bit write leaves m_typedUnwritten alone, since a
                                               // typed word value may still be waiting.
                                               if (result.message > 0) ShowMessage(result.message);
                                               // The value typed went to the device as typed.
                                               else if (word)
                                                   m_typedUnwritten = false;
                                           });
}

} // namespace qv
