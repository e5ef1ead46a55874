/*
 * Paints list cells so that a text wider than its column continues across the empty cells to its
 * right. Each cell looks left for the column whose text covers it and draws that whole text,
 * shifted to its owner's start and clipped to the cell, so the slices join up whatever the
 * painting order. After the base class has painted, a single outlined selected row is erased and
 * drawn again by the same rules.
 */
#include "editors/il/ui/ILGridList.h"

#include "controls/ui/ListQtInput.h"
#include "platform/UiThreadCheck.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtText.h"

#include <QPainter>
#include <QRegularExpression>

namespace qv {

namespace {
// As the list keeps its texts from the cell edges.
constexpr int kTextMargin = 3;
} // namespace

// A cell with text owns itself. A row holding "LD", "", "" gives 0 for columns 0 to 2; -1 means
// that neither the cell nor any to its left has text.
int32_t ILGridList::TextOwner(int32_t row, int32_t column) const {
    const ListContent& content = Content();
    for (int32_t owner = column; owner >= 0; --owner)
        if (!content.ItemText(row, owner).empty()) return owner;
    return -1;
}

// The margin counts on both sides and an exact fit does not spill: in a column 60 wide a text of
// 54 stays, one of 55 makes 61 and spills.
bool ILGridList::Spills(int32_t row, int32_t owner) const {
    const int32_t width = Content().Column(owner).width;
    return fontMetrics().horizontalAdvance(ToQString(Content().ItemText(row, owner))) + 2 * kTextMargin >
           width;
}

bool ILGridList::RowSpills(int32_t row) const {
    // The last column is left out, having no cell to its right to run into.
    for (int32_t column = 0; column + 1 < Content().ColumnCount(); ++column)
        if (!Content().ItemText(row, column).empty() && Content().ItemText(row, column + 1).empty() &&
            Spills(row, column))
            return true;
    return false;
}

void ILGridList::DrawSpilledText(QPainter& painter, const QRect& cell, int32_t row, int32_t column,
                                 int32_t owner, const QColor& colour) const {
    const ListGeometry geometry = Geometry();
    // Goes back from this cell to the owner's start: if column 2 begins 150 after column 0, its
    // cell at 150 draws from 3 and the clip keeps its slice.
    const int left = cell.left() - (geometry.ColumnLeft(column) - geometry.ColumnLeft(owner)) + kTextMargin;
    painter.save();
    painter.setClipRect(cell);
    painter.setFont(font());
    painter.setPen(colour);
    painter.drawText(QRect(left, cell.top(), geometry.TotalWidth(), cell.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ToQString(Content().ItemText(row, owner)));
    painter.restore();
}

QString ILGridList::CompactedText(int32_t row, int32_t column) const {
    // Value labels pad the device with runs of blanks ("        (X000       ="):
    // where the cell is too narrow for them the runs shrink to one blank, so
    // the device and its "=" stay readable.
    QString text = ToQString(Content().ItemText(row, column));
    static const QRegularExpression kBlankRun(QStringLiteral("  +"));
    QString compact = text;
    compact.replace(kBlankRun, QStringLiteral(" "));
    // Without a run of blanks to shrink nothing is gained; the empty result sends PaintCell to the
    // base class.
    if (compact == text) return {};
    return fontMetrics().horizontalAdvance(compact) + 2 * kTextMargin <= Content().Column(column).width
               ? compact
               : QString();
}

void ILGridList::PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) {
    const int32_t owner = TextOwner(row, column);
    // The test for -1 comes first because Spills reads the owner's column. A spilling text with a
    // filled right neighbour has nowhere to run, so it is compacted or left to the base class.
    if (owner < 0 || !Spills(row, owner) ||
        (owner == column && column + 1 < Content().ColumnCount() &&
         !Content().ItemText(row, column + 1).empty())) {
        const QString compact =
            owner == column && owner >= 0 && Spills(row, owner) ? CompactedText(row, column) : QString();
        if (compact.isEmpty()) {
            CXListCtrl::PaintCell(painter, rect, row, column);
            return;
        }
        painter.fillRect(rect, ToQColor(X().CellColours(row, column, hasFocus()).crBackground));
        painter.setFont(font());
        painter.setPen(ToQColor(X().CellColours(row, column, hasFocus()).crText));
        painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         compact);
        return;
    }
    // A long text runs on, left-aligned, into the empty cells after it.
    painter.fillRect(rect, ToQColor(X().CellColours(row, column, hasFocus()).crBackground));
    DrawSpilledText(painter, rect, row, column, owner,
                    ToQColor(X().CellColours(row, owner, hasFocus()).crText));
}

void ILGridList::paintEvent(QPaintEvent* event) {
    QV_ASSERT_UI_THREAD();
    CXListCtrl::paintEvent(event);
    // The outline of the one selected row draws each text in its own cell;
    // a row with a long text gets it drawn again running on.
    const XListLogic& x = X();
    if (x.m_bOutlineSelection != 1 || x.m_nDragEnd != -1 || Content().SelectedCount() != 1) return;
    const int32_t row = Content().NextSelected();
    if (!RowSpills(row)) return;
    const ListGeometry geometry = Geometry();
    const Rect bounds = geometry.RowBounds(row);
    if (bounds.top < 0) return;
    QPainter painter(viewport());
    const QRect outline = ToQRect(bounds);
    // Erases what the base class painted, or the texts would stand there twice.
    painter.fillRect(outline, Qt::white);
    for (int32_t column = 0; column < geometry.ColumnCount(); ++column) {
        const QRect cell = ToQRect(geometry.SubItemRect(row, column));
        const int32_t owner = TextOwner(row, column);
        if (owner < 0) continue;
        // A cell to the right of an owner whose text fits matches neither branch and stays white.
        if (owner == column && !Spills(row, owner)) {
            const int align = column == 0 && x.m_nFirstColumnFormat == TextFormat::Center ? Qt::AlignHCenter
                                                                                          : Qt::AlignLeft;
            painter.setFont(font());
            painter.setPen(Qt::black);
            painter.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0), align | Qt::AlignVCenter,
                             ToQString(Content().ItemText(row, column)));
        } else if (Spills(row, owner)) {
            DrawSpilledText(painter, cell, row, column, owner, Qt::black);
        }
    }
    painter.setPen(QColor(10, 33, 192));
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen draws the right and bottom edges just outside the rectangle, hence the -1.
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
}

} // namespace qv
