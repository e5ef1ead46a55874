// The QPainter context's shapes beyond lines and text: polygons, regions,
// images with and without alpha, clips kept in saved states, text at a point,
// font metrics and faces, and the metric mode of printed pages.
#include "platform/CodePage.h"
#include "platform/EllipsisText.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtImage.h"
#include "support/ResourceLibrary.h"
#include "support/ui/InterfaceLanguage.h"

#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv {
namespace {

// Draws through a `QtDrawContext` onto images held in memory and then judges the result by reading
// pixels back, so the expectations are exact coordinates and colours rather than stored pictures.
// Most tests hand a lambda to the fixture's `Draw`, which lends it a short-lived painter and
// context, and look at the fixture's image once both are gone. Tests that need a painter with a
// clip of its own, a wrapped picture or a page with another resolution build these themselves.
// Sizes measured inside a lambda are carried out through captured variables, because the context
// ends with it. The font tests partly work without drawing, by asking which installed family a
// face name leads to.
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Each test gets its own instance, so every one starts from a white image of 120 by 80 pixels. The
// 32-bit format without alpha makes `pixel` return an alpha of 255, which is why colours can be
// compared directly with `qRgb` values and `kWhite`.
class QtDrawingMore : public ::testing::Test {
protected:
    QtDrawingMore() : image(120, 80, QImage::Format_RGB32) { image.fill(Qt::white); }

    // The context is declared after the painter and therefore destroyed before it, and both are
    // gone when `Draw` returns. Painting is thus finished before a test reads the image. Pens,
    // fonts and clips set in one call don't carry over to the next, since each call makes a new
    // context.
    template <typename Paint> void Draw(Paint paint) {
        QPainter painter(&image);
        QtDrawContext dc(painter);
        paint(dc);
    }
    // Counts the pixels that differ from white, with right and bottom exclusive: {0, 0, 30, 80}
    // covers columns 0 to 29. The rectangle is cut to the image first, so a text extent that
    // reaches past the edge can be passed as it is. Any colour counts, a background fill as much
    // as a glyph.
    int Inked(const Rect& r) const {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x)
                n += image.pixel(x, y) != kWhite;
        return n;
    }
    QRgb At(int x, int y) const { return image.pixel(x, y); }

    QImage image;
};

TEST_F(QtDrawingMore, PolygonIsFilledWithTheBrushAndOutlinedWithThePen) {
    Draw([](DrawContext& dc) {
        dc.SetPen({PenStyle::Solid, 1, Rgb(0, 0, 255)});
        dc.SetBrush({false, Rgb(255, 0, 0)});
        dc.DrawPolygon({{10, 10}, {50, 10}, {30, 40}});
        dc.SetBrush({true});
        dc.DrawPolygon({{60, 10}, {100, 10}, {80, 40}});
    });
    // (30, 20) lies well inside the first triangle and shows the brush, while (30, 10) lies on its
    // top edge and shows the pen.
    EXPECT_EQ(At(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(At(30, 10), qRgb(0, 0, 255));
    EXPECT_EQ(At(80, 20), kWhite); // hollow
    EXPECT_EQ(At(80, 10), qRgb(0, 0, 255));
    EXPECT_EQ(Inked({0, 41, 120, 80}), 0);
}

TEST_F(QtDrawingMore, RegionFillCoversExactlyItsPixels) {
    // The round rectangle ends at row 26 and the triangle continues from there to row 34, so the
    // shape has both curved and slanted edges and still fits in the 40 by 40 pixels scanned below.
    // `Contains` is the reference for each pixel, inside and outside.
    const Region shape =
        Region::RoundRect({10, 10, 30, 26}, 10, 10).United(Region::Polygon({{14, 26}, {22, 26}, {14, 34}}));
    Draw([&](DrawContext& dc) { dc.FillRegion(shape, Rgb(0, 128, 0)); });
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(At(x, y) == qRgb(0, 128, 0), shape.Contains({x, y})) << x << "," << y;
}

TEST_F(QtDrawingMore, ClipLimitsDrawingAndFollowsSavedStates) {
    Draw([](DrawContext& dc) {
        dc.IntersectClip({0, 0, 60, 80});
        dc.SaveState();
        dc.IntersectClip({0, 0, 120, 20}); // only the common part remains
        dc.FillRect({0, 0, 120, 80}, Rgb(255, 0, 0));
        dc.RestoreState();
        dc.FillRect({0, 40, 120, 50}, Rgb(0, 0, 255));
        dc.ResetClip();
        dc.FillRect({0, 70, 120, 80}, Rgb(0, 255, 0));
    });
    // The two clips have columns 0 to 59 and rows 0 to 19 in common. This is the last pixel
    // inside, and the next two checks take the first column and the first row outside.
    EXPECT_EQ(At(59, 19), qRgb(255, 0, 0));
    EXPECT_EQ(At(60, 10), kWhite);
    EXPECT_EQ(At(10, 20), kWhite);
    // After the restore the clip is again 60 wide and 80 high, so rows 40 to 49 are painted, but
    // still only up to column 59.
    EXPECT_EQ(At(59, 45), qRgb(0, 0, 255));
    EXPECT_EQ(At(60, 45), kWhite);
    EXPECT_EQ(At(119, 75), qRgb(0, 255, 0));
}

TEST_F(QtDrawingMore, AClipThePainterHadStaysUnderEveryClip) {
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 50, 80));
    {
        // The context lives in an inner block so that it is gone before `painter.end()` is called
        // on the painter it draws with.
        QtDrawContext dc(painter);
        dc.SetClip(Region(Rect{40, 0, 120, 80}));
        dc.FillRect({0, 0, 120, 10}, Rgb(255, 0, 0));
        dc.ResetClip();
        dc.FillRect({0, 20, 120, 30}, Rgb(255, 0, 0));
    }
    painter.end();
    // The painter's clip ends at column 50 and the context's begins at 40, which leaves 10 columns
    // on 10 rows.
    EXPECT_EQ(Inked({0, 0, 120, 10}), 10 * 10);
    // `ResetClip` drops only the context's own clip: the fill is 120 wide, yet 50 columns are
    // painted.
    EXPECT_EQ(Inked({0, 20, 120, 30}), 50 * 10);
}

