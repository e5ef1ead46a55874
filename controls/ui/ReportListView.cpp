/*
 * Shows a ListContent as a table and lets the user select, tick and scroll its rows. Qt supplies
 * the layout, header and scroll bars, while selection, focused row, check marks and column widths
 * live in the contents. Input handlers work out the row from a fresh Geometry and change the
 * contents, whose model then tells the view what to repaint. Painting runs the other way: the view
 * calls the delegate, the delegate calls PaintCell, and overlays and check boxes follow once the
 * cells are done.
 */
#include "controls/ui/ReportListView.h"

#include "controls/ListEndLabelEdit.h"
#include "controls/ui/CellEditBase.h"
#include "controls/ui/ListCellDelegate.h"
#include "controls/ui/ListContentModel.h"
#include "controls/ui/ListQtInput.h"
#include "platform/EllipsisText.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace qv {

namespace {
// Pixels between a cell's edge and its text.
constexpr int kTextMargin = 6;
} // namespace

ReportListView::ReportListView(QWidget* parent) : QTableView(parent) {
    m_model = new ListContentModel(m_content, this);
    setModel(m_model);
    setItemDelegate(new ListCellDelegate(*this));
    // Qt's own selection stays off because selected rows are item states in the contents; two
    // selections would drift apart.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The list takes the focus where the platform's list does, not on every click.
    setFocusPolicy(Qt::TabFocus);
    // Scrolling by item makes the scroll bar's value a row number, which TopIndex, ScrollRows and
    // EnsureVisible rely on. The horizontal value is in pixels instead.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Lets a column be narrowed to nothing; a larger minimum would make the header's width differ
    // from the one in the contents.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Widths are tied both ways: a width changed in the contents resizes the header, and a header
    // section dragged by the user is written back. SyncColumnWidth resizes only on a difference,
    // which ends the round trip.
    connect(m_model, &ListContentModel::columnWidthChanged, this, &ReportListView::SyncColumnWidth);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { m_content.SetColumnWidth(column, width); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnVerticalScrollAction(action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnHorizontalScrollAction(action); });
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { OnVerticalThumbReleased(); });
}

ReportListView::~ReportListView() {
    // The owner was handed the address of m_owner, so it must give that up before the member goes
    // away.
    if (m_owner) m_owner->RemoveOwnerSlot(&m_owner);
}

void ReportListView::SetOwner(ListOwner* owner) {
    // The slot is removed while m_owner still names the old owner; after the assignment the old
    // one could no longer be reached. Null simply leaves the list without an owner.
    if (m_owner) m_owner->RemoveOwnerSlot(&m_owner);
    m_owner = owner;
    if (m_owner) m_owner->AddOwnerSlot(&m_owner);
}

int32_t ReportListView::InsertColumn(int32_t index, const std::string& heading, int32_t width,
                                     int32_t format) {
    return m_content.InsertColumn(index, ListColumn{heading, width, format});
}

void ReportListView::SyncColumnWidth(int column) {
    if (column >= 0 && column < m_content.ColumnCount() &&
        horizontalHeader()->sectionSize(column) != m_content.Column(column).width)
        horizontalHeader()->resizeSection(column, m_content.Column(column).width);
}

// A snapshot for hit tests and painting. It does not follow later scrolling or resizing, so take a
// new one after either.
ListGeometry ReportListView::Geometry() const {
    ListGeometry g;
    g.itemCount = m_content.ItemCount();
    g.topIndex = TopIndex();
    g.rowHeight = verticalHeader()->defaultSectionSize();
    g.scrollX = horizontalScrollBar()->value();
    // A hidden header takes up no height.
    g.headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    g.client = Size{viewport()->width(), viewport()->height()};
    g.columnWidths.reserve(size_t(m_content.ColumnCount()));
    for (int32_t c = 0; c < m_content.ColumnCount(); ++c)
        g.columnWidths.push_back(m_content.Column(c).width);
    return g;
}

int32_t ReportListView::TopIndex() const {
    return m_content.ItemCount() > 0 ? verticalScrollBar()->value() : 0;
}

