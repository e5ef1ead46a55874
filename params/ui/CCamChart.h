#pragma once
// Control 1226 of the cam table dialog: draws the chart data it was given
// (a copy) through the cam chart painter; the dialog sets new data and the
// control repaints.
#include "params/CamTableEdit.h"

#include <QtWidgets/QWidget>

namespace qv {

class CCamChart : public QWidget {
public:
    explicit CCamChart(QWidget* parent = nullptr);

    void SetChart(const CamChartData& chart);
    const CamChartData& Chart() const { return m_chart; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CamChartData m_chart;
};

} // namespace qv