TEST_F(QtDrawingMore, ImagesByBlendAndOpacity) {
    // Source pixel 0x80 grey-blue, alpha byte as given; drawn over white.
    struct Case {
        const char* name;
        uint32_t pixel;
        ImageBlend blend;
        int32_t opacity;
        QRgb expected;
    };
    const Case cases[] = {
        {"copy ignores an alpha byte of 0", 0x00204080u, ImageBlend::Copy, 100, qRgb(0x20, 0x40, 0x80)},
        {"alpha 255 covers", 0xFF204080u, ImageBlend::AlphaChannel, 100, qRgb(0x20, 0x40, 0x80)},
        {"alpha 0 leaves what is below", 0x00204080u, ImageBlend::AlphaChannel, 100, kWhite},
        {"opacity 0 draws nothing", 0x00204080u, ImageBlend::Copy, 0, kWhite},
        {"opacity 50 averages", 0x00000000u, ImageBlend::Copy, 50, qRgb(0x80, 0x80, 0x80)},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        const Image picture(4, 4, c.pixel);
        Draw([&](DrawContext& dc) {
            dc.DrawImage(picture, {10, 10, 14, 14}, picture.Bounds(), c.blend, c.opacity);
        });
        // Blending may round either way, so each channel may be off by one. For opacity 50, black
        // over white gives 127.5, and both 127 and 128 pass against 0x80.
        const QRgb got = At(12, 12);
        EXPECT_LE(std::abs(qRed(got) - qRed(c.expected)), 1) << c.name;
        EXPECT_LE(std::abs(qGreen(got) - qGreen(c.expected)), 1) << c.name;
        EXPECT_LE(std::abs(qBlue(got) - qBlue(c.expected)), 1) << c.name;
        // The target's right edge is exclusive, so column 14 is the first one that must stay
        // white.
        EXPECT_EQ(At(14, 12), kWhite) << c.name;
    }
}

