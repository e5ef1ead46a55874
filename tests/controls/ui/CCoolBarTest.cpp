/*
 * Puts a docking bar into a real main window, moves it with layout calls and simulated mouse
 * events, and compares the widget's size with the size its state remembers. The fixture starts
 * with one bar, id 123, docked at the left. A test changes something, calls Settle() so that the
 * posted layout work runs, and only then reads sizes or works out the next mouse position. The
 * later tests follow the remembered sizes into a settings file in a temporary folder and back out
 * of it.
 */
#include "controls/ui/CCoolBar.h"
#include "controls/ui/CoolBarCaption.h"
#include "support/FileWriteCounter.h"
#include "support/TempDir.h"
#include "support/ui/RectCentre.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

using test::Centre;

// A main window with its docking bar on the left, as the frame makes it.
class CoolBarWindow : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(640, 480);
        auto* central = new QLabel("view");
        central->setAutoFillBackground(true);
        central->setStyleSheet("background: white");
        m_window.setCentralWidget(central);
        m_bar = AddBar(123, Qt::LeftDockWidgetArea);
        m_window.show();
        // Sizes mean something only once the window is on screen and laid out. A fatal failure
        // here, in SetUp, keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        Settle();
    }
    // The size {200, 260} serves three places: 200 is the expected width at the left, 260 the
    // expected height at the top, and both together the floating size. The id returns as the
    // object name and in the settings section, "Frame-SCBar-123" for 123, so a second bar needs an
    // id of its own.
    CCoolBar* AddBar(int id, Qt::DockWidgetArea area) {
        auto* bar = new CCoolBar("Workspace", &m_window, {200, 260}, id);
        bar->EnableDocking(Qt::AllDockWidgetAreas);
        auto* tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"Project"}));
        bar->SetChild(tree);
        m_window.addDockWidget(area, bar);
        return bar;
    }
    // Lets the window's layout run: its requests are posted events.
    void Settle() {
        test::DeliverPostedEvents();
        QCoreApplication::processEvents();
    }
    // A point of the caption strip, in the caption's coordinates, away from
    // the close button.
    QPoint OnGripper(CCoolBar* bar) const {
        const CoolBarGeometry g = bar->Geometry();
        const QPoint inBar = Centre(g.gripperLines[0]);
        return bar->Caption()->mapFrom(bar, inBar);
    }
    // Geometry() is in the bar's coordinates, but the events go to the caption widget, hence the
    // mapping. Ask again after the bar has moved to another place.
    QPoint OnCloseButton(CCoolBar* bar) const {
        return bar->Caption()->mapFrom(bar, Centre(bar->Geometry().CloseButton()));
    }

    QMainWindow m_window;
    // Belongs to m_window through Qt's parent link and is deleted with it, so the fixture must not
    // delete it.
    CCoolBar* m_bar = nullptr;
};

TEST_F(CoolBarWindow, DockedAtTheLeftItTakesItsRememberedWidth) {
    EXPECT_TRUE(m_bar->IsDockedVertically());
    EXPECT_EQ(m_bar->State().Side(), DockSide::Left);
    EXPECT_EQ(m_bar->width(), 200);
    EXPECT_EQ(m_bar->objectName(), "123");
    // Alone in its row it fills the row, and remembers that length.
    EXPECT_EQ(m_bar->height(), m_window.centralWidget()->height());
    EXPECT_EQ(m_bar->State().VerticalSize().cy, m_bar->height());
    qv::test::SaveScreenshot(m_window, "cool_bar_left");

    m_window.resize(640, 600);
    Settle();
    EXPECT_EQ(m_bar->height(), m_window.centralWidget()->height()) << "after the window grew";
    EXPECT_EQ(m_bar->State().VerticalSize().cy, m_bar->height());
    EXPECT_EQ(m_bar->width(), 200);
}

TEST_F(CoolBarWindow, TheChildFillsTheClientArea) {
    const CoolBarGeometry g = m_bar->Geometry();
    // mapTo() brings the child's corner into the bar's coordinates, the ones Geometry() uses, even
    // if other widgets lie between the two.
    const QRect child(m_bar->Child()->mapTo(m_bar, QPoint(0, 0)), m_bar->Child()->size());
    EXPECT_EQ(child, QRect(g.client.left, g.client.top, g.client.Width(), g.client.Height()));
}

