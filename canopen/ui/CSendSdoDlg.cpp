/*
 * Takes one SDO request from entry to answer. DoDataExchange ties the controls to the public
 * fields, and OnSend reads them in, lets PlanSendSdo accept or refuse them and passes an accepted
 * job to RunSdoJobOnLine. The job's callback hands the result to ShowReply, which fills the reply
 * label or shows a message box. The choice of read or write decides whether the length and data
 * edits are enabled.
 */
#include "canopen/ui/CSendSdoDlg.h"

#include "canopen/AutoSdoRules.h"
#include "canopen/ui/HexEditValidator.h"
#include "canopen/ui/SdoLine.h"
#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

namespace {

// These values serve as control ids for the labels and the group, and as text keys for the two
// combo box entries, which are not controls themselves.
constexpr int kSendSdoCommandLabel = 0xE000;
constexpr int kSendSdoNodeLabel = 0xE001;
constexpr int kSendSdoIndexLabel = 0xE002;
constexpr int kSendSdoSubIndexLabel = 0xE003;
constexpr int kSendSdoLengthLabel = 0xE004;
constexpr int kSendSdoDataLabel = 0xE005;
constexpr int kSendSdoReplyGroup = 0xE006;
constexpr int kSendSdoWriteItem = 0xE007;
constexpr int kSendSdoReadItem = 0xE008;
constexpr int32_t kWriteSdoFinishedText = 69453;

} // namespace

CSendSdoDlg::CSendSdoDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(MakeControl<QLabel>(this, kSendSdoCommandLabel), 0, 0);
    m_command = MakeControl<QComboBox>(this, kCommandId);
    // The order of the entries matters: the combo box index is stored as fields.command and
    // compared with WriteSdo and ReadSdo.
    m_command->addItems({DialogText(kIdd, kSendSdoWriteItem), DialogText(kIdd, kSendSdoReadItem)});
    grid->addWidget(m_command, 0, 1);
    const std::pair<int, int> rows[] = {{kSendSdoNodeLabel, kNodeId},
                                        {kSendSdoIndexLabel, kIndexId},
                                        {kSendSdoSubIndexLabel, kSubIndexId},
                                        {kSendSdoLengthLabel, kLengthId},
                                        {kSendSdoDataLabel, kDataId}};
    int row = 1;
    for (const auto& [label, id] : rows) {
        grid->addWidget(MakeControl<QLabel>(this, label), row, 0);
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setMinimumWidth(id == kDataId ? 260 : 120);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* group = MakeControl<QGroupBox>(this, kSendSdoReplyGroup);
    auto* groupLayout = new QHBoxLayout(group);
    m_replyLabel = MakeControl<QLabel>(group, kReplyId);
    m_replyLabel->setMinimumHeight(40);
    m_replyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    groupLayout->addWidget(m_replyLabel);
    // The five edits took rows 1 to 5, so the group lands in row 6 and the buttons in row 7, each
    // across both columns.
    grid->addWidget(group, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_send = MakeControl<QPushButton>(this, kSendId);
    auto* close = MakeControl<QPushButton>(this, kIdOk);
    buttons->addWidget(m_send);
    buttons->addWidget(close);
    grid->addLayout(buttons, row, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
    FilterHexWhileTyping(FindControl<QLineEdit>(*this, kIndexId), kSdoIndexDigits);
    FilterHexWhileTyping(FindControl<QLineEdit>(*this, kSubIndexId), kSdoSubIndexDigits);
    // Only the data edit accepts blanks, so that bytes can be typed apart.
    FilterHexWhileTyping(FindControl<QLineEdit>(*this, kDataId), kSdoDataChars, true);
    // The activated signal comes from a user's choice, not from setting the index in code, so
    // OnInitDialog has to set the enabled states itself.
    connect(m_command, &QComboBox::activated, this, [this] { OnSelchangeCommand(); });
    connect(m_send, &QPushButton::clicked, this, [this] { OnSend(); });
}

void CSendSdoDlg::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(kCommandId, fields.command);
    dx.Text(kNodeId, fields.nodeId);
    dx.Text(kIndexId, fields.indexText);
    dx.Text(kSubIndexId, fields.subIndexText);
    dx.Whole(kLengthId, fields.length, kSendSdoMinLength, kSendSdoMaxLength);
    dx.Text(kDataId, fields.dataText);
}

void CSendSdoDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    const bool write = fields.command == SendSdoFields::WriteSdo;
    FindControl<QLineEdit>(*this, kDataId)->setEnabled(write);
    FindControl<QLineEdit>(*this, kLengthId)->setEnabled(write);
    // Enabled once, from the connection as the dialog opens.
    m_send->setEnabled(SdoLineConnected());
}

// Takes over the command alone; what was typed in the other edits reaches fields when OnSend calls
// UpdateData.
void CSendSdoDlg::OnSelchangeCommand() {
    fields.command = m_command->currentIndex();
    const bool write = fields.command == SendSdoFields::WriteSdo;
    FindControl<QLineEdit>(*this, kDataId)->setEnabled(write);
    FindControl<QLineEdit>(*this, kLengthId)->setEnabled(write);
}

void CSendSdoDlg::OnSend() {
    if (!UpdateData(true)) return;
    const SendSdoPlan plan = PlanSendSdo(fields);
    // A nonzero message means the request was refused: nothing is sent, the previous answer stays,
    // and plan.focus names the edit to correct.
    if (plan.message != 0) {
        Ui().MessageBox(SendSdoRefusalText(plan, fields));
        if (auto* edit = FindControl<QLineEdit>(*this, plan.focus)) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    // The old answer goes first, so it cannot be mistaken for the answer to this request.
    m_reply.clear();
    m_replyLabel->clear();
    m_send->setEnabled(false);
    // The command can be changed while the request runs, which overwrites fields.command, so the
    // callback keeps the fields as they were sent.
    const SendSdoFields sent = fields;
    std::weak_ptr<bool> alive = m_alive;
    RunSdoJobOnLine(plan.job, [this, alive, sent](SdoResult result) {
        // The dialog may be destroyed before the answer arrives. m_alive goes with it, so this
        // test must come before any member is used.
        if (alive.expired()) return;
        m_send->setEnabled(true);
        ShowReply(sent, result);
    });
}

// A finished read shows its data and a finished write a fixed text. An outcome other than Done,
// Failed or Aborted appears in a message box instead, leaving the reply empty as OnSend cleared
// it.
void CSendSdoDlg::ShowReply(const SendSdoFields& sent, const SdoResult& result) {
    switch (result.outcome) {
    case SdoOutcome::Done:
        m_reply = sent.command == SendSdoFields::ReadSdo ? SendSdoReplyText(result.data)
                                                         : ResourceString(kWriteSdoFinishedText);
        break;
    case SdoOutcome::Failed:
    case SdoOutcome::Aborted:
        m_reply = SdoOutcomeText(result, true);
        break;
    default:
        Ui().MessageBox(SdoOutcomeText(result, true));
        return;
    }
    m_replyLabel->setText(ToQString(m_reply));
}

} // namespace qv