TEST_F(QtDrawingMore, ImagePartIsStretchedIntoTheTarget) {
    Image picture(4, 2, 0);
    picture.SetPixel(2, 0, PixelRgb(255, 0, 0));
    picture.SetPixel(3, 0, PixelRgb(255, 0, 0));
    picture.SetPixel(2, 1, PixelRgb(255, 0, 0));
    picture.SetPixel(3, 1, PixelRgb(255, 0, 0));
    Draw([&](DrawContext& dc) {
        // The red right half, doubled.
        dc.DrawImage(picture, {20, 20, 24, 24}, {2, 0, 4, 2}, ImageBlend::Copy, 100);
        // A source reaching past the picture draws only the part inside.
        dc.DrawImage(picture, {40, 20, 44, 22}, {2, 0, 6, 2}, ImageBlend::Copy, 100);
    });
    // Two by two source pixels become four by four, 16 in all. The black left half would count as
    // ink too, so the colour of the far corner is checked as well.
    EXPECT_EQ(Inked({20, 20, 24, 24}), 16);
    EXPECT_EQ(At(23, 23), qRgb(255, 0, 0));
    EXPECT_EQ(Inked({0, 0, 120, 19}), 0);
    // The source is 4 wide and so is the target, so the scale is 1. Only source columns 2 and 3
    // exist, which gives 2 by 2 painted pixels; the missing part must not squeeze or stretch the
    // rest.
    EXPECT_EQ(Inked({40, 20, 44, 22}), 4);
    EXPECT_EQ(At(41, 21), qRgb(255, 0, 0));
}

TEST_F(QtDrawingMore, WrappedPictureSharesItsPixels) {
    Image picture(10, 10, 0);
    {
        // The wrapper draws straight into the memory of `picture`, so `picture` must outlive it.
        // The block ends the painting before the pixels are read.
        QImage wrapped = WrapImage(picture);
        QPainter painter(&wrapped);
        QtDrawContext dc(painter);
        dc.FillRect({2, 2, 4, 4}, Rgb(255, 0, 0));
    }
    // An opaque fill also writes the alpha byte, so the pixel that began as 0 is now 0xFFFF0000.
    EXPECT_EQ(picture.Pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(picture.Pixel(5, 5), 0u);

    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.fill(qRgb(1, 2, 3));
    EXPECT_EQ(ImageFromQImage(opaque).Pixel(0, 0), 0x010203u); // no alpha: the byte is 0
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.fill(qRgba(1, 2, 3, 0x40));
    EXPECT_EQ(ImageFromQImage(translucent).Pixel(1, 0), 0x40010203u);
}

TEST_F(QtDrawingMore, TextAtAPointWithOpaqueBackground) {
    Size extent;
    Draw([&](DrawContext& dc) {
        dc.SetFont({"Verdana", 16, 400});
        dc.SetBackgroundMode(BackgroundMode::Opaque);
        dc.SetBackgroundColour(Rgb(255, 255, 0));
        dc.SetTextColour(Rgb(0, 0, 0));
        extent = dc.GetTextExtent("Hi");
        dc.TextOut({30, 20}, "Hi");
    });
    EXPECT_EQ(Inked({0, 0, 30, 80}), 0);
    EXPECT_EQ(Inked({0, 0, 120, 20}), 0);
    EXPECT_GT(Inked({30, 20, 30 + extent.cx, 20 + extent.cy}), 0);
    // The lowest row of the cell at its left edge, below the base line on which both letters
    // stand, so the background colour shows here.
    EXPECT_EQ(At(30, 20 + extent.cy - 1), qRgb(255, 255, 0)); // the cell is filled
}

TEST_F(QtDrawingMore, MetricsAddUpAndHeightsKeepTheirMeaning) {
    Draw([](DrawContext& dc) {
        for (const char* face : {"Verdana", "Courier New", "宋体"}) {
            const std::string name = std::string(face);
            dc.SetFont({name, 20, 400});
            const TextMetrics cell = dc.GetTextMetrics();
            // Positive heights ask for the whole cell, and ascent and descent must add up to it
            // exactly, since callers place text on a base line by subtracting the ascent.
            EXPECT_EQ(cell.ascent + cell.descent, cell.height) << face;
            EXPECT_NEAR(cell.height, 20, 1) << face;
            EXPECT_GT(cell.descent, 0) << face;
            EXPECT_GT(cell.ascent, cell.descent) << face;
            // A character height leaves the internal leading out of the
            // height asked for, so the cell is at least as high.
            dc.SetFont({name, -20, 400});
            EXPECT_GE(dc.GetTextMetrics().height, 20) << face;
        }
        // An average width makes a face wider or narrower.
        dc.SetFont({"Courier New", 15, 300, false, false, false, 10});
        EXPECT_NEAR(dc.GetTextMetrics().averageCharWidth, 10, 1);
        // Ten characters of about 10 pixels each; the tolerance of 10 allows one pixel per
        // character.
        EXPECT_NEAR(dc.GetTextExtent("0123456789").cx, 100, 10);
    });
}

TEST(QtFonts, NamedFacesMapToInstalledFamilies) {
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"宋体", "Noto Serif CJK SC"},   {"SimSun", "Noto Serif CJK SC"},
        {"黑体", "Noto Sans CJK SC"},    {"Courier New", "DejaVu Sans Mono"},
        {"courier", "DejaVu Sans Mono"}, {"Verdana", "DejaVu Sans"},
        {"Arial", "DejaVu Sans"},        {"Some Face", "Some Face"},
    };
    for (const Case& c : cases) {
        const QString family = QtFontFamily(std::string(c.face));
        EXPECT_EQ(family.toStdString(), c.family) << c.face;
        // The font really uses that family (when it is installed).
        if (family != QString::fromUtf8(c.face)) {
            // A name without a mapping comes back unchanged and is skipped here, because Qt would
            // put some substitute in place of a family that isn't installed.
            EXPECT_EQ(QFontInfo(QtFont({std::string(c.face), 12})).family(), family) << c.face;
        }
    }
    // The Chinese faces take the cut of the interface's language, whatever
    // the code page of the project.
    test::UseResourceLibrary();
    {
        // Holds the interface language only until the end of the block. The code page is set to
        // the opposite script in both halves, GBK with Traditional here and Big5 after it, so a
        // choice made by code page would fail.
        test::InterfaceLanguageScope traditional(GlossiaTraditionalChinese);
        SetSystemCodePage(CodePage::Gbk936);
        EXPECT_EQ(QtFontFamily("細明體").toStdString(), "Noto Serif CJK TC");
        EXPECT_EQ(QtFontFamily("宋体").toStdString(), "Noto Serif CJK TC");
    }
    SetSystemCodePage(CodePage::Big5_950);
    EXPECT_EQ(QtFontFamily("宋体").toStdString(), "Noto Serif CJK SC");
    // The code page is a setting of the whole process and outlasts this test, so it is put back to
    // GBK for whatever runs next.
    SetSystemCodePage(CodePage::Gbk936);
}

