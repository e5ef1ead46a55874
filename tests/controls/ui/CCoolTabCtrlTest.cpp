/*
 * Drives a tabbed page container through its public calls and through clicks on its tab strip, and
 * checks which page shows, where tabs and pages lie and how a page slides in. Make() adds the
 * pages but leaves them hidden, and Refresh() then activates the first one, so a test calls the
 * two in that order before it clicks. Clicks can also be put to an owner, for which a fake frame
 * stands in here. Sliding runs on timer ticks, so those tests wait for a state instead of reading
 * it at once.
 */
#include "controls/ui/CCoolTabCtrl.h"
#include "controls/MainFrameTabClick.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtText.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/RectCentre.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::Centre;

// QRect takes a width and a height here because its right() is the last pixel inside, while a Rect
// ends one past it. {4, 4, 216, 275} becomes 212 x 271 at (4, 4), with right() at 215.
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A container with pages the way the main frame makes it.
class CoolTabs : public ::testing::Test {
protected:
    // A second call in one test replaces the container and deletes the old one with its pages,
    // which are its children. Page pointers from before are then invalid. Refresh() is left to the
    // caller so that the state before it can be tested.
    void Make(unsigned style, std::vector<std::string> titles, QSize size = QSize(220, 300)) {
        m_tabs = std::make_unique<CCoolTabCtrl>(style, nullptr, 125);
        m_tabs->resize(size);
        for (const std::string& title : titles) {
            auto* page = new QLabel("page " + ToQString(title), m_tabs.get());
            page->setAutoFillBackground(true);
            page->setStyleSheet("background: white");
            m_tabs->AddPage(page, title, m_icon);
        }
        m_tabs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tabs.get()));
    }
    QWidget* Page(int i) const { return m_tabs->GetPageWindow(i); }
    // The tabs are clicked through the container, at a point taken from TabRect() in the
    // container's own coordinates. The rectangle is read at each click, so it fits the current
    // size and titles.
    void ClickTab(int i) { QTest::mouseClick(m_tabs.get(), Qt::LeftButton, {}, Centre(m_tabs->TabRect(i))); }

    std::unique_ptr<CCoolTabCtrl> m_tabs;
    QIcon m_icon;
};

TEST_F(CoolTabs, StyleWithoutBitsPutsTheTabsAlongTheTop) {
    Make(0, {"A", "B"});
    m_tabs->Refresh();
    EXPECT_EQ(m_tabs->Style(), unsigned(CoolTabStyle::Top));
    EXPECT_EQ(m_tabs->TabRect(0).top, 0);
    EXPECT_EQ(m_tabs->objectName(), "125");
}

TEST_F(CoolTabs, PagesStayHiddenUntilRefreshShowsTheFirst) {
    Make(CoolTabStyle::Bottom, {"A", "B"});
    EXPECT_FALSE(Page(0)->isVisible());
    EXPECT_FALSE(Page(1)->isVisible());
    EXPECT_EQ(m_tabs->ActivePage(), -1);
    m_tabs->Refresh();
    EXPECT_EQ(m_tabs->ActivePage(), 0);
    EXPECT_TRUE(Page(0)->isVisible());
    EXPECT_FALSE(Page(1)->isVisible());
    // Every page fills the page area, 2 pixels inside its frame.
    const Rect page = m_tabs->GetPageRect();
    // Page 1 is hidden at this point but already has its place, so activating it needs no new
    // layout.
    EXPECT_EQ(Page(1)->geometry(), ToQRect({page.left + 2, page.top + 2, page.right - 2, page.bottom - 2}));
}

TEST_F(CoolTabs, ActivatingTheActiveOrAMissingPageChangesNothing) {
    Make(CoolTabStyle::Bottom, {"A", "B"});
    m_tabs->Refresh();
    // With two pages, 0 is the active one, 2 is just past the last, and -1 and 99 lie outside on
    // either side.
    for (int index : {0, 2, -1, 99}) {
        m_tabs->SetActivePage(index);
        EXPECT_EQ(m_tabs->ActivePage(), 0) << index;
        EXPECT_TRUE(Page(0)->isVisible()) << index;
        EXPECT_FALSE(Page(1)->isVisible()) << index;
    }
}

TEST_F(CoolTabs, ClickingATabShowsItsPage) {
    Make(CoolTabStyle::Bottom, {"A", "B", "C"});
    m_tabs->Refresh();
    ClickTab(2);
    EXPECT_EQ(m_tabs->ActivePage(), 2);
    EXPECT_TRUE(Page(2)->isVisible());
    EXPECT_FALSE(Page(0)->isVisible());
    // The pixel between two tabs belongs to neither.
    const QPoint gap(m_tabs->TabRect(0).right, Centre(m_tabs->TabRect(0)).y());
    QTest::mouseClick(m_tabs.get(), Qt::LeftButton, {}, gap);
    EXPECT_EQ(m_tabs->ActivePage(), 2);
    ClickTab(0);
    EXPECT_EQ(m_tabs->ActivePage(), 0);
}

