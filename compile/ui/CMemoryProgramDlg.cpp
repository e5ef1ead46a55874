/*
 * Fills a grid with the program rows handed to the constructor, which keeps them until
 * OnInitDialog makes the columns and items. The columns come first because their widths are taken
 * from the laid-out list and the item texts go into columns 1 and 2.
 */
#include "compile/ui/CMemoryProgramDlg.h"

#include "controls/ui/CGridListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {
constexpr int32_t kTitleStep = 61580;
constexpr int32_t kTitleInstruction = 61581;
} // namespace

CMemoryProgramDlg::CMemoryProgramDlg(std::vector<MemoryProgramRow> rows, QWidget* parent)
    : QtDialog(parent), m_rows(std::move(rows)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    m_list = MakeControl<CGridListCtrl>(this, kIdList);
    m_list->setShowGrid(true);
    m_list->setMinimumSize(360, 360);
    layout->addWidget(m_list);
    layout->addLayout(MakeOkCancelRow(this));
}

void CMemoryProgramDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Painting is off while the rows go in and must be turned on again at the end, or the list
    // would stay blank.
    m_list->setUpdatesEnabled(false);
    // The size the list has when the dialog first shows.
    layout()->activate();
    const int32_t width = m_list->viewport()->width();
    // Column 0 stays hidden; the step takes a sixth and the statement the rest.
    m_list->InsertColumn(0, {}, 0, ColumnFormat::Centre);
    m_list->InsertColumn(1, ResourceString(kTitleStep), width / 6, ColumnFormat::Centre);
    // Subtracting the sixth instead of taking five sixths keeps the rounding remainder: a width of
    // 350 gives 58 and 292, which add up to 350.
    m_list->InsertColumn(2, ResourceString(kTitleInstruction), width - width / 6, ColumnFormat::Left);
    m_list->horizontalHeader()->setStretchLastSection(true);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int32_t row = m_list->InsertItem(int32_t(i), {});
        m_list->SetItemText(row, 1, m_rows[i].step);
        m_list->SetItemText(row, 2, m_rows[i].text);
    }
    m_list->setUpdatesEnabled(true);
}

} // namespace qv
