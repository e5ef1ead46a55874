/*
 * Edits a node's ErrorControlSettings through two time fields and two tables, one of the other
 * nodes and one of the node being monitored. Add, Delete and Edit change the settings and the
 * monitor table together at once, while the two fields are read on OK. The tables also serve as
 * data: ids and times are read back from the text of their cells.
 */
#include "canopen/ui/CErrorControlDlg.h"

#include "canopen/HeartbeatRules.h"
#include "canopen/ui/CHeartbeatDlg.h"
#include "canopen/ui/FieldRefusal.h"
#include "canopen/ui/NodeDialogList.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace qv {

using namespace node_texts;

namespace {

constexpr int kMonitorGroup = 0xE000;
constexpr int kNodeGroup = 0xE001;
constexpr int kMasterTimeoutLabel = 0xE002;
constexpr int kMasterTimeoutUnit = 0xE003;
constexpr int kProducerTimeLabel = 0xE004;
constexpr int kProducerTimeUnit = 0xE005;

// "%.3d" of a node id.
std::string ThreeDigitId(int32_t id) {
    // Three digits at least: 7 gives 007 and 1234 stays 1234. The longest int takes 11 characters
    // and the end mark, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", int(id));
    return text;
}

// The column order is relied on elsewhere: HeartbeatHeadings() follows it, OnAdd reads columns 0
// and 2 back, and OnEdit reads column 3 and rewrites column 2.
std::vector<std::string> HeartbeatRowTexts(const HeartbeatRow& row) {
    return {ThreeDigitId(row.nodeId), row.name, std::to_string(row.monitorTime),
            std::to_string(row.producerTime)};
}

std::vector<QString> HeartbeatHeadings() {
    return {ResourceText(kNodeIdHeading), ResourceText(kNameHeading), ResourceText(kMonitorTimeHeading),
            ResourceText(kProducerTimeHeading)};
}

// The whole number at the start of a cell's text, as the dialog reads the
// ids and times back from its lists.
int32_t CellNumber(const std::string& text) {
    // Base 10 is fixed because the ids carry leading zeros: 010 gives 10, where base 0 would read
    // it as octal 8. Text without a leading number gives 0.
    return int32_t(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

// nodes is kept as a reference and read again when a node is added, so it must outlive the dialog.
CErrorControlDlg::CErrorControlDlg(const std::vector<CNetworkNode>& nodes, int32_t ownIndex, QWidget* parent)
    : EditKeepingDialog(parent), m_nodes(nodes), m_ownIndex(ownIndex) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* monitorGroup = MakeControl<QGroupBox>(this, kMonitorGroup);
    auto* monitorLayout = new QHBoxLayout(monitorGroup);
    m_monitorList = new NodeDialogList(monitorGroup, kMonitorListId);
    m_monitorList->setFixedSize(440, 60);
    monitorLayout->addWidget(m_monitorList);
    auto* monitorButtons = new QVBoxLayout;
    for (int id : {kEditId, kDeleteId}) {
        auto* button = MakeControl<QPushButton>(monitorGroup, id);
        // Otherwise Enter would press this button, once focused, instead of OK.
        button->setAutoDefault(false);
        monitorButtons->addWidget(button);
    }
    monitorButtons->addStretch();
    monitorLayout->addLayout(monitorButtons);
    layout->addWidget(monitorGroup);

    auto* nodeGroup = MakeControl<QGroupBox>(this, kNodeGroup);
    auto* nodeLayout = new QHBoxLayout(nodeGroup);
    m_nodeList = new NodeDialogList(nodeGroup, kNodeListId);
    m_nodeList->setFixedSize(440, 180);
    nodeLayout->addWidget(m_nodeList);
    auto* nodeButtons = new QVBoxLayout;
    auto* add = MakeControl<QPushButton>(nodeGroup, kAddId);
    add->setAutoDefault(false);
    nodeButtons->addWidget(add);
    nodeButtons->addStretch();
    nodeLayout->addLayout(nodeButtons);
    layout->addWidget(nodeGroup);

    auto* times = new QGridLayout;
    const int rows[][3] = {{kMasterTimeoutLabel, kMasterTimeoutId, kMasterTimeoutUnit},
                           {kProducerTimeLabel, kProducerTimeId, kProducerTimeUnit}};
    for (int row = 0; row < 2; ++row) {
        times->addWidget(MakeControl<QLabel>(this, rows[row][0]), row, 0);
        auto* edit = MakeControl<QLineEdit>(this, rows[row][1]);
        edit->setFixedWidth(90);
        times->addWidget(edit, row, 1);
        times->addWidget(MakeControl<QLabel>(this, rows[row][2]), row, 2);
    }
    times->setColumnStretch(3, 1);
    layout->addLayout(times);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);

    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(FindControl<QPushButton>(*this, kDeleteId), &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(FindControl<QPushButton>(*this, kEditId), &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_nodeList, &QTableWidget::cellDoubleClicked, this, [this] { OnAdd(); });
    connect(m_monitorList, &QTableWidget::cellDoubleClicked, this, [this] { OnEdit(); });
    connect(m_nodeList, &QTableWidget::itemSelectionChanged, this,
            [this, add] { add->setEnabled(m_nodeList->FirstSelectedRow() >= 0); });
    // Only Delete follows this selection; Edit stays enabled, and OnEdit itself returns when no
    // row is selected.
    connect(m_monitorList, &QTableWidget::itemSelectionChanged, this, [this] {
        FindControl<QPushButton>(*this, kDeleteId)->setEnabled(m_monitorList->FirstSelectedRow() >= 0);
    });
}

void CErrorControlDlg::DoDataExchange(DataExchange& dx) {
    dx.Whole(kMasterTimeoutId, settings.monitorTime, 0, kMaxFrameTime);
    dx.Whole(kProducerTimeId, settings.heartbeatTime, 0, kMaxFrameTime);
}

void CErrorControlDlg::OnInitDialog() {
    const int width = m_monitorList->ClientWidth();
    // The last column of the node list takes what the division leaves: a client width of 438 in
    // both lists gives it three columns of 109 and one of 111, while the monitor list gets four of
    // 109.
    m_nodeList->SetColumns(HeartbeatHeadings(),
                           {width / 4, width / 4, width / 4, m_nodeList->ClientWidth() - 3 * (width / 4)});
    m_monitorList->SetColumns(HeartbeatHeadings(), {width / 4, width / 4, width / 4, width / 4});
    for (const HeartbeatRow& row : OtherNodeRows(m_nodes, m_ownIndex))
        m_nodeList->InsertRow(-1, HeartbeatRowTexts(row));
    for (const HeartbeatRow& row :
         MonitorRows(m_nodes, m_ownIndex, settings.monitoredNodeId, settings.consumerTime))
        InsertMonitorRow(row);
    FindControl<QPushButton>(*this, kAddId)->setEnabled(false);
    FindControl<QPushButton>(*this, kDeleteId)->setEnabled(false);
    QtDialog::OnInitDialog();
}

// Row 0 is where OnEdit looks for the monitored node, so the row must go in there.
void CErrorControlDlg::InsertMonitorRow(const HeartbeatRow& row) {
    m_monitorList->InsertRow(0, HeartbeatRowTexts(row));
}

// A second node is refused before the selection is looked at: the old one has to be deleted first.
// The new id and time come from the selected row's text, and MonitorRows builds the monitor row as
// on opening.
void CErrorControlDlg::OnAdd() {
    if (m_monitorList->rowCount() > 0) {
        Ui().MessageBox(ResourceString(kAlreadyMonitoringMessage));
        return;
    }
    const int row = m_nodeList->FirstSelectedRow();
    if (row < 0) return;
    settings.monitoredNodeId = CellNumber(m_nodeList->CellText(row, 0));
    settings.consumerTime = CellNumber(m_nodeList->CellText(row, 2));
    for (const HeartbeatRow& monitor :
         MonitorRows(m_nodes, m_ownIndex, settings.monitoredNodeId, settings.consumerTime))
        InsertMonitorRow(monitor);
}

void CErrorControlDlg::OnDelete() {
    const int row = m_monitorList->FirstSelectedRow();
    if (row >= 0) {
        m_monitorList->removeRow(row);
        // Zero in both fields stands for no monitored node.
        settings.monitoredNodeId = 0;
        settings.consumerTime = 0;
    }
    FindControl<QPushButton>(*this, kDeleteId)->setEnabled(false);
}

void CErrorControlDlg::OnEdit() {
    if (m_monitorList->FirstSelectedRow() < 0) return;
    CHeartbeatDlg editor(this);
    // The editor's monitorTime carries consumerTime here, not settings.monitorTime, which belongs
    // to the master's field. The producer time is not taken from the settings but from the row's
    // text. Cancel leaves settings and row alone.
    editor.monitorTime = settings.consumerTime;
    editor.producerTime = CellNumber(m_monitorList->CellText(0, 3));
    if (editor.exec() != Accepted) return;
    settings.consumerTime = editor.monitorTime;
    m_monitorList->SetCellText(0, 2, std::to_string(settings.consumerTime));
}

// UpdateData comes first, so that the check compares the numbers just typed; if either step fails,
// the dialog stays open. The monitored node needs no reading, as the handlers have already stored
// it.
void CErrorControlDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!MonitorTimeAccepted(settings.monitorTime, settings.heartbeatTime)) {
        RefuseField(*this, kMasterTimeoutId, kBelowProducerMessage);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