TEST_F(QtDrawingMore, LowMetricModeCountsTenthsOfMillimetresUpwards) {
    // 96 pixels an inch: 254 units are 96 pixels; y = -254 lies 96 pixels down.
    Rect logical;
    Size extent, pixels;
    Draw([&](DrawContext& dc) {
        dc.SetFont({"Verdana", 16, 400});
        pixels = dc.GetTextExtent("Hello");
        dc.SaveState();
        dc.SetMapMode(MapMode::LowMetric);
        // 127 units are 127 * 96 / 254 = 48 pixels. The bottom is the smaller number because y
        // grows upwards, so pixels 0 to 47 are filled both ways.
        dc.FillRect({0, 0, 127, -127}, Rgb(255, 0, 0)); // half an inch square
        dc.SetFont({"Verdana", 42, 400});               // 42 units: 16 pixels
        extent = dc.GetTextExtent("Hello");
        dc.RestoreState();
        // The restore must bring back the pixel mapping along with the rest of the state, so that
        // this rectangle is the single pixel (100, 0).
        dc.FillRect({100, 0, 101, 1}, Rgb(0, 0, 255)); // back in pixels
    });
    EXPECT_EQ(At(47, 47), qRgb(255, 0, 0));
    EXPECT_EQ(At(48, 48), kWhite);
    EXPECT_EQ(Inked({0, 0, 48, 48}), 48 * 48);
    EXPECT_EQ(At(100, 0), qRgb(0, 0, 255));
    // Extents come back in the units asked.
    EXPECT_NEAR(extent.cx, pixels.cx * 254 / 96, 6);
    // One pixel is about 2.6 units, so a tolerance of 3 is roughly one pixel of rounding.
    EXPECT_NEAR(extent.cy, 42, 3);
}

