// The scope chart as it shows: traces cut to pixel columns look as the
// lines through every sample do, and the control's arrows and right press.
#include "monitor/ui/CScopeCtrl.h"

#include "platform/qt/QtDrawContext.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// Eight traces of 10,000 samples each: slow waves with fast ripples, steps
// and one beyond the plot's edges.
void FillEightTraces(ScopeChart& chart) {
    for (size_t t = 0; t < 8; ++t)
        chart.AddTrace(GraphChannelColour(t));
    for (int i = 0; i < 10000; ++i) {
        ScopeSamples::Values values;
        for (size_t t = 0; t < values.size(); ++t) {
            const double phase = i * (0.002 + 0.0007 * double(t));
            values[t] = 160.0 * std::sin(phase) + 35.0 * std::sin(i * (1.3 + 0.1 * double(t))) +
                        (t == 5 ? ((i / 700) % 2) * 120.0 - 60.0 : 0.0) + (t == 7 ? 150.0 : 0.0);
        }
        chart.AddSamples(i * 0.002, values);
    }
}

QImage Draw(const ScopeChart& chart, ScopeTraceDrawing drawing, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    ScopePainter scope;
    scope.drawing = drawing;
    scope.Paint(dc, chart, LayoutScope({size.width(), size.height()}), nullptr);
    return image;
}

TEST(ScopeChartPicture, ColumnsLookAsEverySampleDoes) {
    ScopeChart chart;
    FillEightTraces(chart);
    ASSERT_EQ(chart.Samples().Size(), 10000u);
    for (const QSize size : {QSize(620, 300), QSize(301, 177)}) {
        const QImage columns = Draw(chart, ScopeTraceDrawing::Columns, size);
        const QImage every = Draw(chart, ScopeTraceDrawing::EverySample, size);
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(columns.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(every.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0) << size.width() << "x" << size.height();
        if (size.width() == 620) {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral(QORVEN_SCREENSHOT_DIR)));
            columns.save(QStringLiteral(QORVEN_SCREENSHOT_DIR "/scope_eight_traces.png"));
        }
    }
}

QPoint Inside(const Region& arrow) {
    const Rect r = arrow.Bounds();
    // The middle of the triangle's base half, well inside it.
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The arrows under the mouse turn green and back; clicks step the time per
// division, the left one never below a tenth; a right press goes to the
// owner.
TEST(ScopeControl, ArrowsHoverClickAndRightPress) {
    CScopeCtrl scope;
    scope.resize(620, 300);
    scope.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scope));
    const ScopeGeometry& g = scope.Geometry();
    const QPoint right = Inside(g.rightArrow);
    const QPoint left = Inside(g.leftArrow);
    ASSERT_TRUE(g.rightArrow.Contains({right.x(), right.y()}));
    ASSERT_TRUE(g.leftArrow.Contains({left.x(), left.y()}));
    const QRgb grey = qRgb(192, 192, 192);
    const QRgb green = qRgb(0, 255, 0);
    EXPECT_EQ(scope.Picture().pixel(right), grey);

    QTest::mouseMove(&scope, right);
    EXPECT_EQ(scope.Chart().Hover(), ScopeArrow::Right);
    EXPECT_EQ(scope.Picture().pixel(right), green);
    EXPECT_EQ(scope.Picture().pixel(left), grey);
    QTest::mouseMove(&scope, QPoint(200, 100));
    EXPECT_EQ(scope.Chart().Hover(), ScopeArrow::None);
    EXPECT_EQ(scope.Picture().pixel(right), grey);

    QTest::mouseClick(&scope, Qt::LeftButton, {}, right);
    EXPECT_NEAR(scope.Chart().m_dSecondsPerDiv, 5.1, 1e-9);
    scope.Chart().m_dSecondsPerDiv = 0.15;
    QTest::mouseClick(&scope, Qt::LeftButton, {}, left);
    EXPECT_NEAR(scope.Chart().m_dSecondsPerDiv, 0.1, 1e-9);
    QTest::mouseClick(&scope, Qt::LeftButton, {}, left);
    EXPECT_NEAR(scope.Chart().m_dSecondsPerDiv, 0.1, 1e-9);

    QSignalSpy pressed(&scope, &CScopeCtrl::rightButtonPressed);
    QTest::mouseClick(&scope, Qt::RightButton, {}, QPoint(100, 80));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toPoint(), scope.mapToGlobal(QPoint(100, 80)));
}

} // namespace
} // namespace qv