TEST_F(CoolBarWindow, DoubleClickOnTheGripperFloatsAndDocksAgain) {
    // A docked width of 150 differs from the floating width of 200, so the checks below can tell
    // which of the two remembered sizes was applied.
    m_window.resizeDocks({m_bar}, {150}, Qt::Horizontal);
    Settle();
    ASSERT_EQ(m_bar->width(), 150);

    QTest::mouseDClick(m_bar->Caption(), Qt::LeftButton, {}, OnGripper(m_bar));
    Settle();
    EXPECT_TRUE(m_bar->isFloating());
    EXPECT_TRUE(m_bar->IsFloating());
    EXPECT_EQ(m_bar->size(), QSize(200, 260)) << "the floating size";
    qv::test::SaveScreenshot(*m_bar, "cool_bar_floating");

    QTest::mouseDClick(m_bar->Caption(), Qt::LeftButton, {}, OnGripper(m_bar));
    Settle();
    EXPECT_FALSE(m_bar->isFloating());
    EXPECT_EQ(m_bar->State().Side(), DockSide::Left);
    EXPECT_EQ(m_bar->width(), 150) << "the docked width it had";
}

// Left and right share one remembered width, top and bottom one remembered height. The 170 set at
// the left comes back at the right, and the 90 set at the top comes back at the bottom, although
// the bar was in another place in between.
TEST_F(CoolBarWindow, EachPlaceKeepsItsOwnSize) {
    m_window.resizeDocks({m_bar}, {170}, Qt::Horizontal);
    Settle();
    m_window.addDockWidget(Qt::TopDockWidgetArea, m_bar);
    Settle();
    EXPECT_TRUE(m_bar->IsDockedHorizontally());
    EXPECT_EQ(m_bar->height(), 260) << "the size across the window starts as created";
    EXPECT_TRUE(m_bar->features() & QDockWidget::DockWidgetVerticalTitleBar)
        << "the caption runs down the left";
    m_window.resizeDocks({m_bar}, {90}, Qt::Vertical);
    Settle();
    EXPECT_EQ(m_bar->height(), 90);
    qv::test::SaveScreenshot(m_window, "cool_bar_top");

    m_window.addDockWidget(Qt::RightDockWidgetArea, m_bar);
    Settle();
    EXPECT_EQ(m_bar->width(), 170);
    EXPECT_FALSE(m_bar->features() & QDockWidget::DockWidgetVerticalTitleBar);
    m_window.addDockWidget(Qt::BottomDockWidgetArea, m_bar);
    Settle();
    EXPECT_EQ(m_bar->height(), 90);
}

TEST_F(CoolBarWindow, TheCloseButtonHidesTheBarOnlyWhenReleasedOverIt) {
    CoolBarCaption* caption = m_bar->Caption();
    const QPoint button = OnCloseButton(m_bar);
    const QPoint away = OnGripper(m_bar);

    // The pushed look follows the pointer while the button is held: on over the close button, off
    // as soon as the pointer leaves it. Only the place of the release decides whether the bar is
    // hidden.
    QTest::mousePress(caption, Qt::LeftButton, {}, button);
    EXPECT_TRUE(caption->Look().pushed);
    QTest::mouseMove(caption, away);
    EXPECT_FALSE(caption->Look().pushed);
    QTest::mouseRelease(caption, Qt::LeftButton, {}, away);
    EXPECT_TRUE(m_bar->isVisible()) << "released outside";
    EXPECT_FALSE(m_bar->isFloating()) << "a press on the button drags nothing";

    QTest::mousePress(caption, Qt::LeftButton, {}, button);
    qv::test::SaveScreenshot(*m_bar, "cool_bar_close_pushed");
    QTest::mouseRelease(caption, Qt::LeftButton, {}, button);
    EXPECT_FALSE(m_bar->isVisible());

    // The bar comes back docked, so the close button has hidden it without taking it out of its
    // place.
    m_bar->show();
    Settle();
    EXPECT_TRUE(m_bar->isVisible());
    EXPECT_FALSE(m_bar->isFloating());
}