// A row above the view becomes the top row, and one wholly below it becomes the last full row.
bool ReportListView::EnsureVisible(int32_t row) {
    if (!m_content.IsRow(row)) return false;
    // The scroll range follows the rows only once the view has laid itself out.
    updateGeometries();
    const ListGeometry g = Geometry();
    // With top row 10, rows 20 pixels high and a client height of 205, row 20 starts at 200 and
    // stays as it is, partly visible. Row 21 starts at 220 and scrolls; with 10 rows to a page the
    // new top is 21 - 10 + 1 = 12.
    if (row < g.topIndex) {
        verticalScrollBar()->setValue(row);
    } else if ((row - g.topIndex) * g.rowHeight >= g.client.cy) {
        // The page counts as at least one row, so a view lower than a single row still puts the
        // wanted row at the top.
        verticalScrollBar()->setValue(std::max(row - std::max(g.CountPerPage(), 1) + 1, 0));
    }
    return true;
}

void ReportListView::ScrollRows(int32_t rows) {
    updateGeometries();
    // The scroll bar holds the value within its range, so a count that is too large stops at the
    // first or last position. The range must be brought up to date first, or rows just added could
    // not be reached.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

void ReportListView::ScrollPixels(int32_t dx) {
    updateGeometries();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
}

void ReportListView::ScrollColumnIntoView(int32_t column) {
    const ListGeometry g = Geometry();
    const int32_t left = g.ColumnLeft(column);
    // The column's left edge is measured from the client's left edge, so scrolling by that
    // distance brings it to 0. At a scroll position of 50, an edge at -30 moves the position to
    // 20.
    if (left < 0 || left > g.client.cx) ScrollPixels(left);
}

Font ReportListView::ListFont() const {
    const QFont f = font();
    return Font{ToCodePage(f.family()), fontMetrics().height(), int32_t(f.weight()), f.italic()};
}

void ReportListView::EndLabelEdit(int32_t row, int32_t column, const std::optional<std::string>& text) {
    // The contents are updated first, so the owner finds the cell already in its final state when
    // it is told.
    if (ListEndLabelEdit(m_content, row, column, text) && m_owner) m_owner->OnListCellEmptied(row, column);
}

void ReportListView::PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) {
    const bool focused = hasFocus();
    // Without fullRowSelect the selection shows in the first column only.
    const bool selected =
        m_content.ItemStateOf(row, ItemState::Selected) && (m_content.fullRowSelect || column == 0);
    QColor text = palette().color(QPalette::Text);
    // Without the focus a selection is drawn only if showSelectionAlways is set, and then in the
    // button colour with ordinary text.
    if (selected && (focused || m_content.showSelectionAlways)) {
        painter.fillRect(rect, palette().color(focused ? QPalette::Highlight : QPalette::Button));
        if (focused) text = palette().color(QPalette::HighlightedText);
    }
    QRect textRect = rect;
    // The check box, drawn over the whole list at the end, stands left of the text.
    if (m_content.checkBoxes && column == 0) textRect.setLeft(Geometry().CheckBoxRect(row).right);
    DrawCellText(painter, textRect, column, m_content.ItemText(row, column), text);
}

void ReportListView::DrawCellText(QPainter& painter, const QRect& cell, int32_t column,
                                  const std::string& text, const QColor& colour) const {
    if (text.empty()) return;
    // The margin comes off both sides: a cell 100 pixels wide leaves 88 for text.
    const QRect inner = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QFontMetrics metrics = fontMetrics();
    // The cut is made on the stored string, but each trial is measured after conversion to
    // Unicode, because that is the form drawn below.
    const std::string shown = EllipsisText(text, inner.width(), [&metrics](const std::string& s) {
        return int32_t(metrics.horizontalAdvance(ToQString(s)));
    });
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(inner, int(AlignmentOfFormat(m_content.Column(column).format)) | Qt::TextSingleLine,
                     ToQString(shown));
}

void ReportListView::PaintOver(DrawContext&) {}

void ReportListView::OnVerticalScrollAction(int) {}

void ReportListView::OnHorizontalScrollAction(int) {}

