// The back buffer of the diagram views: the exposed rectangle drawn at its
// scrolled origin and clipped to it, an empty exposure, and paper (a PDF
// writer) drawn directly.
#include "platform/qt/CMemDC.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CMemDC, DrawsTheExposedRectangleAtItsScrolledOrigin) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CMemDC memDc(painter, QRect(20, 10, 50, 40), QPoint(480, 960));
        EXPECT_TRUE(memDc.Buffering());
        EXPECT_EQ(memDc.ClipBox(), (Rect{500, 970, 550, 1010}));
        // A fill of the whole visible area in logical pixels reaches only
        // the exposed part.
        memDc.Dc().FillRect({480, 960, 680, 1060}, Rgb(255, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(30, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(69, 49), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(70, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 50), QColor(Qt::white));
}

TEST(CMemDC, AnEmptyExposureHasAnEmptyClipBoxAndDrawsNothing) {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CMemDC memDc(painter, QRect(), QPoint(0, 0));
        EXPECT_TRUE(memDc.ClipBox().IsEmpty());
        memDc.Dc().FillRect({0, 0, 50, 50}, Rgb(0, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::white));
}

TEST(CMemDC, PaperIsDrawnDirectlyAndLeftAsItWas) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    QPainter painter(&writer);
    painter.translate(7, 9);
    const QTransform before = painter.transform();
    {
        CMemDC memDc(painter, QRect(0, 0, 10, 10), QPoint(480, 960));
        EXPECT_FALSE(memDc.Buffering());
        EXPECT_TRUE(CMemDC::IsPrinting(painter));
        EXPECT_EQ(memDc.ClipBox(), (Rect{0, 0, writer.width(), writer.height()}));
        EXPECT_EQ(painter.transform(), before);
        EXPECT_FALSE(painter.hasClipping());
        memDc.Dc().DrawLine({0, 0}, {100, 100});
    }
    EXPECT_TRUE(painter.isActive());
    EXPECT_EQ(painter.transform(), before);
    painter.end();
    EXPECT_GT(pdf.size(), 0);
}

} // namespace
} // namespace qv
