/*
 * Gives a slave a new node id and moves the COB-IDs of its ticked PDOs to match. The list holds
 * one row per entry of pdos in the same order, so row i and pdos[i] belong together in all
 * methods. Apply computes the COB-IDs and writes them to pdos and the list, while OK only checks
 * the node id. An id typed and confirmed without Apply thus leaves the PDOs as they were.
 */
#include "canopen/ui/CCobIdDlg.h"

#include "canopen/CanGatewaySteps.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/NodeSettings.h"
#include "canopen/PdoRules.h"
#include "canopen/ui/FieldRefusal.h"
#include "canopen/ui/NodeDialogList.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qv {

using namespace node_texts;

namespace {

constexpr int kNewNodeIdLabel = 0xE000;

} // namespace

// The network is held by reference and must outlive the dialog.
CCobIdDlg::CCobIdDlg(const std::vector<CNetworkNode>& nodes, int32_t nodeIndex, QWidget* parent)
    : EditKeepingDialog(parent), m_nodes(nodes), m_nodeIndex(nodeIndex) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(MakeControl<QLabel>(this, kNewNodeIdLabel), 0, 0);
    auto* edit = MakeControl<QLineEdit>(this, kNodeIdId);
    edit->setFixedWidth(80);
    grid->addWidget(edit, 0, 1);
    auto* check = MakeControl<QCheckBox>(this, kSelectAllId);
    grid->addWidget(check, 0, 2);
    auto* apply = MakeControl<QPushButton>(this, kApplyId);
    // Push buttons in a Qt dialog are auto-default, so Enter could press Apply; this takes it out
    // of that choice.
    apply->setAutoDefault(false);
    grid->addWidget(apply, 0, 3);
    m_list = new NodeDialogList(this, kPdoListId, true);
    m_list->setFixedSize(310, 220);
    grid->addWidget(m_list, 1, 0, 1, 4);
    grid->addLayout(MakeOkCancelRow(this), 2, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    ApplyDialogTexts(this, kIdd);
    // The clicked signal comes from the user, not from setChecked, so loading the box in the data
    // exchange leaves the row ticks alone.
    connect(check, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
}

void CCobIdDlg::DoDataExchange(DataExchange& dx) {
    dx.Check(kSelectAllId, selectAll);
    // The gateway serves node ids 1 to 32: the download takes no other.
    dx.Whole(kNodeIdId, nodeId, 1, kCanLastGatewayNode);
}

void CCobIdDlg::OnInitDialog() {
    m_list->SetColumns({QString(), ResourceText(kOldCobIdHeading), QString(), ResourceText(kNewCobIdHeading)},
                       {30, 110, 40, 110});
    const std::string arrow = ResourceString(kArrowText);
    // Old and new columns both start with the present COB-ID, so a row shows a difference only
    // after Apply. Each row starts ticked, in line with selectAll's default of 1.
    for (const NodePdo& pdo : pdos) {
        const int row = m_list->InsertRow(-1, {std::string(), HexText(pdo.cobId), arrow, HexText(pdo.cobId)});
        m_list->SetRowChecked(row, true);
    }
    QtDialog::OnInitDialog();
}

void CCobIdDlg::OnSelectAll() {
    UpdateData(true);
    // Read from the box itself, so the rows follow the click even if UpdateData fails on the node
    // id.
    const bool tick = FindControl<QCheckBox>(*this, kSelectAllId)->isChecked();
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_list->SetRowChecked(row, tick);
}

// The id is taken as typed even when the range check reports it; only a
// text that is no number stops here. A COB-ID beyond the 11 bits of the
// bus is refused and every PDO keeps its COB-ID.
void CCobIdDlg::OnApply() {
    auto* edit = FindControl<QLineEdit>(*this, kNodeIdId);
    bool number = false;
    const int typed = edit->text().trimmed().toInt(&number);
    // Called for its report on the field; the result is ignored on purpose, and it runs before the
    // return below so that a text that is no number is reported too.
    UpdateData(true);
    if (!number) return;
    // Any id beyond the COB-ID range gives too large a COB-ID; bounding it
    // keeps the sums within 32 bits.
    const int32_t id = std::clamp(typed, -kMaxCobId - 1, kMaxCobId + 1);
    // Two passes make the change all or nothing: if the third PDO is refused, the first two have
    // not been written yet.
    std::vector<int32_t> cobIds;
    for (size_t i = 0; i < pdos.size(); ++i) {
        const bool ticked = m_list->RowChecked(int(i));
        // In the predefined connection set the first transmit PDO of node 5 gets 180h + 5 = 185h.
        // An unticked PDO keeps its COB-ID and is not checked.
        const int64_t cobId = ticked ? PredefinedCobId(pdos[i].index, id, pdos[i].cobId) : pdos[i].cobId;
        if (ticked && !IsValidCobId(cobId)) {
            RefuseField(*this, kNodeIdId, kCobIdTooLargeMessage);
            return;
        }
        cobIds.push_back(int32_t(cobId));
    }
    for (size_t i = 0; i < pdos.size(); ++i) {
        if (!m_list->RowChecked(int(i))) continue;
        pdos[i].cobId = cobIds[i];
        // Only the new column changes; the old one keeps the COB-ID from the dialog's start, even
        // after several Applies.
        m_list->SetCellText(int(i), 3, HexText(cobIds[i]));
    }
}

void CCobIdDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Skipping the edited node's own entry lets the user keep its present id.
    if (NodeIdUsedByOther(m_nodes, m_nodeIndex, nodeId)) {
        RefuseField(*this, kNodeIdId, kIdUsedMessage);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
