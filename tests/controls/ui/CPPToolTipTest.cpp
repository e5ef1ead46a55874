// The rich tooltip offscreen: a help tip shown for its owner, where it goes
// and what shape it has, its link under the mouse and under a click, keys
// that hide it, fading by translucency, and a screenshot of it over a
// backdrop.
#include "controls/ui/CPPToolTip.h"
#include "controls/markup/ImageHandles.h"
#include "support/ManualClock.h"
#include "support/ui/Screenshot.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The owner passes every event it gets on to the tooltip, as the dialog that
// owns it does.
class Owner : public QWidget {
public:
    CPPToolTip* tip = nullptr;

protected:
    bool event(QEvent* e) override {
        if (tip) tip->RelayEvent(e);
        return QWidget::event(e);
    }
};

// What the tooltip leaves on a grey desktop.
class Backdrop : public QWidget {
public:
    Backdrop(CPPToolTip& tip, QPoint offset) : m_tip(tip), m_offset(offset) {
        resize(tip.width() + 2 * offset.x(), tip.height() + 2 * offset.y());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xC8, 0xD4, 0xE0));
        painter.fillRect(QRect(0, height() / 2, width(), height() / 2), QColor(0xF4, 0xF4, 0xF4));
        m_tip.render(&painter, m_offset, QRegion(), QWidget::DrawChildren);
    }

private:
    CPPToolTip& m_tip;
    QPoint m_offset;
};

// Takes the addresses the desktop would open, for as long as it lives.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString& scheme) : m_scheme(scheme) {
        QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    std::vector<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.push_back(url); }

private:
    QString m_scheme;
};

// A 32 x 32 icon: a blue disc on a transparent ground.
Image DiscIcon() {
    Image icon(32, 32, 0);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            const int32_t dx = x - 16;
            const int32_t dy = y - 16;
            if (dx * dx + dy * dy < 14 * 14) icon.SetPixel(x, y, 0xFF0060C0u | uint32_t(0x20 + 4 * x) << 16);
        }
    return icon;
}