// A page activated from code (the frame's return to its first page when a
// project closes) repaints the tab strip, not only the page area.
TEST_F(CoolTabs, APageActivatedFromCodeRepaintsTheTabs) {
    Make(CoolTabStyle::Top, {"A", "B"});
    m_tabs->Refresh();
    ClickTab(1);
    QRegion painted;
    // Collects the regions of the paint events the container gets. Returning false lets the events
    // go on, so the painting itself is not disturbed.
    struct PaintWatch : QObject {
        explicit PaintWatch(QRegion& region) : region(region) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
        QRegion& region;
    } watch(painted);
    // Handles the repaint the click above asked for before the watch starts, so that it is not
    // taken for the one SetActivePage() causes.
    QApplication::processEvents();
    m_tabs->installEventFilter(&watch);
    m_tabs->SetActivePage(0);
    // Tab 1 loses the active look, so its rectangle must be painted again. For a rectangle,
    // QRegion::contains() is true as soon as the two overlap.
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.contains(ToQRect(m_tabs->TabRect(1))); }, 10000));
    m_tabs->removeEventFilter(&watch);
}

// Plays both parts of the main frame: the container asks it about a click, and it hands the
// question to the real MainFrameTabClick() with itself as the frame whose state is read and
// changed. The tests thus cover that function and the container together.
class FakeFrame : public MainFrameTabs, public CoolTabOwner {
public:
    bool HasProject() const override { return project; }
    int ViewKind() const override { return viewKind; }
    int CurrentProgramType() const override { return 1; }
    int ShownProgramType() const override { return shownType; }
    void SetShownProgramType(int type) override { shownType = type; }
    // Updates the kind as the frame would, so the next click sees it, and also keeps the order of
    // the calls for the test to compare.
    void ShowEditor(int kind) override {
        viewKind = kind;
        editors.push_back(kind);
    }
    bool OnTabClick(int index) override { return MainFrameTabClick(index, *this); }

    bool project = false;
    int viewKind = -1;
    int shownType = -1;
    std::vector<int> editors;
};

TEST_F(CoolTabs, TheMainFramesCatalogueTabNeedsAProject) {
    Make(CoolTabStyle::Bottom, {"工程", "Catalogue"});
    FakeFrame frame;
    m_tabs->SetOwner(&frame);
    m_tabs->Refresh();
    ClickTab(1);
    EXPECT_EQ(m_tabs->ActivePage(), 0) << "without a project the first page stays";
    EXPECT_TRUE(Page(0)->isVisible());

    frame.project = true;
    // Kind 1 is on show before the click. Going to the catalogue asks for editor 4 and going back
    // asks for editor 1, which gives {4} and then {4, 1}.
    frame.viewKind = 1;
    ClickTab(1);
    EXPECT_EQ(m_tabs->ActivePage(), 1);
    EXPECT_EQ(frame.editors, (std::vector<int>{4}));
    ClickTab(0);
    EXPECT_EQ(m_tabs->ActivePage(), 0);
    EXPECT_EQ(frame.editors, (std::vector<int>{4, 1}));
}

// The main frame's two tabs, the project's and the device catalogue's, are as
// large as every other text of the interface, in each language.
TEST_F(CoolTabs, TabTitlesUseTheInterfaceFontOfTheLanguage) {
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        // Must come before the titles are read and the container is made, so that both use the
        // language under test.
        test::InterfaceLanguageScope scope(language.language);
        const std::vector<std::string> titles = {ResourceString(61684), ResourceString(62964)};
        Make(CoolTabStyle::Bottom, titles);
        m_tabs->Refresh();
        const QFontMetrics interfaceFont(QApplication::font());
        for (size_t i = 0; i < titles.size(); ++i) {
            // The width is worked out from the application's font. A strip drawn in a font of
            // another size would miss it by more than the 2 pixels allowed.
            const int32_t wanted =
                CoolTabNaturalWidth(interfaceFont.horizontalAdvance(ToQString(titles[i])), false);
            EXPECT_NEAR(m_tabs->TabRect(int(i)).Width(), wanted, 2) << titles[i];
        }
        test::SaveScreenshot(*m_tabs, QStringLiteral("cool_tabs_main_frame_") + language.name);
    }
}

TEST_F(CoolTabs, TabsTooWideForTheStripShareIt) {
    // Natural widths well beyond a third of the strip each, but one.
    Make(CoolTabStyle::Bottom, {"A very long title indeed", "B", "Another title that is long"},
         QSize(200, 200));
    m_tabs->Refresh();
    // The strip leaves 6 pixels free at each end: 200 - 12 = 188, and a third of it is 62. The two
    // long titles are cut to 62, the short one stays below that, and the last tab must end by 194.
    const int32_t stripWidth = 200 - 12;
    const Rect a = m_tabs->TabRect(0), b = m_tabs->TabRect(1), c = m_tabs->TabRect(2);
    EXPECT_EQ(a.Width(), stripWidth / 3);
    EXPECT_LT(b.Width(), stripWidth / 3) << "a narrow tab keeps its width";
    EXPECT_EQ(c.Width(), stripWidth / 3);
    EXPECT_EQ(b.left, a.right + 1);
    EXPECT_LE(c.right, 200 - 6);
    qv::test::SaveScreenshot(*m_tabs, "cool_tabs_narrowed");
}

