// The status panes are wide enough for their indicator texts in every
// interface language (English texts are longer than the Chinese ones the
// pane widths were made for).
#include "app/ui/CMainFrame.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include <QLabel>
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

} // namespace
} // namespace qv::test
