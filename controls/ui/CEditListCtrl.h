#pragma once
// The edit list of the function-block dialog: the block's operand rows, each
// with a browse box in column 2, edited in place by CListCellEdit. Left
// presses go to the owner, which starts the editors; vertical scrolling is
// reported to the owner before the list scrolls.
#include "controls/ui/ReportListView.h"

namespace qv {

class CElement;
class CListCellEdit;

class CEditListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CEditListCtrl(QWidget* parent = nullptr, std::string name = {});

    std::string m_strName;
    CElement* m_pElement = nullptr; // the block being edited; not owned
    int32_t m_bNarrowEditColumn2 = 0;

    // Opens an editor on the cell, or none when the cell cannot be edited.
    CListCellEdit* EditSubItem(int32_t row, int32_t column);

protected:
    void PaintOver(DrawContext& dc) override;
    void OnVerticalScrollAction(int action) override;
    void OnHorizontalScrollAction(int action) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace qv
