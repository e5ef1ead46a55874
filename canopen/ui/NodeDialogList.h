#pragma once
// The report lists of the node dialogs: full-row selection with grid lines,
// columns sized as parts of a client width, rows of texts, and the first
// selected row that the dialogs' handlers work on.
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class NodeDialogList : public QTableWidget {
public:
    // checkBoxes puts a check box in front of every row's first column.
    NodeDialogList(QWidget* parent, int id, bool checkBoxes = false);

    // The columns with their headings and widths in pixels; the last column
    // fills what the others leave.
    void SetColumns(const std::vector<QString>& headings, const std::vector<int>& widths);
    // Inserts a row of texts (system code page) at the position (the end
    // when it is -1 or beyond); the row it went to.
    int InsertRow(int position, const std::vector<std::string>& texts);
    void SetRowTexts(int row, const std::vector<std::string>& texts);
    void SetCellText(int row, int column, const std::string& text);
    std::string CellText(int row, int column) const;
    // The first selected row in list order; -1 when none is.
    int FirstSelectedRow() const;
    // Selects the one row (and makes it current).
    void SelectOnly(int row);
    bool RowChecked(int row) const;
    void SetRowChecked(int row, bool checked);
    // The width the columns share: the list's own less its frame.
    int ClientWidth() const;

private:
    bool m_checkBoxes;
};

} // namespace qv
