// The QPainter drawing context on an image: pens, saved states, text colour,
// alignment, clipping, line breaks, code-page text and font cell heights.
#include "platform/qt/QtDrawContext.h"
#include "platform/CodePage.h"
#include "platform/qt/KeptTextLayouts.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

QRgb Opaque(int r, int g, int b) {
    return qRgb(r, g, b);
}

// Paints on a white image through a fresh context.
class QtDrawing : public ::testing::Test {
protected:
    QtDrawing() : image(120, 80, QImage::Format_RGB32) { image.fill(Qt::white); }

    template <typename Paint> void Draw(Paint paint) {
        QPainter painter(&image);
        QtDrawContext dc(painter);
        paint(dc);
    }
    // The same through a context that keeps its text layouts.
    template <typename Paint> void DrawKept(Paint paint) {
        KeptTextLayouts kept;
        QPainter painter(&image);
        QtDrawContext dc(painter, &kept);
        paint(dc);
    }
    // Pixels that are not white inside a rectangle (right and bottom exclusive).
    int Inked(const Rect& r) const {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x)
                n += image.pixel(x, y) != Opaque(255, 255, 255);
        return n;
    }
    int WithColour(QRgb colour) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }

    QImage image;
};

TEST_F(QtDrawing, LinesUseThePenAndRestoreBringsItBack) {
    Draw([](DrawContext& dc) {
        dc.SetPen({PenStyle::Solid, 1, Rgb(255, 0, 0)});
        dc.SaveState();
        dc.SetPen({PenStyle::Solid, 1, Rgb(0, 255, 0)});
        dc.DrawLine({5, 10}, {50, 10});
        dc.RestoreState();
        dc.DrawLine({5, 20}, {50, 20});
    });
    EXPECT_EQ(image.pixel(20, 10), Opaque(0, 255, 0));
    EXPECT_EQ(image.pixel(20, 20), Opaque(255, 0, 0));
    EXPECT_EQ(Inked({0, 11, 120, 20}), 0); // one pixel wide
}

// The context puts a pen on the painter only when it differs from the one
// there: lines after text, a saved state or a new pen or brush must still get
// their own.
TEST_F(QtDrawing, OutlinesAfterTextsAndStatesKeepTheirPenAndBrush) {
    for (const bool kept : {false, true}) {
        image.fill(Qt::white);
        auto paint = [](DrawContext& dc) {
            dc.SetFont({"Courier New", 14, 400});
            dc.SetPen({PenStyle::Solid, 1, Rgb(255, 0, 0)});
            dc.DrawLine({5, 5}, {100, 5});
            dc.SetTextColour(Rgb(0, 0, 255));
            dc.SetBackgroundColour(Rgb(0, 255, 0));
            dc.SetBackgroundMode(BackgroundMode::Opaque);
            dc.TextOut({5, 50}, "W");
            dc.DrawText("W", {40, 50, 80, 70},
                        TextFormat::SingleLine | TextFormat::NoClip | TextFormat::NoPrefix);
            dc.DrawLine({5, 10}, {100, 10}); // red again after the blue texts
            dc.SetBrush(Brush{false, Rgb(0, 0, 255)});
            dc.DrawRectangle({5, 15, 25, 25}); // red outline, blue inside
            dc.SetBrush(Brush{true});
            dc.SaveState();
            dc.SetPen({PenStyle::Solid, 1, Rgb(0, 255, 0)});
            dc.DrawLine({5, 30}, {100, 30});
            dc.RestoreState();
            dc.DrawLine({5, 35}, {100, 35});
        };
        if (kept)
            DrawKept(paint);
        else
            Draw(paint);
        SCOPED_TRACE(kept ? "kept texts" : "texts laid out each time");
        EXPECT_GT(WithColour(Opaque(0, 0, 255)), 0);
        EXPECT_EQ(image.pixel(50, 5), Opaque(255, 0, 0));
        EXPECT_EQ(image.pixel(50, 10), Opaque(255, 0, 0));
        EXPECT_EQ(image.pixel(5, 20), Opaque(255, 0, 0));
        EXPECT_EQ(image.pixel(15, 20), Opaque(0, 0, 255));
        EXPECT_EQ(image.pixel(50, 30), Opaque(0, 255, 0));
        EXPECT_EQ(image.pixel(50, 35), Opaque(255, 0, 0));
    }
}

// An opaque text fills its own background only: the gaps of a dashed line
// drawn after it stay unpainted.
TEST_F(QtDrawing, AnOpaqueTextLeavesTheGapsOfLaterDashedLinesEmpty) {
    DrawKept([](DrawContext& dc) {
        dc.SetFont({"Courier New", 14, 400});
        dc.SetBackgroundColour(Rgb(0, 255, 0));
        dc.SetBackgroundMode(BackgroundMode::Opaque);
        dc.TextOut({5, 50}, "W");
        dc.SetPen({PenStyle::Dash, 1, Rgb(255, 0, 0)});
        dc.DrawLine({5, 10}, {115, 10});
    });
    EXPECT_GT(WithColour(Opaque(0, 255, 0)), 0); // the text's own background
    EXPECT_EQ(Inked({0, 0, 120, 40}), WithColour(Opaque(255, 0, 0)));
    EXPECT_LT(WithColour(Opaque(255, 0, 0)), 100);
}