TEST_F(CoolTabs, PagesFollowTheContainersSize) {
    Make(CoolTabStyle::Top, {"A", "B"});
    m_tabs->Refresh();
    m_tabs->resize(300, 180);
    const Rect page = m_tabs->GetPageRect();
    // With the tabs at the top, the page area ends 2 pixels above the lower edge: 180 - 2 = 178.
    EXPECT_EQ(page.bottom, 178);
    EXPECT_EQ(Page(0)->geometry(), ToQRect({page.left + 2, page.top + 2, page.right - 2, page.bottom - 2}));
    EXPECT_EQ(Page(1)->geometry(), Page(0)->geometry());
}

TEST_F(CoolTabs, APageSlidesInFromTheLeft) {
    Make(CoolTabStyle::Bottom | CoolTabStyle::SlideIn, {"A", "B"});
    m_tabs->Refresh();
    // The place of a page in the 220 x 300 container with tabs at the bottom, already inside the
    // page frame.
    const QRect final = ToQRect({4, 4, 216, 275});
    // Page 0 slides in too; let it settle.
    ASSERT_TRUE(test::WaitFor([&] { return Page(0)->isVisible() && Page(0)->geometry() == final; }));
    ClickTab(1);
    EXPECT_FALSE(Page(0)->isVisible());
    EXPECT_FALSE(Page(1)->isVisible()) << "shown by the first tick";
    ASSERT_TRUE(test::WaitFor([&] { return Page(1)->isVisible(); }));
    EXPECT_LT(Page(1)->x(), final.x()) << "it starts left of its place";
    std::vector<int> lefts;
    EXPECT_TRUE(test::WaitFor([&] {
        // Notes a position only when it differs from the last one. Polling may miss some steps, so
        // the test asks for at least three positions and not for an exact number.
        if (lefts.empty() || lefts.back() != Page(1)->x()) lefts.push_back(Page(1)->x());
        return Page(1)->geometry() == final;
    }));
    EXPECT_GE(lefts.size(), 3u) << "it moves in steps";
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << "it only moves right";
    EXPECT_EQ(Page(1)->width(), final.width());
}

TEST_F(CoolTabs, ActivatingDuringASlideSlidesTheNewPage) {
    Make(CoolTabStyle::Bottom | CoolTabStyle::SlideIn, {"A", "B", "C"});
    m_tabs->Refresh();
    // Waits only until page 0 is visible, not until it has arrived, so the clicks can come while a
    // slide is still running.
    ASSERT_TRUE(test::WaitFor([&] { return Page(0)->isVisible(); }));
    ClickTab(1);
    ASSERT_TRUE(test::WaitFor([&] { return Page(1)->isVisible(); }));
    ClickTab(2);
    EXPECT_FALSE(Page(1)->isVisible());
    EXPECT_TRUE(test::WaitFor([&] { return Page(2)->isVisible(); })) << "the new page comes in";
    // Still left of its place at 4, so the interrupted slide has started over for page 2 instead
    // of putting it straight at the end.
    EXPECT_LT(Page(2)->x(), 4);
    EXPECT_TRUE(test::WaitFor([&] { return Page(2)->geometry() == ToQRect({4, 4, 216, 275}); }));
}

TEST(CoolTabsSliding, TwoContainersSlideAtTheSameTime) {
    std::vector<std::unique_ptr<CCoolTabCtrl>> containers;
    for (int i = 0; i < 2; ++i) {
        auto tabs =
            std::make_unique<CCoolTabCtrl>(CoolTabStyle::Bottom | CoolTabStyle::SlideIn, nullptr, 125 + i);
        tabs->resize(220, 300);
        for (const char* title : {"A", "B"})
            tabs->AddPage(new QLabel(title, tabs.get()), title);
        tabs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tabs.get()));
        // Both slides start within this loop, before either is waited for, so they overlap. Were
        // the progress shared between containers, one page would stop short of its place.
        tabs->Refresh();
        containers.push_back(std::move(tabs));
    }
    const QRect final = ToQRect({4, 4, 216, 275});
    // Each slide runs its eleven ticks of its own.
    for (const auto& tabs : containers) {
        EXPECT_TRUE(test::WaitFor([&] { return tabs->GetPageWindow(0)->isVisible(); }));
        EXPECT_LT(tabs->GetPageWindow(0)->x(), final.x());
    }
    for (const auto& tabs : containers)
        EXPECT_TRUE(test::WaitFor([&] { return tabs->GetPageWindow(0)->geometry() == final; }));
}

TEST_F(CoolTabs, Screenshot) {
    // Has to be set before Make(), which hands the icon to each page it adds.
    m_icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    Make(CoolTabStyle::Bottom, {"工程", "设备库"});
    m_tabs->Refresh();
    qv::test::SaveScreenshot(*m_tabs, "cool_tabs_bottom");
    Make(CoolTabStyle::Top, {"Project", "Devices"});
    m_tabs->Refresh();
    ClickTab(1);
    qv::test::SaveScreenshot(*m_tabs, "cool_tabs_top");
}

} // namespace
} // namespace qv
