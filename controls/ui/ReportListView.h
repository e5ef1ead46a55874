#pragma once
// The report-style list control the list controls are built on: a table
// view over the list's own contents, one fixed height for every row, a
// header of columns, scrolling by whole rows. It behaves as the platform's
// list: a press selects and focuses the row under it, the arrow and page
// keys move the focused row, selected rows are shown in the highlight
// colours while the list has the focus. A control changes what it must by
// overriding the event handlers and the hooks below, and draws over the
// list's painting in PaintOver.
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"
#include "controls/ListOwner.h"
#include "controls/ui/CellEditBase.h"

#include <QPointer>
#include <QTableView>

#include <optional>
#include <string>

namespace qv {

class ListContentModel;

class ReportListView : public QTableView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);
    ~ReportListView() override;

    ListContent& Content() { return m_content; }
    const ListContent& Content() const { return m_content; }

    // The window the list reports to (not owned; may be null).
    void SetOwner(ListOwner* owner);
    ListOwner* Owner() const { return m_owner; }

    int32_t InsertColumn(int32_t index, const std::string& heading, int32_t width,
                         int32_t format = ColumnFormat::Left);
    int32_t InsertItem(int32_t row, const std::string& text) { return m_content.InsertItem(row, text); }
    bool SetItemText(int32_t row, int32_t column, const std::string& text) {
        return m_content.SetItemText(row, column, text);
    }
    const std::string& GetItemText(int32_t row, int32_t column) const {
        return m_content.ItemText(row, column);
    }

    // Where the rows and cells lie now.
    ListGeometry Geometry() const;
    int32_t TopIndex() const;
    // Scrolls the row into view; a partly visible row stays. False when the
    // row does not exist.
    bool EnsureVisible(int32_t row);
    // Scrolls by whole rows, down for positive counts.
    void ScrollRows(int32_t rows);
    // Scrolls horizontally by pixels, to the right for positive counts.
    void ScrollPixels(int32_t dx);
    // Brings a column's left edge into the client area when it lies left of
    // it or beyond its right edge, by putting it at the left edge.
    void ScrollColumnIntoView(int32_t column);
    // The list's font as the drawing interface names it.
    Font ListFont() const;

    // The in-place editor open over a cell, if any.
    CellEditBase* OpenEditor() const { return m_editor; }
    void SetOpenEditor(CellEditBase* editor) { m_editor = editor; }
    // The end of an in-place edit: stores a text that came back and reports
    // a cell left empty to the owner.
    virtual void EndLabelEdit(int32_t row, int32_t column, const std::optional<std::string>& text);

    // Paints one cell as the list does; lists that draw cells themselves
    // override it.
    virtual void PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column);

protected:
    // A cell's text in the list's font on one line, a few pixels inside the
    // cell, aligned as its column is formatted and cut with "..." when it is
    // too long.
    void DrawCellText(QPainter& painter, const QRect& cell, int32_t column, const std::string& text,
                      const QColor& colour) const;
    // Drawn over the list's painting, in client coordinates.
    virtual void PaintOver(DrawContext& dc);
    // A scroll bar action of the user (QAbstractSlider::SliderAction),
    // before the list scrolls; the handler may change or stop the scroll
    // through the scroll bar's slider position.
    virtual void OnVerticalScrollAction(int action);
    virtual void OnHorizontalScrollAction(int action);
    // The thumb of the vertical scroll bar was let go.
    virtual void OnVerticalThumbReleased() {}

    // The list's own handling of a press and of the navigation keys.
    void StandardPress(const QPoint& point);
    // With check boxes, a press on a row's box flips its tick; true then.
    bool PressCheckBox(const QPoint& point);
    // True when the key was one of the list's.
    bool StandardKey(QKeyEvent* event);
    // Takes the focus when the list does not have it (which closes an
    // editor), as the lists do before they scroll.
    void TakeFocus();

    // Tab presses are swallowed rather than moving the focus on.
    bool m_swallowTab = false;

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SyncColumnWidth(int column);
    void PaintCheckBoxes(QPainter& painter);

    ListContent m_content;
    ListContentModel* m_model = nullptr;
    ListOwner* m_owner = nullptr;
    QPointer<CellEditBase> m_editor;
};

} // namespace qv
