// The draw manager on a real surface: the sixteen fill effects, bitmaps with
// a mask colour, shadows and alpha, and styled lines, saved as
// screenshots/draw-manager.png to look at; and what a shadow does to the
// pixels below it.
#include "controls/CDrawManager.h"
#include "platform/qt/QtDrawContext.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr Colour kBegin = Rgb(255, 255, 255);
constexpr Colour kMid = Rgb(120, 170, 230);
constexpr Colour kEnd = Rgb(20, 60, 140);

// A 16 x 16 bitmap: a red disc on magenta (the mask colour).
Image Disc() {
    Image image(16, 16, PixelRgb(255, 0, 255));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 49)
                image.SetPixel(x, y, PixelRgb(220, 30, 30));
    return image;
}

TEST(CDrawManagerPicture, EffectsBitmapsShadowsAndLines) {
    QImage picture(560, 380, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QtDrawContext dc(painter);
        CDrawManager dm;
        dc.SetFont({"Verdana", 12, 400});
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        for (uint32_t effect = 0; effect < 16; ++effect) {
            const int32_t x = 10 + int32_t(effect % 4) * 135;
            const int32_t y = 10 + int32_t(effect / 4) * 60;
            dm.FillEffect(dc, effect, {x, y, x + 125, y + 50}, kBegin, kMid, kEnd, 10, 5);
            dc.TextOut({x + 3, y + 2}, std::to_string(effect));
        }
        // A small rectangle of effect 14 is solid.
        dm.FillEffect(dc, 14, {10, 250, 14, 290}, kBegin, kMid, kEnd, 10, 5);

        const Image disc = Disc();
        const Colour magenta = Rgb(255, 0, 255);
        const Colour grey = Rgb(128, 128, 128);
        dm.DrawBitmap(dc, 30, 250, 16, 16, &disc, true, magenta, 0, false, 0, 0, 0, 0, grey);
        dm.DrawBitmap(dc, 60, 250, 32, 32, &disc, true, magenta, ImageEffect::Grey, false, 0, 0, 0, 0, grey);
        dm.DrawBitmap(dc, 110, 250, 32, 32, &disc, true, magenta, ImageEffect::SoftShadow, true, 4, 4, 7, 7,
                      grey);
        dm.DrawBitmap(dc, 160, 250, 32, 32, &disc, true, magenta, ImageEffect::Shadow | ImageEffect::Lighten,
                      true, 4, 4, 0, 0, grey);
        dm.DrawBitmap(dc, 210, 250, 32, 32, &disc, true, magenta, ImageEffect::SingleColour, false, 0, 0, 0,
                      0, Rgb(0, 0, 200));
        Image translucent(32, 32, 0x8000A000u);
        dm.DrawBitmap(dc, 250, 250, 32, 32, &translucent, false, magenta, 0, false, 0, 0, 0, 0, grey);
        // An icon of a picture with alpha: transparent around the disc.
        Image alphaDisc = disc;
        for (int32_t i = 0; i < 16 * 16; ++i)
            alphaDisc.Bits()[i] =
                alphaDisc.Bits()[i] == PixelRgb(255, 0, 255) ? 0 : alphaDisc.Bits()[i] | 0xFF000000u;
        const IconInfo icon = MakeIcon(alphaDisc);
        dm.DrawIcon(dc, 300, 250, 24, 24, &icon, ImageEffect::Darken, false, 0, 0, 0, 0, grey);

        dm.DrawRectangle(dc, {10, 300, 150, 360}, Rgb(255, 255, 255), Rgb(64, 64, 64), LineStyle::Double, 2);
        for (int32_t style = 1; style <= 6; ++style)
            dm.DrawLine(dc, 170, 300 + style * 9, 400, 300 + style * 9, Rgb(0, 0, 128), style, 1);
        dm.DrawRectangle(dc, {420, 300, 540, 360}, Rgb(200, 0, 0), Rgb(0, 0, 200), LineStyle::Dash, 1);
    }
    // The soft shadow of the third disc darkens the white below it, most
    // under its middle, not at all far from it.
    const QRgb under = picture.pixel(110 + 16 + 4, 250 + 30);
    EXPECT_LT(qRed(under), 200);
    EXPECT_EQ(picture.pixel(110 + 40, 250 + 40), qRgb(255, 255, 255));
    // The mask colour leaves the background alone.
    EXPECT_EQ(picture.pixel(30, 250), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(38, 258), qRgb(220, 30, 30));
    // A half-transparent green over white.
    EXPECT_NEAR(qGreen(picture.pixel(260, 260)), (0xA0 + 255) / 2, 2);
    EXPECT_NEAR(qRed(picture.pixel(260, 260)), 127, 2);

    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/draw-manager.png"), "PNG"));
}

} // namespace
} // namespace qv