TEST_F(CoolBarWindow, ClosingTheWindowDoesNotCloseTheBar) {
    // Floating makes the bar a window of its own, which can get a close request apart from the
    // main window. QWidget::close() returns false when the widget refuses the close event.
    m_bar->setFloating(true);
    Settle();
    EXPECT_FALSE(m_bar->close());
    EXPECT_TRUE(m_bar->isVisible());
}

TEST_F(CoolBarWindow, DraggingTheEdgeTowardsTheViewIsRemembered) {
    // The separator between the bar and the view.
    const int extent =
        m_window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_window);
    // QRect::right() is the last pixel inside the bar, so one more is the first pixel of the
    // separator, and half its extent leads to its middle. For a bar from x 0 to 199 and an extent
    // of 6 that is 203. A press beside the separator would drag nothing.
    const QPoint edge(m_bar->geometry().right() + 1 + extent / 2, m_bar->geometry().center().y());
    QTest::mousePress(&m_window, Qt::LeftButton, {}, edge);
    QTest::mouseMove(&m_window, edge + QPoint(60, 0));
    Settle();
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, edge + QPoint(60, 0));
    Settle();
    EXPECT_EQ(m_bar->width(), 260);
    EXPECT_EQ(m_bar->State().VerticalSize().cx, 260);

    // Never narrower than its minimum.
    const QPoint edge2(m_bar->geometry().right() + 1 + extent / 2, m_bar->geometry().center().y());
    QTest::mousePress(&m_window, Qt::LeftButton, {}, edge2);
    // Asks for a width of almost nothing. The check is only a lower bound of 33, since the child
    // may keep the bar wider than the bar's own minimum.
    QTest::mouseMove(&m_window, QPoint(1, edge2.y()));
    Settle();
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, QPoint(1, edge2.y()));
    Settle();
    EXPECT_GE(m_bar->width(), 33);
    EXPECT_GE(m_bar->State().VerticalSize().cx, 33);

    test::TempDir dir;
    Settings settings(dir.File("qorven.ini"));
    ASSERT_TRUE(m_bar->SaveState(settings, "Frame"));
    // A second Settings object on the same path shows what reached the file, not what the first
    // one holds. The default 0 cannot pass for a width of at least 33, so a missing entry fails
    // too.
    EXPECT_EQ(Settings(settings.Path()).GetInt("Frame-SCBar-123", "sizeVertCX", 0), m_bar->width());
}

TEST_F(CoolBarWindow, TheEdgeBetweenTwoBarsMovesLengthFromOneToTheOther) {
    CCoolBar* second = AddBar(124, Qt::LeftDockWidgetArea);
    Settle();
    ASSERT_EQ(second->x(), m_bar->x()) << "one below the other";
    // The separator is not counted in the sum. It therefore stays the same while the drag takes 40
    // pixels from the second bar and gives them to the first.
    const int total = m_bar->height() + second->height();
    const int extent =
        m_window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_window);
    const QPoint edge(m_bar->geometry().center().x(), m_bar->geometry().bottom() + 1 + extent / 2);
    const int firstBefore = m_bar->height();
    QTest::mousePress(&m_window, Qt::LeftButton, {}, edge);
    QTest::mouseMove(&m_window, edge + QPoint(0, 40));
    Settle();
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, edge + QPoint(0, 40));
    Settle();
    EXPECT_EQ(m_bar->height(), firstBefore + 40);
    EXPECT_EQ(m_bar->height() + second->height(), total);
    EXPECT_EQ(m_bar->State().VerticalSize().cy, m_bar->height());
    EXPECT_EQ(second->State().VerticalSize().cy, second->height());

    // As far as it goes: the other bar keeps its minimum length.
    const QPoint edge2(m_bar->geometry().center().x(), m_bar->geometry().bottom() + 1 + extent / 2);
    QTest::mousePress(&m_window, Qt::LeftButton, {}, edge2);
    QTest::mouseMove(&m_window, QPoint(edge2.x(), m_window.height() - 1));
    Settle();
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, QPoint(edge2.x(), m_window.height() - 1));
    Settle();
    EXPECT_GE(second->height(), 32);
    EXPECT_GE(second->State().VerticalSize().cy, 32);
    qv::test::SaveScreenshot(m_window, "cool_bar_two_in_a_row");
}