// A restored state gives back its clip, whichever clip the states between set.
TEST_F(QtDrawing, RestoredStatesGiveBackTheirClip) {
    Draw([](DrawContext& dc) {
        dc.SetPen({PenStyle::Solid, 1, Rgb(0, 0, 0)});
        dc.IntersectClip({0, 0, 60, 80});
        dc.SaveState();
        dc.IntersectClip({0, 0, 20, 80});
        dc.SaveState();
        dc.ResetClip();
        dc.DrawLine({0, 5}, {120, 5}); // not clipped
        dc.RestoreState();
        dc.DrawLine({0, 10}, {120, 10}); // clipped at 20
        dc.RestoreState();
        dc.DrawLine({0, 15}, {120, 15}); // clipped at 60
        dc.SaveState();
        dc.RestoreState();
        dc.DrawLine({0, 20}, {120, 20}); // still clipped at 60
    });
    EXPECT_EQ(Inked({0, 5, 120, 6}), 120);
    EXPECT_EQ(Inked({0, 10, 120, 11}), 20);
    EXPECT_EQ(Inked({0, 15, 120, 16}), 60);
    EXPECT_EQ(Inked({0, 20, 120, 21}), 60);
}

TEST_F(QtDrawing, EllipseStaysInsideItsRectangle) {
    Draw([](DrawContext& dc) {
        dc.SetPen({PenStyle::Solid, 1, Rgb(0, 0, 0)});
        dc.DrawEllipse({10, 10, 17, 17});
    });
    EXPECT_GT(Inked({10, 10, 17, 17}), 0);
    EXPECT_EQ(Inked({0, 0, 120, 80}), Inked({10, 10, 17, 17}));
}

TEST_F(QtDrawing, TextColourAlignmentAndClipping) {
    Draw([](DrawContext& dc) {
        dc.SetFont({"Times New Roman", 16, 900});
        dc.SetTextColour(Rgb(255, 0, 0));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.DrawText("WW", {0, 0, 120, 20}, TextFormat::Right | TextFormat::VCenter | TextFormat::SingleLine);
        // Clipped to a rectangle narrower than the text.
        dc.DrawText("WWWWWW", {0, 40, 20, 60}, TextFormat::SingleLine);
    });
    EXPECT_GT(WithColour(Opaque(255, 0, 0)), 0);
    EXPECT_EQ(Inked({0, 0, 60, 20}), 0); // right-aligned: nothing on the left half
    EXPECT_GT(Inked({60, 0, 120, 20}), 0);
    EXPECT_GT(Inked({0, 40, 20, 60}), 0);
    EXPECT_EQ(Inked({20, 40, 120, 60}), 0);
}

TEST_F(QtDrawing, NoClipDrawsPastTheRectangle) {
    Draw([](DrawContext& dc) {
        dc.SetFont({"Times New Roman", 16, 400});
        dc.DrawText("WWWWWW", {0, 40, 20, 60}, TextFormat::SingleLine | TextFormat::NoClip);
    });
    EXPECT_GT(Inked({20, 40, 120, 60}), 0);
}

TEST_F(QtDrawing, CrLfBreaksLinesOfMultiLineText) {
    int32_t lineHeight = 0;
    Draw([&](DrawContext& dc) {
        dc.SetFont({"Courier New", 14, 400});
        lineHeight = dc.GetTextExtent("x").cy;
        dc.DrawText("\r\nW", {0, 0, 120, 80}, TextFormat::Left | TextFormat::NoPrefix);
    });
    EXPECT_EQ(Inked({0, 0, 120, lineHeight}), 0);
    EXPECT_GT(Inked({0, lineHeight, 120, 2 * lineHeight}), 0);
}

TEST_F(QtDrawing, FontHeightIsTheCellHeight) {
    Draw([](DrawContext& dc) {
        for (int32_t height : {12, 14, 16}) {
            dc.SetFont({"Times New Roman", height, 400});
            EXPECT_NEAR(dc.GetTextExtent("Ag").cy, height, 1) << height;
        }
    });
}

TEST_F(QtDrawing, ChineseTextIsDrawnAsItsCharacters) {
    const std::string start = "启动";
    const std::string text = "中文";
    Size chinese, other, bytes, marks;
    Draw([&](DrawContext& dc) {
        // A fixed-pitch face: four single-byte characters take four cells.
        dc.SetFont({"Courier New", 14, 400});
        chinese = dc.GetTextExtent(start);
        other = dc.GetTextExtent(text);
        bytes = dc.GetTextExtent("abcd");
        marks = dc.GetTextExtent("??");
        dc.DrawText(start, {0, 0, 120, 20}, TextFormat::SingleLine);
    });
    // Two full-width characters: not six bytes read one by one, nor two
    // replacement marks.
    EXPECT_EQ(chinese.cx, other.cx);
    EXPECT_NE(chinese.cx, bytes.cx);
    EXPECT_GT(chinese.cx, marks.cx);
    EXPECT_GT(Inked({0, 0, 120, 20}), 0);
}

} // namespace
} // namespace qv
