/*
 * Shows two lists of PDOs by their object index in hexadecimal. The constructor builds both groups
 * alike and gives each list its control id; OnInitDialog finds the lists by these ids and fills
 * them from the position vectors. The vectors belong to the dialog, but the device is held by
 * reference and has to outlive it.
 */
#include "canopen/ui/CPdoUnsupportedDlg.h"

#include "controls/ui/ReportListView.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kIndexColumnText = 68724;

// Positions outside the device's PDO list are skipped. Rows are numbered by the items already in
// the list, not by the loop, so a skip leaves no gap: positions 0, 9 and 2 in a device of three
// PDOs give rows 0 and 1.
void FillPdoIndexes(ReportListView* list, const EdsDevice& device, const std::vector<int32_t>& positions) {
    list->Content().DeleteAllItems();
    for (int32_t position : positions) {
        if (position < 0 || size_t(position) >= device.nodePdos.size()) continue;
        list->InsertItem(list->Content().ItemCount(),
                         Format("%X", unsigned(device.nodePdos[size_t(position)].index)));
    }
}

} // namespace

CPdoUnsupportedDlg::CPdoUnsupportedDlg(const EdsDevice& device, std::vector<int32_t> mappingList,
                                       std::vector<int32_t> pdoList, QWidget* parent)
    : QtDialog(parent), m_device(device), m_mappingList(std::move(mappingList)),
      m_pdoList(std::move(pdoList)) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (auto [groupId, listId] :
         {std::pair{kTextPdoGroup, kIdPdoList}, {kTextMappingGroup, kIdMappingList}}) {
        auto* group = MakeControl<QGroupBox>(this, groupId);
        auto* inner = new QVBoxLayout(group);
        auto* list = new ReportListView(group);
        SetControlId(list, listId);
        list->Content().fullRowSelect = true;
        list->setFixedSize(300, 110);
        const std::string heading = ResourceString(kIndexColumnText);
        // The column is as wide as its heading in the list's font, plus 24 pixels.
        list->InsertColumn(0, heading, list->fontMetrics().horizontalAdvance(ToQString(heading)) + 24);
        inner->addWidget(list);
        layout->addWidget(group);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeControl<QPushButton>(this, kIdOk));
    layout->addLayout(row);
    ApplyDialogTexts(this, kIdd);
}

void CPdoUnsupportedDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    FillPdoIndexes(FindControl<ReportListView>(*this, kIdPdoList), m_device, m_pdoList);
    FillPdoIndexes(FindControl<ReportListView>(*this, kIdMappingList), m_device, m_mappingList);
}

} // namespace qv
