/*
 * Builds the bus master's settings dialog and moves values between its widgets and the settings
 * copy. OnInitDialog prepares the SYNC COB-ID as hexadecimal text, lets the base class load the
 * fields, then fills the baud box by hand, because DoDataExchange covers only the edits. OnOK goes
 * the other way: baud index, edits, COB-ID text, then the id check against the slaves. Each step
 * may already have written to settings when a later one refuses, so the caller may use settings
 * only after the dialog was accepted.
 */
#include "canopen/ui/CCanMasterDlg.h"

#include "canopen/HexInput.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/NodeSettings.h"
#include "canopen/PdoRules.h"
#include "canopen/ui/FieldRefusal.h"
#include "canopen/ui/HexEditValidator.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "controls/ui/CodePageLimitValidator.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

using namespace node_texts;

namespace {

constexpr int kMasterNodeIdLabel = 0xE000;
constexpr int kBaudLabel = 0xE001;
constexpr int kMasterNameLabel = 0xE002;
constexpr int kSyncGroup = 0xE003;
constexpr int kSyncCobIdLabel = 0xE004;
constexpr int kSyncPeriodLabel = 0xE005;
constexpr int kSyncPeriodUnit = 0xE006;
constexpr int kHeartbeatGroup = 0xE007;
constexpr int kHeartbeatLabel = 0xE008;
constexpr int kHeartbeatUnit = 0xE009;
constexpr int kHeartbeatNote = 0xE00A;
// "10Kbps" to "1Mbps", by baud index.
constexpr int32_t kBaudRates = 8;

} // namespace

// The node list is held by reference, so the caller's vector must outlive the dialog. Each edit
// gets its ControlId here, and DoDataExchange later reaches it by that id alone.
CCanMasterDlg::CCanMasterDlg(const std::vector<CNetworkNode>& nodes, QWidget* parent)
    : EditKeepingDialog(parent), m_nodes(nodes) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog's size to what its controls need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QGridLayout;
    top->addWidget(MakeControl<QLabel>(this, kMasterNodeIdLabel), 0, 0);
    auto* nodeId = MakeControl<QLineEdit>(this, kNodeIdId);
    nodeId->setFixedWidth(90);
    top->addWidget(nodeId, 0, 1);
    top->addWidget(MakeControl<QLabel>(this, kBaudLabel), 0, 2, Qt::AlignRight);
    m_baud = MakeControl<QComboBox>(this, kBaudComboId);
    top->addWidget(m_baud, 0, 3);
    top->addWidget(MakeControl<QLabel>(this, kMasterNameLabel), 1, 0);
    auto* name = MakeControl<QLineEdit>(this, kNameId);
    name->setMinimumWidth(300);
    // A change past 90 bytes is refused whole: the name before it stays,
    // with the caret where it was.
    name->setValidator(new CodePageLimitValidator(name, kMaxNameBytes));
    top->addWidget(name, 1, 1, 1, 3);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    auto* sync = MakeControl<QGroupBox>(this, kSyncGroup);
    auto* syncGrid = new QGridLayout(sync);
    syncGrid->addWidget(MakeControl<QLabel>(sync, kSyncCobIdLabel), 0, 0);
    auto* syncCobId = MakeControl<QLineEdit>(sync, kSyncCobIdId);
    syncCobId->setFixedWidth(90);
    // Hexadecimal, as every other COB-ID of the network's dialogs.
    FilterHexWhileTyping(syncCobId, kSyncCobIdDigits);
    syncGrid->addWidget(syncCobId, 0, 1);
    syncGrid->addWidget(MakeControl<QLabel>(sync, kSyncPeriodLabel), 1, 0);
    auto* period = MakeControl<QLineEdit>(sync, kSyncPeriodId);
    period->setFixedWidth(90);
    syncGrid->addWidget(period, 1, 1);
    syncGrid->addWidget(MakeControl<QLabel>(sync, kSyncPeriodUnit), 1, 2);
    syncGrid->setColumnStretch(3, 1);
    layout->addWidget(sync);

    auto* heartbeat = MakeControl<QGroupBox>(this, kHeartbeatGroup);
    auto* heartbeatGrid = new QGridLayout(heartbeat);
    heartbeatGrid->addWidget(MakeControl<QLabel>(heartbeat, kHeartbeatLabel), 0, 0);
    auto* time = MakeControl<QLineEdit>(heartbeat, kHeartbeatId);
    time->setFixedWidth(90);
    heartbeatGrid->addWidget(time, 0, 1);
    heartbeatGrid->addWidget(MakeControl<QLabel>(heartbeat, kHeartbeatUnit), 0, 2);
    auto* note = MakeControl<QLabel>(heartbeat, kHeartbeatNote);
    note->setWordWrap(true);
    heartbeatGrid->addWidget(note, 1, 0, 1, 4);
    heartbeatGrid->setColumnStretch(3, 1);
    layout->addWidget(heartbeat);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
}

// The SYNC COB-ID passes through as plain text; OnOK turns it into a number after the exchange.
// The baud rate is absent because OnInitDialog and OnOK handle the combo box themselves.
void CCanMasterDlg::DoDataExchange(DataExchange& dx) {
    dx.Whole(kNodeIdId, settings.nodeId, 1, kMaxNodeId);
    dx.Text(kSyncCobIdId, m_syncCobIdText);
    dx.Text(kNameId, settings.name);
    dx.Whole(kHeartbeatId, settings.heartbeatTime, 0, kMaxFrameTime);
    dx.Whole(kSyncPeriodId, settings.syncPeriod, 0, kMaxSyncPeriodMs);
}

void CCanMasterDlg::OnInitDialog() {
    // Must come before the base class call, which loads the edits through DoDataExchange; later,
    // the field would show the old m_syncCobIdText.
    m_syncCobIdText = HexText(settings.syncCobId);
    QtDialog::OnInitDialog();
    // Item i stands for baud index i, so positions 0 to 7 can be stored in settings.baudIndex
    // without a table. The texts must have consecutive resource ids from kFirstBaudText on, in
    // that same order.
    for (int32_t i = 0; i < kBaudRates; ++i)
        m_baud->addItem(ResourceText(kFirstBaudText + i));
    // Has to follow the loop, since an empty combo box cannot select an item.
    m_baud->setCurrentIndex(settings.baudIndex);
}

void CCanMasterDlg::OnOK() {
    settings.baudIndex = m_baud->currentIndex();
    if (!UpdateData(true)) return;
    // The typing filter limits the text to three hexadecimal digits, which still admits 000 and
    // 7FF to FFF. The range 1 to 7FE is therefore enforced here, before settings.syncCobId is
    // written.
    const std::optional<int32_t> syncCobId = CobIdFromText(m_syncCobIdText);
    if (!syncCobId) {
        RefuseField(*this, kSyncCobIdId, kCobIdRangeMessage);
        return;
    }
    settings.syncCobId = *syncCobId;
    // Only the slaves count: the master's own id is its to keep.
    if (NodeIdUsedByOther(m_nodes, 0, settings.nodeId)) {
        // The dialog stays open with the refused id in settings.nodeId; the next OK reads the
        // field again and replaces it.
        RefuseField(*this, kNodeIdId, kIdUsedMessage);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
