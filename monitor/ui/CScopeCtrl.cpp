/*
 * Shows the chart from an off-screen picture so that only stale parts are drawn again.
 * RedrawTraces and Invalidate just set a flag and ask Qt for an update; Render does the drawing
 * and clears the flags. Painting, hit tests and partial updates share m_geometry, which must
 * therefore match the widget's size.
 */
#include "monitor/ui/CScopeCtrl.h"

#include "platform/qt/QtDrawContext.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace qv {

namespace {

constexpr int kScopeWidth = 620;
constexpr int kScopeHeight = 300;

} // namespace

CScopeCtrl::CScopeCtrl(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and the arrows could not
    // react to the mouse passing over them.
    setMouseTracking(true);
    // The picture covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CScopeCtrl::sizeHint() const {
    return {kScopeWidth, kScopeHeight};
}

void CScopeCtrl::RedrawTraces() {
    m_plotStale = true;
    update(m_geometry.plot.left, m_geometry.plot.top, m_geometry.plot.Width(), m_geometry.plot.Height());
}

void CScopeCtrl::Invalidate() {
    m_wholeStale = true;
    update();
}

void CScopeCtrl::Render() {
    // True on the first drawing and after a change of size. A new QImage holds undefined pixels,
    // hence the full repaint.
    if (m_picture.size() != size()) {
        m_geometry = LayoutScope({width(), height()});
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_wholeStale = true;
    }
    if (!m_wholeStale && !m_plotStale) return;
    QPainter painter(&m_picture);
    QtDrawContext dc(painter);
    // A full repaint takes precedence and covers the plot too, so both flags can be cleared below.
    if (m_wholeStale)
        m_painter.Paint(dc, m_chart, m_geometry, m_channels);
    else
        m_painter.PaintPlot(dc, m_chart, m_geometry);
    m_wholeStale = m_plotStale = false;
}

const QImage& CScopeCtrl::Picture() {
    Render();
    return m_picture;
}

void CScopeCtrl::paintEvent(QPaintEvent* event) {
    Render();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void CScopeCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Done here already, not left to Render, so that arrow hits and the area RedrawTraces updates
    // fit the new size at once.
    m_geometry = LayoutScope({width(), height()});
    m_wholeStale = true;
}

ScopeArrow CScopeCtrl::ArrowAt(const QPoint& point) const {
    const Point p{point.x(), point.y()};
    if (m_geometry.rightArrow.Contains(p)) return ScopeArrow::Right;
    if (m_geometry.leftArrow.Contains(p)) return ScopeArrow::Left;
    return ScopeArrow::None;
}

void CScopeCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightButtonPressed(event->globalPosition().toPoint());
        // A right press ends here, while a left press still goes on to QWidget after any arrow
        // click.
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const ScopeArrow arrow = ArrowAt(event->position().toPoint());
        if (arrow != ScopeArrow::None) {
            m_chart.ClickArrow(arrow);
            Invalidate();
        }
    }
    QWidget::mousePressEvent(event);
}

void CScopeCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (m_chart.SetHover(ArrowAt(event->position().toPoint()))) {
        // Only the arrows change: drawn over the picture as it is.
        Render();
        QPainter painter(&m_picture);
        QtDrawContext dc(painter);
        // Both arrows are painted, because the one the mouse has left must lose its highlight too.
        // No stale flag is set, so the next paint simply copies the picture.
        ScopePainter::PaintArrow(dc, m_geometry, ScopeArrow::Right, m_chart.Hover() == ScopeArrow::Right);
        ScopePainter::PaintArrow(dc, m_geometry, ScopeArrow::Left, m_chart.Hover() == ScopeArrow::Left);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

} // namespace qv
