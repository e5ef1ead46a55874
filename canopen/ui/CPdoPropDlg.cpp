/*
 * Edits the COB-ID, the transmission type and the two times of one PDO. DoDataExchange carries the
 * public fields and the description to the controls and back, but not the combo box: OnInitDialog
 * turns the type into a combo entry, and OnOK turns the chosen entry back into a type. Choosing
 * another entry only renews the description. OK closes the dialog after the exchange has succeeded
 * and the COB-ID text has been accepted.
 */
#include "canopen/ui/CPdoPropDlg.h"

#include "canopen/HexInput.h"
#include "canopen/NodeSettings.h"
#include "canopen/TransmissionTypes.h"
#include "canopen/ui/FieldRefusal.h"
#include "canopen/ui/HexEditValidator.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kCobIdLabel = 0xE000;
constexpr int kTypeGroup = 0xE001;
constexpr int kCommentGroup = 0xE002;
constexpr int kTimerGroup = 0xE003;
constexpr int kInhibitLabel = 0xE004;
constexpr int kInhibitUnit = 0xE005;
constexpr int kEventLabel = 0xE006;
constexpr int kEventUnit = 0xE007;

} // namespace

CPdoPropDlg::CPdoPropDlg(QWidget* parent) : EditKeepingDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QGridLayout;
    auto* nameLabel = MakeControl<QLabel>(this, kNameId);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(MakeControl<QLabel>(this, kCobIdLabel), 0, 1, Qt::AlignRight);
    auto* cobId = MakeControl<QLineEdit>(this, kCobIdId);
    cobId->setFixedWidth(90);
    // Limits only what can be typed. FFFFFFFF fits the eight digits but not the 11 bits of a
    // COB-ID, so OnOK still has to check the number.
    FilterHexWhileTyping(cobId, kCobIdDigits);
    top->addWidget(cobId, 0, 2);
    top->setColumnStretch(0, 1);
    layout->addLayout(top);

    auto* typeGroup = MakeControl<QGroupBox>(this, kTypeGroup);
    auto* typeLayout = new QVBoxLayout(typeGroup);
    m_combo = MakeControl<QComboBox>(typeGroup, kTypeComboId);
    m_combo->setMaxVisibleItems(20);
    typeLayout->addWidget(m_combo);
    layout->addWidget(typeGroup);

    auto* commentGroup = MakeControl<QGroupBox>(this, kCommentGroup);
    auto* commentLayout = new QVBoxLayout(commentGroup);
    auto* description = MakeControl<QLabel>(commentGroup, kDescriptionId);
    description->setWordWrap(true);
    description->setFixedWidth(340);
    // Keeps room for three lines, so that switching between types with shorter descriptions does
    // not resize the dialog, whose size follows its layout.
    description->setMinimumHeight(3 * description->fontMetrics().lineSpacing());
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    commentLayout->addWidget(description);
    layout->addWidget(commentGroup);

    auto* timerGroup = MakeControl<QGroupBox>(this, kTimerGroup);
    auto* timers = new QGridLayout(timerGroup);
    // Each row holds the label, the edit and the unit, in the order of the grid columns.
    const int rows[][3] = {{kInhibitLabel, kInhibitTimeId, kInhibitUnit},
                           {kEventLabel, kEventTimerId, kEventUnit}};
    for (int row = 0; row < 2; ++row) {
        timers->addWidget(MakeControl<QLabel>(timerGroup, rows[row][0]), row, 0);
        auto* edit = MakeControl<QLineEdit>(timerGroup, rows[row][1]);
        edit->setFixedWidth(90);
        timers->addWidget(edit, row, 1);
        timers->addWidget(MakeControl<QLabel>(timerGroup, rows[row][2]), row, 2);
    }
    // The empty fourth column takes the spare width and keeps the units next to their edits.
    timers->setColumnStretch(3, 1);
    layout->addWidget(timerGroup);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the box in OnInitDialog does not run the handler.
    connect(m_combo, &QComboBox::activated, this, [this] { OnSelchangeTransmissionType(); });
}

void CPdoPropDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kNameId, name);
    dx.Text(kDescriptionId, m_description);
    dx.Whole(kEventTimerId, eventTimer, 0, kMaxFrameTime);
    dx.Whole(kInhibitTimeId, inhibitTime, 0, kMaxFrameTime);
    dx.Text(kCobIdId, cobIdText);
}

void CPdoPropDlg::OnInitDialog() {
    // A receive PDO has both times greyed out, but they still take part in the exchange, so their
    // values must lie within the range given there.
    FindControl<QLineEdit>(*this, kEventTimerId)->setEnabled(!receive);
    FindControl<QLineEdit>(*this, kInhibitTimeId)->setEnabled(!receive);
    // Added in entry order, so the index in the box is the entry number. Entry numbers and
    // transmission types are separate numberings, and the conversion functions must be used
    // between them.
    for (int32_t entry = 0; entry < kTransmissionTypeEntries; ++entry)
        m_combo->addItem(ToQString(TransmissionTypeEntryText(entry)));
    m_combo->setCurrentIndex(TransmissionTypeEntry(transmissionType));
    m_description = TransmissionTypeDescription(transmissionType);
    QtDialog::OnInitDialog();
}

// Shows what the chosen type means; the type itself is taken on OK.
void CPdoPropDlg::OnSelchangeTransmissionType() {
    // Saves what has been typed so far, since UpdateData(false) below rewrites the controls from
    // the fields. Without it a COB-ID changed from 181 to 182 would jump back to 181. If the
    // exchange fails, the old description stays.
    if (!UpdateData(true)) return;
    m_description = TransmissionTypeDescription(TransmissionTypeOfEntry(m_combo->currentIndex()));
    UpdateData(false);
}

void CPdoPropDlg::OnOK() {
    transmissionType = TransmissionTypeOfEntry(m_combo->currentIndex());
    if (!UpdateData(true)) return;
    // Comes after the exchange, because it judges the text just read from the edit. A refusal
    // leaves the dialog open.
    if (!CobIdFromText(cobIdText)) {
        RefuseField(*this, kCobIdId, kCobIdTooLargeMessage);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
