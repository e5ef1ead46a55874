#pragma once
// The grid list: a report list for dialogs whose cells the user changes in
// place. The owner starts an editor on a cell from its own press handler
// (EditSubItem); the list keeps a row range chosen with the mouse, copies
// and pastes column 2 between rows with Ctrl+C and Ctrl+V, and draws boxed
// cells over its painting by display mode. Every left press goes to the
// owner first; Tab presses are kept from the dialog.
#include "controls/GridListLogic.h"
#include "controls/ui/ReportListView.h"

namespace qv {

class CGridCellEdit;

class CGridListCtrl : public ReportListView {
    Q_OBJECT
public:
    // ownWindow: the list made as a window of its own, which shows the
    // fixed font; a list in a dialog keeps the dialog's font.
    explicit CGridListCtrl(QWidget* parent = nullptr, bool ownWindow = false);

    // The owner's settings and the range and clipboard.
    GridListLogic& Grid() { return m_grid; }
    const GridListLogic& Grid() const { return m_grid; }

    // Opens an editor on the cell, or none when the cell cannot be edited.
    CGridCellEdit* EditSubItem(int32_t row, int32_t column);

    // The fixed font as Qt draws it.
    static QFont FixedQFont();

protected:
    void PaintOver(DrawContext& dc) override;
    void OnHorizontalScrollAction(int action) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    GridListLogic m_grid;
};

} // namespace qv
