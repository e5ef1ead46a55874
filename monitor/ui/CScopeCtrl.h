#pragma once
// The scope chart control (control 1227 of the graph monitor): draws the
// chart of a ScopeChart into a picture of its own and shows it, the traces
// alone drawn anew after each sample. Clicks on the two arrows change the
// time per division, the arrow under the mouse shows green, and a right
// press goes to the owner (the graph monitor's channel menu).
#include "monitor/GraphChannel.h"
#include "monitor/ScopeChart.h"
#include "monitor/ScopeGeometry.h"
#include "monitor/ScopePainter.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <vector>

namespace qv {

class CScopeCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CScopeCtrl(QWidget* parent = nullptr);

    // The chart's state, which the graph monitor sets.
    ScopeChart& Chart() { return m_chart; }
    const ScopeChart& Chart() const { return m_chart; }
    // The owner's channels, which give the value labels (not owned; null:
    // none).
    void SetChannels(const std::vector<GraphChannel>* channels) { m_channels = channels; }
    // The grid and traces drawn anew (after a sample).
    void RedrawTraces();
    // Everything drawn anew.
    void Invalidate();
    const ScopeGeometry& Geometry() const { return m_geometry; }
    // What the control shows, drawn now.
    const QImage& Picture();

    QSize sizeHint() const override;

signals:
    // A right press at this point of the screen.
    void rightButtonPressed(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ScopeArrow ArrowAt(const QPoint& point) const;
    // Brings the picture up to date.
    void Render();

    ScopeChart m_chart;
    ScopePainter m_painter;
    ScopeGeometry m_geometry;
    QImage m_picture;
    const std::vector<GraphChannel>* m_channels = nullptr;
    bool m_wholeStale = true;
    bool m_plotStale = true;
};

} // namespace qv
