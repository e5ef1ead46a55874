// Texts drawn from a view's kept layouts leave exactly the pixels that laying
// each text out again leaves, measure the same, and follow a changed text.
#include "platform/qt/KeptTextLayouts.h"
#include "platform/qt/CMemDC.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

// One text drawn by one of the context's text calls.
struct DrawnText {
    // TextOut draws from a point. The other three go through DrawText with a box and differ only
    // in flags and box width.
    enum class Call { TextOut, SingleLine, Centred, Ellipsis };
    Call call;
    std::string text;
};

struct TextFont {
    Font font;
    Colour colour;
    // Decides whether the fixed background colour set in PaintTexts shows behind the text.
    BackgroundMode mode;
};

// Draws every text in every font one below the other, scrolled as a view
// scrolls, over a page with a coloured band, and measures each text.
QImage PaintTexts(const std::vector<DrawnText>& texts, const std::vector<TextFont>& fonts,
                  KeptTextLayouts* kept, std::vector<Size>* extents = nullptr) {
    // Each text in each font gets a row of 20 pixels: 11 texts in 4 fonts make 44 rows and a
    // height of 890.
    QImage image(420, 20 * int(texts.size() * fonts.size()) + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CMemDC memDc(painter, image.rect(), QPoint(3, 40), kept);
    DrawContext& dc = memDc.Dc();
    // The band lies under the rows at y 60 to 120, which hold the second to fifth texts of the
    // first font.
    dc.FillRect({0, 60, 420, 140}, Rgb(200, 230, 255));
    // Starts at the vertical offset given to memDc, so the first row falls at the top of the
    // image.
    int32_t y = 40;
    for (const TextFont& f : fonts)
        for (const DrawnText& t : texts) {
            dc.SetFont(f.font);
            dc.SetTextColour(f.colour);
            dc.SetBackgroundColour(Rgb(255, 255, 180));
            dc.SetBackgroundMode(f.mode);
            const Rect box{7, y, 200, y + 18};
            using Call = DrawnText::Call;
            switch (t.call) {
            case Call::TextOut:
                dc.TextOut({7, y}, t.text);
                break;
            case Call::SingleLine:
                dc.DrawText(t.text, box, TextFormat::NoClip | TextFormat::SingleLine | TextFormat::NoPrefix);
                break;
            case Call::Centred:
                dc.DrawText(t.text, box, TextFormat::Center | TextFormat::SingleLine | TextFormat::NoPrefix);
                break;
            case Call::Ellipsis:
                // Only 53 pixels wide, against 193 for the other boxes, so that a long label has
                // to be shortened.
                dc.DrawText(t.text, {7, y, 60, y + 18},
                            TextFormat::NoClip | TextFormat::SingleLine | TextFormat::NoPrefix |
                                TextFormat::EndEllipsis);
                break;
            }
            // Measured while the text's own font is still set. The order is fonts outside, texts
            // inside, so the extents of two runs compare index by index.
            if (extents) extents->push_back(dc.GetTextExtent(t.text));
            y += 20;
        }
    return image;
}

// Paints without kept layouts for reference, then with an empty store, then with the store that
// paint filled. Whole images are compared, so one differing pixel fails.
TEST(KeptTextLayouts, KeptTextsPaintAndMeasureAsTextsLaidOutEachTime) {
    using Call = DrawnText::Call;
    const std::vector<DrawnText> texts = {
        {Call::TextOut, "S10"},
        {Call::TextOut, "?1234"},
        {Call::SingleLine, "T125"},
        {Call::SingleLine, "温度控制器 start"},
        {Call::TextOut, "传送带启动位置"},
        {Call::TextOut, "a\tb\rc\nd"},
        {Call::TextOut, ""},
        {Call::TextOut, "\u00A9 MOV \u4E2D"},
        {Call::Centred, "centred 17"},
        {Call::Ellipsis, "a label far too long for its box"},
        {Call::SingleLine, "&&x &y"},
    };
    Font wide{"Courier New", 18, 400};
    wide.width = 6;
    Font underlined{"Verdana", 14, 700};
    underlined.underline = true;
    // All fonts share one store, so a layout found by its text alone, without regard for the font,
    // would paint the wrong shapes.
    const std::vector<TextFont> fonts = {
        {Font{"Times New Roman", 15, 400}, Rgb(0, 0, 0), BackgroundMode::Opaque},
        {wide, Rgb(0, 0, 255), BackgroundMode::Transparent},
        {Font{"Verdana", -13, 700, true}, Rgb(160, 0, 0), BackgroundMode::Opaque},
        {underlined, Rgb(0, 0, 0), BackgroundMode::Transparent},
    };

    std::vector<Size> laidOutExtents;
    const QImage laidOut = PaintTexts(texts, fonts, nullptr, &laidOutExtents);
    KeptTextLayouts kept;
    std::vector<Size> firstExtents;
    EXPECT_EQ(PaintTexts(texts, fonts, &kept, &firstExtents), laidOut) << "the paint that lays the texts out";
    // Without this the comparisons would also pass if nothing were ever kept.
    EXPECT_GT(kept.Count(), 0u);
    std::vector<Size> keptExtents;
    EXPECT_EQ(PaintTexts(texts, fonts, &kept, &keptExtents), laidOut) << "a repaint from the kept texts";
    EXPECT_EQ(firstExtents, laidOutExtents);
    EXPECT_EQ(keptExtents, laidOutExtents);

    // Another text in the same place and font is laid out anew.
    std::vector<DrawnText> edited = texts;
    // Same length, call and place as before, with one digit changed. The store still holds the
    // layouts of the old texts.
    edited[0].text = "S11";
    edited[2].text = "T126";
    const QImage editedLaidOut = PaintTexts(edited, fonts, nullptr);
    // The edit has to be visible, or the next check could not tell a stale layout from a new one.
    ASSERT_NE(editedLaidOut, laidOut);
    EXPECT_EQ(PaintTexts(edited, fonts, &kept), editedLaidOut);
}

// Find returns a reference to the stored entry and adds one if there is none. A new entry has an
// advance of -1, so the 1 written here marks those already kept.
TEST(KeptTextLayouts, PastTheLimitTheTextsAreLaidOutAgain) {
    KeptTextLayouts kept;
    for (size_t i = 0; i < KeptTextLayouts::kMaxTexts; ++i)
        kept.Find("font", std::to_string(i)).advance = 1;
    EXPECT_EQ(kept.Count(), KeptTextLayouts::kMaxTexts);
    EXPECT_EQ(kept.Find("font", "7").advance, 1) << "a kept text is found again";
    // One new text past the limit drops all the others instead of a single old one, which leaves a
    // count of 1.
    EXPECT_EQ(kept.Find("other font", "new").advance, -1);
    EXPECT_EQ(kept.Count(), 1u);
    // Checked after the count, because this Find adds an entry itself.
    EXPECT_EQ(kept.Find("font", "7").advance, -1);
}

} // namespace
} // namespace qv::test
