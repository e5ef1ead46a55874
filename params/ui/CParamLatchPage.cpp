/*
 * Lists the device classes of the model family and lets the user edit the latch ranges in columns
 * 7 and 8. The constructor fills the fixed columns from the family's table, sizes them, and then
 * has FillLatchCells write the document's texts. A mouse press opens the cell editor only on cells
 * that kLatchCells names. That same table links cells to document texts when filling, comparing
 * and storing, so all three depend on its row numbers.
 */
#include "params/ui/CParamLatchPage.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/services/ProjectModified.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "params/LatchRangeTable.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kFirstHeading = 61557; // headings of columns 1-9: 61557-61565
constexpr int kLatchDisplayMode = 1;
// The rows whose columns 7 and 8 take a latch range, with their start text.
constexpr std::pair<int32_t, size_t> kLatchCells[] = {{0, 0}, {1, 2}, {3, 4}, {4, 6}, {5, 8}};

std::string RangeText(const LatchRow& row) {
    // A negative low end marks a class without a range and gives an empty cell; 500 and 999 give
    // 500-999.
    if (row.latchLow < 0) return {};
    return std::to_string(row.latchLow) + "-" + std::to_string(row.latchHigh);
}

} // namespace

CParamLatchPage::CParamLatchPage(const ParamDialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QString::number(kIdd));
    m_list = MakeControl<CGridListCtrl>(this, kIdList);
    m_list->SetOwner(this);
    m_list->setShowGrid(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);

    m_list->Grid().displayMode = kLatchDisplayMode;
    m_list->InsertColumn(0, std::string(), 0, ColumnFormat::Centre);
    for (int32_t column = 1; column <= 9; ++column)
        m_list->InsertColumn(column, ResourceString(kFirstHeading + column - 1), 0);
    int32_t index = 0;
    // The list rows follow the order of the family's table. The row numbers in kLatchCells rely on
    // that order, so moving a table row would attach the ranges to another class.
    for (const LatchRow& row : LatchRowsOfFamily(context.family)) {
        m_list->InsertItem(index, std::string());
        m_list->SetItemText(index, 1, ResourceString(row.nameId));
        m_list->SetItemText(index, 2, std::string(1, row.letter));
        m_list->SetItemText(index, 3, "10");
        m_list->SetItemText(index, 4, std::to_string(row.count));
        m_list->SetItemText(index, 5, std::to_string(row.first));
        m_list->SetItemText(index, 6, std::to_string(row.last));
        m_list->SetItemText(index, 9, RangeText(row));
        ++index;
    }
    // Columns fit their headings and contents; the class names take the room.
    const QFontMetrics metrics(m_list->font());
    for (int32_t column = 1; column <= 9; ++column) {
        // Starts from the heading and grows to the widest cell: a heading of 60 pixels over
        // contents of 45 gives 60 + 16 = 76.
        int wanted = metrics.horizontalAdvance(ToQString(ResourceString(kFirstHeading + column - 1)));
        for (int32_t row = 0; row < index; ++row)
            wanted = std::max(wanted, metrics.horizontalAdvance(ToQString(m_list->GetItemText(row, column))));
        m_list->setColumnWidth(column, wanted + 16);
    }
    m_list->setColumnWidth(0, 0);
    // These two columns are still empty when measured, so they get room for at least five digits.
    for (int column : {7, 8})
        m_list->setColumnWidth(column, std::max(m_list->columnWidth(column),
                                                metrics.horizontalAdvance(QStringLiteral("00000")) + 16));
    int width = 4;
    for (int column = 0; column <= 9; ++column)
        width += m_list->columnWidth(column);
    m_list->setMinimumWidth(width);
    m_list->setMinimumHeight(m_list->horizontalHeader()->height() +
                             8 * m_list->verticalHeader()->defaultSectionSize());
    // Runs after the rows exist, because it only writes into them.
    FillLatchCells();
}

CParamLatchPage::~CParamLatchPage() {
    // The list is a child widget that outlives this destructor's body, so it must let go of its
    // owner here.
    m_list->SetOwner(nullptr);
}

void CParamLatchPage::FillLatchCells() {
    ProjectDocument& doc = *m_context.doc;
    // The last pair in kLatchCells starts at text 8 and also reads text 9, so ten texts are needed
    // before the loop. A shorter list is replaced as a whole by the family's defaults.
    if (doc.latchRanges.size() < 10) {
        const LatchRanges defaults = LatchRangeDefaults(m_context.family);
        doc.latchRanges.assign(defaults.begin(), defaults.end());
    }
    for (const auto& [row, text] : kLatchCells) {
        // The low end and the high end lie next to each other: for the pair {3, 4}, row 3 shows
        // text 4 in column 7 and text 5 in column 8.
        m_list->SetItemText(row, 7, doc.latchRanges[text]);
        m_list->SetItemText(row, 8, doc.latchRanges[text + 1]);
    }
    m_list->viewport()->update();
    m_error = false;
}

void CParamLatchPage::OnListLButtonDown(unsigned, Point point) {
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_list->Geometry(), point, column);
    if (column != 7 && column != 8) return;
    // Row 2, for instance, is not in the table, so a press there opens no editor.
    if (std::none_of(std::begin(kLatchCells), std::end(kLatchCells),
                     [row](const auto& cell) { return cell.first == row; }))
        return;
    m_list->EditSubItem(row, column);
}

bool CParamLatchPage::HoldsEdits() const {
    // Taking the focus away from an open editor makes it hand its text to the cell, so that text
    // counts in the comparison below.
    if (m_list->OpenEditor()) m_list->setFocus(Qt::OtherFocusReason);
    const std::vector<std::string>& stored = m_context.doc->latchRanges;
    for (const auto& [row, text] : kLatchCells) {
        for (int column : {7, 8}) {
            // For the pair {4, 6}, column 8 gives 6 + 8 - 7 = 7, the same text that FillLatchCells
            // put there.
            const size_t at = size_t(text + column - 7);
            // A text the document does not have counts as a change, and testing this first keeps
            // the index within the list.
            if (at >= stored.size() || m_list->GetItemText(row, column) != stored[at]) return true;
        }
    }
    return false;
}

bool CParamLatchPage::OnOK() {
    // The cells are gathered in a local set first, so a refused range leaves the document as it
    // was.
    LatchRanges texts;
    for (const auto& [row, text] : kLatchCells) {
        texts[text] = m_list->GetItemText(row, 7);
        texts[text + 1] = m_list->GetItemText(row, 8);
    }
    // Only the row handed back is named in the message, and the error flag stays set until the
    // cells are stored or filled again.
    if (const std::optional<LatchRow> refused = RefusedLatchRow(m_context.family, texts)) {
        Ui().MessageBox(LatchRefusalText(*refused), {}, MsgBox::Ok);
        m_error = true;
        return false;
    }
    m_context.doc->latchRanges.assign(texts.begin(), texts.end());
    m_error = false;
    NotifyProjectModified();
    return true;
}

} // namespace qv
