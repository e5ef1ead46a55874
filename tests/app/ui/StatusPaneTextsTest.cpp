// The status panes are wide enough for their indicator texts in every
// interface language (English texts are longer than the Chinese ones the
// pane widths were made for).
#include "app/StatusPaneWidths.h"
#include "app/ui/CMainFrame.h"
#include "core/services/ResourceStrings.h"
#include "link/ConnectSettings.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(StatusPaneTexts, EveryIndicatorFitsItsPaneInEveryLanguage) {
    UseResourceLibrary();
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        ScriptedUiServices ui;
        TempDir dir;
        CMainFrame window(dir.Path());
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 9; ++i) {
            const auto* pane = window.findChild<QLabel*>(QStringLiteral("pane%1").arg(i));
            ASSERT_NE(pane, nullptr) << i;
            EXPECT_FALSE(pane->text().isEmpty()) << i;
            EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance(pane->text()))
                << "pane " << i << " cuts \"" << pane->text().toStdString() << "\"";
        }
    }
}

// Once connected, pane 4 names the controller's model after a label of its
// own (not the text it shows without a controller), and widens for it.
TEST(StatusPaneTexts, TheConnectedModelFitsPaneFourInEveryLanguage) {
    UseResourceLibrary();
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        ScriptedUiServices ui;
        TempDir dir;
        CMainFrame window(dir.Path());
        window.resize(1280, 760); // the program maximised on a 1280x800 screen
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const std::string label = ResourceString(kMsgConnectedModelLabel);
        EXPECT_FALSE(label.empty());
        EXPECT_NE(label, ResourceString(kMsgNoControllerModel));
        window.SetStatusPaneText(4, label + "KVX03-20MT-DE");
        const auto* pane = window.findChild<QLabel*>(QStringLiteral("pane4"));
        ASSERT_NE(pane, nullptr);
        EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance(pane->text()))
            << "pane 4 cuts \"" << pane->text().toStdString() << "\"";
        // Back to the shorter text, the pane keeps at least its share.
        window.SetStatusPaneText(4, ResourceString(kMsgNoControllerModel));
        EXPECT_GE(pane->width(), StatusPaneWidths(window.width())[4]);
        window.SetStatusPaneText(4, label + "KVX03-20MT-DE");
        QApplication::processEvents(); // the bar lays its panes out again
        // The panes stand side by side within the bar, none over another.
        QRect previous;
        for (int i = 0; i < 9; ++i) {
            const QRect shown = window.findChild<QLabel*>(QStringLiteral("pane%1").arg(i))->geometry();
            EXPECT_TRUE(window.statusBar()->rect().contains(shown)) << "pane " << i;
            if (i > 0) {
                EXPECT_LE(previous.right(), shown.left()) << "pane " << i;
            }
            previous = shown;
        }
        SaveScreenshot(*window.statusBar(),
                       QStringLiteral("status_bar_connected_%1").arg(QLatin1String(language.name)));
    }
}

} // namespace
} // namespace qv::test
