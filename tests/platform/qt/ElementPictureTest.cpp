// Draws every row of the element picture through QPainter in three panels
// (comments hidden, comments shown, monitored with comments shown) and saves
// it as screenshots/elements.png under the build folder, for a person to look at.
#include "ElementPicture.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtDrawContext.h"
#include "support/FakeElementEnvironment.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Measures operand texts in the view's operand font on the picture's painter.
class PictureEnvironment : public FakeElementEnvironment {
public:
    explicit PictureEnvironment(DrawContext& dc) : m_dc(dc) {}
    int32_t OperandTextWidth(std::string_view text) const override { return Measure(text).cx; }
    int32_t OperandTextHeight() const override { return Measure("A").cy; }

private:
    Size Measure(std::string_view text) const {
        SavedDrawState saved(m_dc);
        m_dc.SetFont(ViewStyle().operandFont);
        return m_dc.GetTextExtent(std::string(text));
    }
    DrawContext& m_dc;
};

struct Panel {
    const char* title;
    int32_t comments;
    bool monitored;
};

constexpr Panel kPanels[] = {
    {"Comments hidden", 0, false},
    {"Comments shown", 1, false},
    {"Monitoring (comments shown)", 1, true},
};

constexpr int32_t kWidth = 1500;
constexpr int32_t kCaptionWidth = 90;
constexpr int32_t kGap = 12;

// Draws the panel from the top y; returns the y below it.
int32_t DrawPanel(DrawContext& dc, PictureEnvironment& env, const Panel& panel, int32_t y, Rect& area) {
    env.commentsShown = panel.comments;
    env.live = panel.monitored;
    env.values = panel.monitored ? PictureValues() : std::map<std::string, int32_t>{};

    const int32_t top = y;
    auto caption = [&dc](const std::string& text, const Rect& rect, int32_t height, Colour colour) {
        SavedDrawState saved(dc); // the elements find the view's black text colour
        dc.SetFont({"Times New Roman", height, 700});
        dc.SetTextColour(colour);
        dc.DrawText(text, rect, TextFormat::SingleLine | TextFormat::VCenter);
    };
    caption(panel.title, {10, y, kWidth, y + 24}, 18, Rgb(0, 0, 0));
    y += 30;
    for (const PictureRow& row : PictureRows()) {
        // The caption has a line of its own, so a long one is never cut.
        caption(row.caption, {10, y, kWidth, y + 20}, 14, Rgb(80, 80, 80));
        y += 20;
        int32_t x = kCaptionWidth, rowHeight = 0;
        for (const std::unique_ptr<CElement>& element : row.make()) {
            element->ShowComment(panel.comments);
            element->CalcTextWidth();
            if (x + element->m_width > kWidth) { // wrap a long row
                x = kCaptionWidth;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            element->SetPosition(x, y);
            element->Draw(dc);
            x += element->m_width + kGap;
            rowHeight = std::max(rowHeight, element->m_height);
        }
        y += rowHeight + 2 * kGap;
    }
    dc.SetPen({PenStyle::Solid, 1, Rgb(200, 200, 200)});
    dc.DrawLine({0, y}, {kWidth, y});
    area = {0, top, kWidth, y};
    return y + kGap;
}

int32_t CountPixels(const QImage& image, const Rect& area, QRgb colour) {
    int32_t n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left; x < area.right; ++x)
            n += (line[x] | 0xff000000u) == colour;
    }
    return n;
}

TEST(ElementPicture, DrawsEveryRowInEveryPanel) {
    SetInstructionTipProvider(PictureTip);
    QImage canvas(kWidth, 24000, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    Rect areas[std::size(kPanels)];
    int32_t bottom = 0;
    {
        QPainter painter(&canvas);
        QtDrawContext dc(painter);
        PictureEnvironment env(dc);
        int32_t y = 10;
        for (size_t i = 0; i < std::size(kPanels); ++i)
            y = DrawPanel(dc, env, kPanels[i], y, areas[i]);
        bottom = y;
    }
    SetInstructionTipProvider({});
    ASSERT_LT(bottom, canvas.height());
    const QImage picture = canvas.copy(0, 0, kWidth, bottom);

    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/elements.png");
    ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    EXPECT_EQ(QImage(path).size(), picture.size());

    // Only the monitored panel has ON outlines (green) and OFF states (red
    // text); every panel has the red placeholder operand.
    const QRgb green = qRgb(0, 255, 0);
    EXPECT_EQ(CountPixels(picture, areas[0], green), 0);
    EXPECT_EQ(CountPixels(picture, areas[1], green), 0);
    EXPECT_GT(CountPixels(picture, areas[2], green), 0);
    for (const Rect& area : areas)
        EXPECT_GT(CountPixels(picture, area, qRgb(255, 0, 0)), 0);
    // Comments (teal) only where the band is shown.
    const QRgb teal = qRgb(0, 128, 128);
    EXPECT_EQ(CountPixels(picture, areas[0], teal), 0);
    EXPECT_GT(CountPixels(picture, areas[1], teal), 0);
}

} // namespace
} // namespace qv::test
