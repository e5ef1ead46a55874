#pragma once
// The table list of the device value table: the owner's press handling
// writes which row and column were pressed; dragging from the name column
// selects a run of rows, which the owner's 100 ms timer extends through
// AutoScrollSelection while the pointer is held at the top or bottom edge;
// the selected rows are highlighted; names and values are edited in place.
// Left presses and key presses go to the owner's owner and then the owner
// (a press the owner marks handled goes no further); Tab presses and double
// clicks are swallowed.
#include "controls/TableListLogic.h"
#include "controls/ui/ReportListView.h"

namespace qv {

class CTableCellEdit;

class CTableListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CTableListCtrl(QWidget* parent = nullptr);

    TableListLogic& Table() { return m_table; }
    const TableListLogic& Table() const { return m_table; }
    void SetOwnersOwner(ListOwner* owner) { m_ownersOwner = owner; }

    // Opens an editor on the cell, or none when the cell cannot be edited.
    CTableCellEdit* EditSubItem(int32_t row, int32_t column);
    // One step of the automatic scrolling, on each tick of the owner's timer.
    void AutoScrollSelection();

protected:
    void PaintOver(DrawContext& dc) override;
    void OnVerticalScrollAction(int action) override;
    void OnHorizontalScrollAction(int action) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TableListLogic m_table;
    ListOwner* m_ownersOwner = nullptr;
    // The left button is held down on the list.
    bool m_leftDown = false;
};

} // namespace qv
