#pragma once
// The key list of the hot-key dialog (mode 1, key names) and the CANopen
// dialogs (mode 0, numbers): cells painted in fixed column colours, the row
// the dialog names highlighted, pictures on the hot-key rows, and cells
// edited in place by CKeyCellEdit. Presses and double clicks go to the owner
// before the list sees them; the wheel and vertical scrolling are reported
// to the owner.
#include "controls/KeyListLogic.h"
#include "controls/ui/ReportListView.h"

namespace qv {

class CKeyCellEdit;

class CKeyListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CKeyListCtrl(QWidget* parent = nullptr, std::string name = {});

    std::string m_strName;
    KeyListLogic& Keys() { return m_keys; }
    const KeyListLogic& Keys() const { return m_keys; }

    // The row under a point of the client area (or -1) and its column.
    int32_t HitTestEx(Point point, int32_t& column) const;
    // Opens an editor on the cell, or none when the cell cannot be edited.
    CKeyCellEdit* EditSubItem(int32_t row, int32_t column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void PaintOver(DrawContext& dc) override;
    void OnVerticalScrollAction(int action) override;
    void OnHorizontalScrollAction(int action) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    KeyListLogic m_keys;
    std::vector<PictureSpot> m_pictures;
};

} // namespace qv