// Changed sizes reach the settings file as soon as they have changed, so a
// program that ends without closing keeps them: one write for each change,
// none while the edge is still being dragged, none without a change.
TEST_F(CoolBarWindow, ChangedSizesAreSavedWhenTheDragEnds) {
    test::TempDir dir;
    Settings settings(dir.File("qorven.ini"));
    m_bar->LoadState(settings, "Frame");
    Settle();
    test::FileWriteCounter writes(settings.Path());
    ASSERT_TRUE(writes.Watching());
    // The layout gave the bar its length in the window: a change too.
    ASSERT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    // This call follows without a change in between, so the two together may cause one write at
    // most. Take() then starts the count afresh for the drag.
    ASSERT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    EXPECT_LE(writes.Take(), 1);

    const int extent =
        m_window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_window);
    const QPoint edge(m_bar->geometry().right() + 1 + extent / 2, m_bar->geometry().center().y());
    // Events sent to the QWindow take Qt's window system path, which also updates the
    // application's record of held mouse buttons. The widget overloads used in the other tests
    // deliver straight to the widget and leave that record alone.
    QWindow* window = m_window.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, edge);
    QTest::mouseMove(window, edge + QPoint(60, 0));
    Settle();
    ASSERT_EQ(m_bar->State().VerticalSize().cx, 260);
    // The state already holds 260 here, yet the call reports success without writing, because the
    // button is still down. The first call after the release writes, and the second finds nothing
    // new.
    EXPECT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    EXPECT_EQ(writes.Take(), 0) << "written while the edge was still moving";
    QTest::mouseRelease(window, Qt::LeftButton, {}, edge + QPoint(60, 0));
    Settle();
    EXPECT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    EXPECT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    EXPECT_EQ(writes.Take(), 1);
    EXPECT_EQ(Settings(settings.Path()).GetInt("Frame-SCBar-123", "sizeVertCX", 0), 260);

    // A write that fails is tried again at the next change, not before.
    std::filesystem::permissions(settings.Path(), std::filesystem::perms::owner_read);
    m_window.resizeDocks({m_bar}, {230}, Qt::Horizontal);
    Settle();
    ASSERT_EQ(m_bar->State().VerticalSize().cx, 230);
    EXPECT_FALSE(m_bar->SaveStateIfChanged(settings, "Frame"));
    std::filesystem::permissions(settings.Path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    EXPECT_EQ(writes.Take(), 0);
    m_window.resizeDocks({m_bar}, {240}, Qt::Horizontal);
    Settle();
    EXPECT_TRUE(m_bar->SaveStateIfChanged(settings, "Frame"));
    EXPECT_EQ(writes.Take(), 1);
    EXPECT_EQ(Settings(settings.Path()).GetInt("Frame-SCBar-123", "sizeVertCX", 0), 240);
}

TEST_F(CoolBarWindow, LoadingTheProfileResizesTheBar) {
    m_bar->SetChild(new QWidget); // a child that can be as narrow as the bar
    test::TempDir dir;
    Settings settings(dir.File("qorven.ini"));
    ASSERT_TRUE(settings.WriteInt("Frame-SCBar-123", "sizeVertCX", 180));
    // A floating width of 10 is too small and is raised to 37 on loading. No floating height is
    // stored, so the 260 from the constructor stays. The state is checked before the bar floats,
    // the window's size after it.
    ASSERT_TRUE(settings.WriteInt("Frame-SCBar-123", "sizeFloatCX", 10));
    m_bar->LoadState(settings, "Frame");
    Settle();
    EXPECT_EQ(m_bar->width(), 180);
    EXPECT_EQ(m_bar->State().FloatingSize(), (Size{37, 260}));
    m_bar->setFloating(true);
    Settle();
    EXPECT_EQ(m_bar->size(), QSize(37, 260));
}

} // namespace
} // namespace qv