TEST(QtDrawingPrinter, LowMetricFollowsTheDevicesResolution) {
    // A page surface of 600 dots an inch, as a printer has: 254 units are
    // 600 dots, a pen of 3 units 7 dots, a font of 42 units about 99 dots.
    QImage page(800, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    // 600 dots an inch divided by 0.0254 metres an inch is about 23622.
    page.setDotsPerMeterX(23622);
    page.setDotsPerMeterY(23622);
    Size dpi, extent;
    TextMetrics metrics;
    {
        QPainter painter(&page);
        QtDrawContext dc(painter);
        dpi = dc.GetLogicalDpi();
        dc.SetMapMode(MapMode::LowMetric);
        dc.FillRect({0, 0, 254, -254}, Rgb(255, 0, 0));
        dc.SetPen({PenStyle::Solid, 3, Rgb(0, 0, 255)});
        dc.DrawLine({0, -300}, {254, -300});
        dc.SetFont({"Verdana", 42, 400});
        metrics = dc.GetTextMetrics();
        extent = dc.GetTextExtent("Page");
    }
    EXPECT_EQ(dpi, (Size{600, 600}));
    EXPECT_EQ(page.pixel(599, 599), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(600, 600), qRgb(255, 255, 255));
    int pen = 0;
    // The line at -300 units lies at 300 * 600 / 254, about row 709. Counting blue pixels down one
    // column across rows 690 to 729 gives the pen's thickness in dots.
    for (int y = 690; y < 730; ++y)
        pen += page.pixel(100, y) == qRgb(0, 0, 255);
    EXPECT_NEAR(pen, 7, 1);
    // Metrics come back in tenths of a millimetre.
    EXPECT_NEAR(metrics.height, 42, 2);
    EXPECT_GT(extent.cx, 42);
    // An extent left in dots would be about 2.4 times as large, so the upper bound tells units
    // from dots.
    EXPECT_LT(extent.cx, 42 * 4);
}

TEST_F(QtDrawingMore, LowMetricTextStaysUpright) {
    Draw([](DrawContext& dc) {
        dc.SetMapMode(MapMode::LowMetric);
        dc.SetFont({"Verdana", 53, 700}); // 20 pixels
        dc.SetTextColour(Rgb(0, 0, 0));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        // 26 units are about 10 pixels, so the cell covers roughly rows 10 to 29 and the counts
        // below split it at row 20. With y upwards a mirrored glyph would have its bar in the
        // lower half.
        dc.DrawText("T", {26, -26, 200, -100}, TextFormat::SingleLine | TextFormat::NoPrefix);
    });
    // The bar of a "T" lies at the top of its cell: more ink in the top half.
    const int top = Inked({10, 10, 40, 20});
    const int bottom = Inked({10, 20, 40, 30});
    EXPECT_GT(top, bottom);
    EXPECT_EQ(Inked({0, 0, 120, 9}), 0);
}

TEST_F(QtDrawingMore, EndEllipsisDrawsTheTextAsEllipsisTextCutsIt) {
    const std::string texts[] = {"ABCDEFGHIJKLMNOP", "梯形图指令表", "ABC"};
    std::vector<std::string> cut;
    Draw([&](DrawContext& dc) {
        dc.SetFont({"Verdana", 12, 400});
        int32_t top = 0;
        for (const std::string& text : texts) {
            // Measures with the font now in the context, so `SetFont` has to come first. Each text
            // then takes two bands of 13 rows, the upper cut by the context and the lower cut
            // beforehand. Three texts need 78 of the 80 rows.
            cut.push_back(EllipsisText(dc, text, 50));
            dc.DrawText(text, {0, top, 50, top + 13}, TextFormat::SingleLine | TextFormat::EndEllipsis);
            dc.DrawText(cut.back(), {0, top + 13, 50, top + 26}, TextFormat::SingleLine);
            top += 26;
        }
    });
    EXPECT_EQ(cut[0].substr(cut[0].size() - 3), "...");
    EXPECT_LT(cut[0].size(), 16u);
    // Whole characters, then the dots.
    EXPECT_EQ(cut[1].substr(cut[1].size() - 3), "...");
    // These characters take three bytes each in UTF-8, so a remainder would mean that one was cut
    // in the middle.
    EXPECT_EQ((cut[1].size() - 3) % 3, 0u);
    EXPECT_EQ(cut[2], "ABC") << "a text that fits is not touched";
    for (int row = 0; row < 3; ++row)
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(At(x, row * 26 + y), At(x, row * 26 + 13 + y)) << row << ": " << x << "," << y;
    EXPECT_GT(Inked({0, 0, 50, 13}), 0);
    EXPECT_EQ(Inked({50, 0, 120, 80}), 0);
}

} // namespace
} // namespace qv
