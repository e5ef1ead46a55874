#pragma once
// The caption strip of a docking bar: its gripper, by which the user drags
// the bar (and double-clicks it to float or dock it), and its close button,
// which hides the bar when pressed and released over it.
#include "controls/CloseButtonTracker.h"
#include "controls/CoolBarGeometry.h"

#include <QWidget>

namespace qv {

class CCoolBar;

class CoolBarCaption : public QWidget {
public:
    explicit CoolBarCaption(CCoolBar& bar);

    // Thickness of the strip: the frame's top and the gripper.
    static constexpr int kThickness = 17;

    QSize sizeHint() const override { return QSize(kThickness, kThickness); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    CloseButtonLook Look() const { return m_tracker.Look(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Whether a point of the strip lies on the close button.
    bool OverCloseButton(QPointF point) const;
    // Where the strip's origin lies in the bar.
    QPoint OffsetInBar() const;

    CCoolBar& m_bar;
    CloseButtonTracker m_tracker;
};

} // namespace qv
