// A picture of what the QPainter context draws beyond lines and text, saved
// as screenshots/drawing.png to look at: a balloon shape with its frame, a
// clipped fill, polygons, text on one base line in three fonts, images with
// alpha, and a printed-page corner in tenths of a millimetre.
#include "platform/CodePage.h"
#include "platform/qt/QtDrawContext.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtDrawingPicture, ShapesTextAndImages) {
    QImage picture(420, 260, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QtDrawContext dc(painter);
        // A balloon: a round rectangle with an anchor below, and its frame.
        const Region body = Region::RoundRect({10, 10, 150, 80}, 16, 16);
        const Region anchor = Region::Polygon({{26, 79}, {38, 79}, {26, 95}});
        const Region shape = body.United(anchor);
        dc.FillRegion(shape.Offset(6, 6), Rgb(200, 200, 200));
        dc.FillRegion(shape, Rgb(255, 255, 225));
        dc.FillRegion(shape.Frame(1, 1), Rgb(0, 0, 0));
        dc.SetFont({"宋体", -12, 400});
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.TextOut({24, 30}, "梯形图 LD X000");

        // A fill clipped to a circle-like region.
        dc.SaveState();
        dc.SetClip(Region::RoundRect({180, 10, 260, 90}, 80, 80));
        for (int32_t i = 0; i < 8; ++i)
            dc.FillRect({180 + i * 10, 10, 190 + i * 10, 90}, Rgb(30 * i, 80, 255 - 30 * i));
        dc.RestoreState();

        dc.SetPen({PenStyle::DashDot, 1, Rgb(0, 100, 0)});
        dc.SetBrush({false, Rgb(180, 240, 180)});
        dc.DrawPolygon({{280, 20}, {400, 20}, {340, 90}});
        dc.DrawPolyline({{280, 95}, {300, 80}, {320, 95}, {340, 80}});

        // Three fonts on one base line.
        int32_t x = 10;
        const char* faces[] = {"Verdana", "Courier New", "宋体"};
        const int32_t heights[] = {28, 16, 20};
        for (int i = 0; i < 3; ++i) {
            dc.SetFont({std::string(faces[i]), heights[i], i == 0 ? 700 : 400});
            const TextMetrics m = dc.GetTextMetrics();
            const std::string text = std::string(i == 2 ? "宋体" : faces[i]);
            dc.TextOut({x, 150 - m.ascent}, text);
            x += dc.GetTextExtent(text).cx + 10;
        }
        dc.SetPen({PenStyle::Dot, 1, Rgb(255, 0, 0)});
        dc.DrawLine({10, 150}, {400, 150});

        // Images: a copy that ignores alpha, and alpha laid on a pattern.
        Image gradient(60, 40);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t i = 0; i < 60; ++i)
                gradient.SetPixel(i, y, (uint32_t(i * 255 / 59) << 24) | 0x0000C0u);
        for (int32_t i = 0; i < 6; ++i)
            dc.FillRect({10 + i * 20, 180, 20 + i * 20, 250}, Rgb(0, 0, 0));
        dc.DrawImage(gradient, {10, 190, 130, 230}, gradient.Bounds(), ImageBlend::AlphaChannel, 100);
        dc.DrawImage(gradient, {140, 190}, ImageBlend::Copy);

        // In tenths of a millimetre, y upwards: a 2 cm square whose top left
        // corner lies 8.8 cm right of and 4.6 cm below the origin.
        dc.SaveState();
        dc.SetMapMode(MapMode::LowMetric);
        dc.SetPen({PenStyle::Solid, 3, Rgb(0, 0, 0)});
        dc.SetBrush({true});
        dc.DrawRectangle({880, -460, 1080, -660});
        dc.SetFont({"Verdana", 35, 400});
        dc.TextOut({900, -480}, "2 cm");
        dc.RestoreState();
    }
    EXPECT_EQ(picture.pixel(11, 11), qRgb(255, 255, 255));  // the cut corner
    EXPECT_EQ(picture.pixel(12, 12), qRgb(0, 0, 0));        // its frame
    EXPECT_EQ(picture.pixel(80, 10), qRgb(0, 0, 0));        // the frame
    EXPECT_EQ(picture.pixel(181, 11), qRgb(255, 255, 255)); // clipped away
    EXPECT_EQ(picture.pixel(333, 210), qRgb(0, 0, 0));      // the square's left side: 8.8 cm at 96 dpi
    EXPECT_EQ(picture.pixel(340, 210), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(370, 174), qRgb(0, 0, 0)); // its top: 4.6 cm down

    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/drawing.png"), "PNG"));
}

} // namespace
} // namespace qv
