#pragma once
// The extended list: every cell has its own text and background colour; the
// list draws every cell itself, shows its one selected row white with a
// blue outline, selects rows by pressing and dragging (scrolling when the
// pointer leaves the rows) and passes letters, Enter, Shift, Ctrl, Space,
// Insert and Delete, double clicks on rows, right presses, vertical
// scrolling and column clicks on to its owner, which does the editing.
#include "controls/XListLogic.h"
#include "controls/ui/ReportListView.h"

namespace qv {

class CXHeaderCtrl;

class CXListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CXListCtrl(QWidget* parent = nullptr);

    XListLogic& X() { return m_x; }
    const XListLogic& X() const { return m_x; }
    CXHeaderCtrl& Header() { return *m_header; }
    int32_t m_bHeaderSubclassed = 0;

    int32_t InsertItem(int32_t row, const std::string& text) { return m_x.InsertItem(row, text); }
    bool SetItemText(int32_t row, int32_t column, const std::string& text) {
        return m_x.SetItemText(row, column, text);
    }
    // The view repaints changed cells when it next paints, never at once.
    bool SetItemTextNoRedraw(int32_t row, int32_t column, const std::string& text) {
        return m_x.SetItemText(row, column, text);
    }
    bool SetItemTextColor(int32_t row, int32_t column, const std::optional<std::string>& text,
                          Colour textColour, Colour backgroundColour) {
        return m_x.SetItemTextColor(row, column, text, textColour, backgroundColour);
    }
    bool DeleteItem(int32_t row) { return m_x.DeleteItem(row); }
    void DeleteAllItems() { m_x.DeleteAllItems(); }
    bool SelectItem(int32_t row) { return m_x.SelectItem(row); }
    void SetFirstColumnFormat(int32_t format) {
        m_x.SetFirstColumnFormat(format);
        viewport()->update();
    }
    void KeepSingleSelection() { m_x.KeepSingleSelection(); }

    void PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) override;

protected:
    void PaintOver(DrawContext& dc) override;
    void OnVerticalScrollAction(int action) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Takes the system colours again.
    void LoadColours();

    XListLogic m_x;
    CXHeaderCtrl* m_header = nullptr;
};

} // namespace qv
