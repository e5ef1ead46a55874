#pragma once
// The paint list: marks its first selected row with a framed white box and
// shows a colour sample line in column 2 of every row that has a colour.
// Key presses and left presses go first to the owner's owner, then to the
// owner; double clicks go to the owner only; Tab presses are kept from the
// dialog.
#include "controls/PaintListLogic.h"
#include "controls/ui/ReportListView.h"

namespace qv {

class CPaintListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CPaintListCtrl(QWidget* parent = nullptr);

    // Entry i is the colour of row i; the owner appends one per row.
    std::vector<Colour>& RowColours() { return m_paint.rowColours; }
    // The window that owns the list's owner (not owned; may be null).
    void SetOwnersOwner(ListOwner* owner) { m_ownersOwner = owner; }

protected:
    void PaintOver(DrawContext& dc) override;
    void OnVerticalScrollAction(int action) override;
    void OnHorizontalScrollAction(int action) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    PaintListLogic m_paint;
    ListOwner* m_ownersOwner = nullptr;
};

} // namespace qv
