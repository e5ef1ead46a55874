/*
 * Lets the user give slaves a place in the PDO word areas and take it back. The lists hold no data
 * of their own: a button handler turns the selected row into a position in one of the node lists
 * of m_placement, asks the placement for the change, and refills the node lists and the word rows
 * from it. Row numbers and positions agree because the lists are filled in the placement's order.
 * OnInitDialog sets up the columns and the word rows once; after that FillRows replaces labels
 * only.
 */
#include "canopen/ui/CPdoMapDlg.h"

#include "canopen/ui/NodeDialogList.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr int kPdoMapAvailableLabel = 0xE000;
constexpr int kPdoMapMappedLabel = 0xE001;
constexpr int kPdoMapOutputLabel = 0xE002;
constexpr int kPdoMapInputLabel = 0xE003;
constexpr int kPdoMapNodeIdHeading = 0xE004;
constexpr int32_t kPdoMapNameHeading = 62968;
constexpr int32_t kPdoMapWordHeading = 62978;
constexpr int32_t kPdoMapLabelHeading = 62979;
// Four lists side by side still fit a screen 1280 pixels wide; the dialog
// grows with its lists when made larger.
constexpr int kPdoMapListWidth = 260;

// A quarter of the width for the first column, the rest for the second.
void SetQuarterColumns(NodeDialogList* list, const QString& first, const QString& second) {
    // The second column takes what the division leaves over, so the two add up to the full width:
    // 258 pixels give 64 and 194.
    const int width = list->ClientWidth();
    list->SetColumns({first, second}, {width / 4, width - width / 4});
}

} // namespace

CPdoMapDlg::CPdoMapDlg(const std::vector<CNetworkNode>& nodes, QWidget* parent)
    : EditKeepingDialog(parent), m_placement(nodes) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    const std::pair<int, int> lists[] = {{kPdoMapAvailableLabel, kAvailableId},
                                         {kPdoMapMappedLabel, kMappedId},
                                         {kPdoMapOutputLabel, kOutputId},
                                         {kPdoMapInputLabel, kInputId}};
    int column = 0;
    for (const auto& [label, id] : lists) {
        grid->addWidget(MakeControl<QLabel>(this, label), 0, column);
        auto* list = new NodeDialogList(this, id);
        list->setMinimumSize(kPdoMapListWidth, 320);
        grid->addWidget(list, 1, column);
        // Skips grid column 1, which the Place and Remove buttons fill: the lists land in columns
        // 0, 2, 3 and 4.
        column += column == 0 ? 2 : 1;
    }
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeControl<QPushButton>(this, kPlaceId));
    buttons->addWidget(MakeControl<QPushButton>(this, kRemoveId));
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(MakeControl<QCheckBox>(this, kBlocksId), 2, 0, 1, 3);
    grid->addLayout(MakeOkCancelRow(this), 3, 0, 1, 5);
    ApplyDialogTexts(this, kIdd);
    m_available = FindControl<NodeDialogList>(*this, kAvailableId);
    m_mapped = FindControl<NodeDialogList>(*this, kMappedId);
    m_output = FindControl<NodeDialogList>(*this, kOutputId);
    m_input = FindControl<NodeDialogList>(*this, kInputId);
    connect(FindControl<QPushButton>(*this, kPlaceId), &QPushButton::clicked, this,
            [this] { OnPlaceNode(); });
    connect(FindControl<QPushButton>(*this, kRemoveId), &QPushButton::clicked, this,
            [this] { OnRemoveNode(); });
}

void CPdoMapDlg::DoDataExchange(DataExchange& dx) {
    dx.Check(kBlocksId, m_blocks);
}

void CPdoMapDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    for (NodeDialogList* list : {m_available, m_mapped})
        SetQuarterColumns(list, DialogText(kIdd, kPdoMapNodeIdHeading), ResourceText(kPdoMapNameHeading));
    SetQuarterColumns(m_output, ResourceText(kPdoMapWordHeading), ResourceText(kPdoMapLabelHeading));
    SetQuarterColumns(m_input, ResourceText(kPdoMapWordHeading), ResourceText(kPdoMapLabelHeading));
    for (NodeDialogList* list : {m_output, m_input}) {
        const bool input = list == m_input;
        // The rows start with an empty label. FillRows writes into column 1 of existing rows, so
        // all kPdoAreaRows of them must be inserted before it runs.
        for (int32_t row = 0; row < kPdoAreaRows; ++row)
            list->InsertRow(-1, {PdoPlacement::RowName(row, input), {}});
        // A word's name is never cut short, however narrow the list starts.
        const int fitted = list->columnWidth(0);
        // Measures the names inserted above, so it has to follow the row loop. The larger width
        // wins: a quarter of 60 pixels and a name of 75 give 75, while a name of 40 leaves 60.
        list->resizeColumnToContents(0);
        list->setColumnWidth(0, std::max(fitted, list->columnWidth(0)));
    }
    FillNodeLists();
    FillRows();
}

void CPdoMapDlg::FillNodeLists() {
    for (auto [list, nodes] :
         {std::pair{m_available, &m_placement.Available()}, std::pair{m_mapped, &m_placement.Mapped()}}) {
        // Removes the rows but keeps the columns and their widths. The selection goes with the
        // rows, so after each change the user has to select a node again.
        list->setRowCount(0);
        for (const CNetworkNode& node : *nodes)
            list->InsertRow(-1, {Format("%.3d", node.nodeId), node.eds.productName});
    }
}

void CPdoMapDlg::FillRows() {
    for (int32_t row = 0; row < kPdoAreaRows; ++row) {
        // The word row is the index into both label vectors, so each must hold at least
        // kPdoAreaRows labels.
        m_output->SetCellText(row, 1, m_placement.OutputRows()[size_t(row)]);
        m_input->SetCellText(row, 1, m_placement.InputRows()[size_t(row)]);
    }
}

void CPdoMapDlg::OnPlaceNode() {
    // Brings the state of the check box into m_blocks, which Place needs below.
    UpdateData(true);
    const int row = m_available->FirstSelectedRow();
    if (row < 0) return;
    const PdoPlacementRefusal refusal = m_placement.Place(size_t(row), m_blocks != 0);
    // A message of 0 means the node was placed. After a refusal nothing is refilled, so the
    // selection stays and the user can change the check box and try again.
    if (refusal.message != 0) {
        Ui().MessageBox(PdoPlacementRefusalText(refusal));
        return;
    }
    FillNodeLists();
    FillRows();
}

void CPdoMapDlg::OnRemoveNode() {
    const int row = m_mapped->FirstSelectedRow();
    if (row < 0) return;
    // The row is a position in Mapped(), the list that filled m_mapped; a position in Available()
    // would name another node.
    m_placement.TakeBack(size_t(row));
    FillNodeLists();
    FillRows();
}

} // namespace qv
