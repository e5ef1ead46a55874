/*
 * Sets up a table whose rows are selected whole and whose cells cannot be edited in place, and
 * converts texts between its cells and the system code page. SetColumns has to run before
 * InsertRow, since a row gets items only for the columns that exist by then. The text and check
 * box calls look the item up each time and do nothing, or return an empty or false value, where
 * there is none.
 */
#include "canopen/ui/NodeDialogList.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>

#include <algorithm>

namespace qv {

NodeDialogList::NodeDialogList(QWidget* parent, int id, bool checkBoxes)
    : QTableWidget(parent), m_checkBoxes(checkBoxes) {
    SetControlId(this, id);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(16);
    horizontalHeader()->setStretchLastSection(true);
    // The last column fills the width, so nothing lies beyond it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// With a width of 40 and a heading that needs 60, the column becomes 60. Columns without a width
// keep the header's default size.
void NodeDialogList::SetColumns(const std::vector<QString>& headings, const std::vector<int>& widths) {
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(QStringList(headings.begin(), headings.end()));
    // The last column takes the rest of the width; no heading is cut short.
    for (size_t i = 0; i < widths.size() && i + 1 < headings.size(); ++i)
        setColumnWidth(int(i), std::max(widths[i], horizontalHeader()->sectionSizeHint(int(i))));
}

int NodeDialogList::InsertRow(int position, const std::vector<std::string>& texts) {
    // In a list of 3 rows, -1 and 7 both become 3, which appends.
    const int row = position < 0 || position > rowCount() ? rowCount() : position;
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        // Every cell needs its item here, as SetCellText skips cells without one.
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                       (m_checkBoxes && column == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
        if (m_checkBoxes && column == 0) item->setCheckState(Qt::Unchecked);
        setItem(row, column, item);
    }
    SetRowTexts(row, texts);
    return row;
}

// Surplus texts are dropped, since no item lies beyond the last column; missing ones leave their
// cells as they were.
void NodeDialogList::SetRowTexts(int row, const std::vector<std::string>& texts) {
    for (size_t column = 0; column < texts.size(); ++column)
        SetCellText(row, int(column), texts[column]);
}

void NodeDialogList::SetCellText(int row, int column, const std::string& text) {
    if (QTableWidgetItem* cell = item(row, column)) cell->setText(ToQString(text));
}

std::string NodeDialogList::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? ToCodePage(cell->text()) : std::string();
}

int NodeDialogList::FirstSelectedRow() const {
    // Column 0 stands for the row, as SelectRows selects whole rows.
    for (int row = 0; row < rowCount(); ++row)
        if (QTableWidgetItem* cell = item(row, 0); cell && cell->isSelected()) return row;
    return -1;
}

void NodeDialogList::SelectOnly(int row) {
    clearSelection();
    // A row out of range, such as -1, just clears the selection.
    if (row < 0 || row >= rowCount()) return;
    selectRow(row);
    setCurrentCell(row, 0);
}

bool NodeDialogList::RowChecked(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell && cell->checkState() == Qt::Checked;
}

void NodeDialogList::SetRowChecked(int row, bool checked) {
    if (QTableWidgetItem* cell = item(row, 0)) cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// A list 400 wide with a frame of 1 gives 398.
int NodeDialogList::ClientWidth() const {
    return width() - 2 * frameWidth();
}

} // namespace qv