// The base class must finish first: its painter on the viewport has to be gone before another is
// opened, and its cells would cover the overlay. Check boxes come last and so lie above whatever
// PaintOver drew.
void ReportListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    QtDrawContext dc(painter);
    // A painter on a window starts with the window's font.
    dc.SetFont(ListFont());
    PaintOver(dc);
    if (m_content.checkBoxes) PaintCheckBoxes(painter);
}

void ReportListView::PaintCheckBoxes(QPainter& painter) {
    const ListGeometry geometry = Geometry();
    const int32_t last = geometry.LastVisibleRow();
    for (int32_t row = geometry.topIndex; row >= 0 && row <= last; ++row) {
        const Rect r = geometry.CheckBoxRect(row);
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = QRect(r.left, r.top, r.Width(), r.Height());
        // The list's own focus is masked out, so the boxes show no focus mark, and they are always
        // drawn as enabled.
        box.state = (box.state & ~QStyle::State_HasFocus) | QStyle::State_Enabled |
                    (m_content.GetCheck(row) ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    }
}

// Tab is caught here because QWidget::event uses it to move the focus before keyPressEvent is
// reached. Accepting ShortcutOverride also keeps a shortcut from taking the key.
bool ReportListView::event(QEvent* event) {
    if (m_swallowTab && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void ReportListView::TakeFocus() {
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

bool ReportListView::PressCheckBox(const QPoint& point) {
    if (!m_content.checkBoxes) return false;
    const ListGeometry geometry = Geometry();
    const int32_t row = geometry.HitTest(ToPoint(point));
    if (row < 0 || !geometry.CheckBoxRect(row).Contains(ToPoint(point))) return false;
    return m_content.SetCheck(row, !m_content.GetCheck(row));
}

// Focus comes first, since taking it can close an open editor. A press on a check box flips the
// tick and still selects the row.
void ReportListView::StandardPress(const QPoint& point) {
    TakeFocus();
    PressCheckBox(point);
    const int32_t row = Geometry().HitTest(ToPoint(point));
    // The old selection is cleared even when the press hits no row, so a press on the empty area
    // deselects.
    m_content.SetItemState(-1, 0, ItemState::Selected);
    if (row >= 0)
        m_content.SetItemState(row, ItemState::Selected | ItemState::Focused,
                               ItemState::Selected | ItemState::Focused);
}

bool ReportListView::StandardKey(QKeyEvent* event) {
    const int32_t count = m_content.ItemCount();
    const int32_t current = m_content.FocusedRow();
    // A page step is one row less than a page, so one row stays in view as a guide: with 10 rows
    // to a page it moves 9.
    const int32_t page = std::max(Geometry().CountPerPage() - 1, 1);
    int32_t next;
    switch (event->key()) {
    case Qt::Key_Up:
        next = current - 1;
        break;
    case Qt::Key_Down:
        next = current + 1;
        break;
    case Qt::Key_PageUp:
        next = current - page;
        break;
    case Qt::Key_PageDown:
        next = current + page;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    default:
        return false;
    }
    // An empty list still takes the key. This must come before the clamp, whose upper bound would
    // be -1, below its lower bound.
    if (count == 0) return true;
    // Steps past either end stop there: in a list of 8 rows, PageDown from row 5 by 9 gives 14,
    // which becomes row 7.
    next = std::clamp(next, 0, count - 1);
    m_content.SetItemState(-1, 0, ItemState::Selected);
    m_content.SetItemState(next, ItemState::Selected | ItemState::Focused,
                           ItemState::Selected | ItemState::Focused);
    EnsureVisible(next);
    return true;
}

// The base handler is not called here or in the other mouse handlers, so Qt's own selecting and
// dragging never start. Accepting the event keeps it from the parent widget.
void ReportListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) StandardPress(event->position().toPoint());
    event->accept();
}

void ReportListView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

// Qt sends the second press of a double click as this event, so that press neither selects again
// nor flips a check box back.
void ReportListView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    if (StandardKey(event))
        event->accept();
    else
        event->ignore();
}

void ReportListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Selection colours depend on the focus, so all visible cells are repainted here and again
    // when the focus leaves.
    viewport()->update();
}

void ReportListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Rows are as high as the list's font needs.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ReportListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace qv