class RichToolTip : public ::testing::Test {
protected:
    RichToolTip() {
        // Away from where the tips go: the mouse moves to the window under it.
        owner.setGeometry(20, 20, 200, 150);
        owner.setMouseTracking(true); // it relays every move
        owner.show();
        owner.tip = &tip;
        tip.Create(&owner, true);
        // As the instruction entry dialog sets it up.
        tip.SetSize(ToolTipSize::MarginX, 4);
        tip.SetSize(ToolTipSize::MarginY, 4);
        icon = RegisterImageHandle(DiscIcon());
    }
    ~RichToolTip() override {
        tip.DestroyTooltip();
        ReleaseImageHandle(icon);
    }
    QPoint LinkCentre() const {
        const Rect r = tip.Renderer().LinkAreas().at(0).rect;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    QRgb TipPixel() {
        // A point of the body's top margin, away from text, border and shadow.
        const QImage image = tip.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const Rect body = tip.Placement().body;
        return image.pixel((body.left + body.right) / 2, body.top + 2);
    }

    test::ManualClock timers; // made first: the tooltip's timers come from it
    Owner owner;
    CPPToolTip tip;
    uint32_t icon = 0;
};

TEST_F(RichToolTip, AHelpTipPointsItsAnchorAtThePoint) {
    tip.ShowHelpTooltip(QPoint(300, 300), "<b>MOV</b> 传送数据<br>S D", icon);
    ASSERT_TRUE(tip.isVisible());
    const ToolTipPlacement& p = tip.Placement();
    EXPECT_EQ(p.direction, 16); // above the point
    EXPECT_EQ(tip.pos() + QPoint(p.anchor.x, p.anchor.y), QPoint(300, 300));
    // The window is the tip and its shadow, shaped by the two.
    EXPECT_EQ(tip.size(), QSize(p.full.Width() + 6, p.full.Height() + 6));
    EXPECT_FALSE(tip.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(tip.mask().contains(QPoint(p.body.left + 20, p.body.top + 20)));
    Backdrop backdrop(tip, QPoint(16, 16));
    EXPECT_FALSE(test::SaveScreenshot(backdrop, "rich_tooltip_help").isEmpty());
}

TEST_F(RichToolTip, NearTheTopOfTheScreenTheTipGoesBelowClearOfTheCursor) {
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    tip.ShowHelpTooltip(screen.topLeft() + QPoint(200, 5), "help");
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.Placement().direction, 0);
    EXPECT_EQ(tip.pos().y(), screen.top() + 5 + 60);
}

TEST_F(RichToolTip, AKeyOrAClickForTheOwnerHidesTheTip) {
    tip.ShowHelpTooltip(QPoint(300, 300), "help");
    QTest::mouseMove(&owner, QPoint(10, 10));
    EXPECT_TRUE(tip.isVisible());
    QTest::keyClick(&owner, Qt::Key_Down);
    EXPECT_FALSE(tip.isVisible());
    tip.ShowHelpTooltip(QPoint(300, 300), "help");
    QTest::mouseClick(&owner, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(RichToolTip, ALinkShowsTheHandAndAClickOpensItsAddress) {
    UrlCatcher catcher("https");
    tip.ShowHelpTooltip(QPoint(300, 300), "see <a href=https://example.com/help>the manual</a>");
    ASSERT_EQ(tip.Renderer().LinkAreas().size(), 1u);
    QTest::mouseMove(&tip, LinkCentre());
    EXPECT_EQ(tip.cursor().shape(), Qt::PointingHandCursor);
    const Rect body = tip.Placement().body;
    QTest::mouseMove(&tip, QPoint(body.left + 12, body.top + 12)); // on the text before the link
    EXPECT_EQ(tip.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&tip, Qt::LeftButton, {}, LinkCentre());
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0], QUrl("https://example.com/help"));
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(RichToolTip, FadingOutBlendsTheTipWithWhatIsBehindIt) {
    tip.SetDelayTime(5, 100);
    tip.ShowHelpTooltip(QPoint(300, 300), "fading");
    EXPECT_EQ(qAlpha(TipPixel()), 255);
    tip.HideTooltip();
    timers.Advance(200); // 40 % transparent
    EXPECT_NEAR(qAlpha(TipPixel()), 153, 2);
    EXPECT_TRUE(tip.isVisible());
    timers.Advance(300);
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(RichToolTip, DebugModeDescribesTheWindowUnderTheMouse) {
    owner.setWindowTitle("<Owner> with a title that is far too long");
    tip.SetDebugMode(true);
    QTest::mouseMove(&owner, QPoint(30, 40));
    EXPECT_FALSE(tip.isVisible());
    timers.Advance(500); // the initial delay
    ASSERT_TRUE(tip.isVisible());
    const std::string& text = tip.Controller().DisplayedTip().text;
    EXPECT_NE(text.find(">?Owner> with a title  ...<"), std::string::npos) << text;
    EXPECT_NE(text.find(">X</td><td width=130 bgcolor=window>50<"), std::string::npos) << text;
    Backdrop backdrop(tip, QPoint(16, 16));
    EXPECT_FALSE(test::SaveScreenshot(backdrop, "rich_tooltip_debug").isEmpty());
    timers.Advance(5000); // hidden automatically
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(RichToolTip, ATipIsNeverLargerThanTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    tip.ShowHelpTooltip(QPoint(300, 300), "<font size=100000px>huge</font>");
    ASSERT_TRUE(tip.isVisible());
    EXPECT_LE(tip.Placement().content.Width(), screen.width());
    EXPECT_LE(tip.Placement().content.Height(), screen.height());
}

TEST_F(RichToolTip, SizesOutsideTheTableAreIgnored) {
    tip.SetSize(9, 100);
    tip.SetSize(-1, 100);
    tip.ShowHelpTooltip(QPoint(300, 300), "help");
    EXPECT_EQ(tip.Placement().content.left, 4);
}

} // namespace
} // namespace qv

#include "CPPToolTipTest.moc"
