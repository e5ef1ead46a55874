/*
 * Paints a cam chart from its own copy of the data, over its whole area; SetChart replaces the
 * copy and schedules the repaint.
 */
#include "params/ui/CCamChart.h"

#include "params/CamChartPainter.h"
#include "platform/qt/QtDrawContext.h"

#include <QtGui/QPainter>

namespace qv {

namespace {

constexpr int kCamChartWidth = 460;
constexpr int kCamChartHeight = 320;

} // namespace

CCamChart::CCamChart(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background before paintEvent, so the painter is handed the full
    // widget rectangle to cover.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kCamChartWidth, kCamChartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CCamChart::sizeHint() const {
    return {kCamChartWidth, kCamChartHeight};
}

void CCamChart::SetChart(const CamChartData& chart) {
    m_chart = chart;
    update();
}

void CCamChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtDrawContext dc(painter);
    PaintCamChart(dc, {0, 0, width(), height()}, m_chart);
}

} // namespace qv
