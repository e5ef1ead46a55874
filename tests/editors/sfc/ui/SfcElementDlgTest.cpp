// The element dialog offscreen: its picture in the three languages, the
// fields of each kind, and OK applying through its owner while it is open.
#include "editors/sfc/ui/CSFCElementDlg.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class SfcElementDlgTest : public ::testing::Test {
protected:
    void SetUp() override { UseResourceLibrary(); }
    ScriptedUiServices ui;
};

TEST_F(SfcElementDlgTest, ShowsInEveryLanguage) {
    for (const auto& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        SfcElementDialogSetup setup;
        setup.offered = 1;
        setup.kind = 1;
        setup.number = "10";
        CSFCElementDlg dialog(setup);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.KindList().count(), 4);
        SaveScreenshot(dialog, QString("sfc_element_dialog_%1").arg(language.name));
        ExpectTextsFitWithoutOverlap(dialog);
    }
}

TEST_F(SfcElementDlgTest, FieldsFollowTheKindAndOkAppliesThroughTheOwner) {
    SfcElementDialogSetup setup;
    setup.offered = 2;
    setup.kind = 2;
    setup.number = "3";
    CSFCElementDlg dialog(setup);
    int32_t applied = 0;
    bool accept = false;
    dialog.onApply = [&](const CSFCElementDlg& entry) {
        ++applied;
        EXPECT_EQ(entry.Kind(), 2);
        EXPECT_EQ(entry.NumberText(), "3");
        return accept;
    };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.KindList().count(), 6);
    EXPECT_TRUE(dialog.NumberField().isEnabled());
    EXPECT_FALSE(dialog.NameField().isEnabled());
    // A refusal keeps the dialog open; an accepted entry closes it.
    dialog.accept();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(dialog.isVisible());
    accept = true;
    dialog.accept();
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(dialog.isVisible());
    // The vertical line uses neither field.
    dialog.KindList().setCurrentIndex(5);
    EXPECT_FALSE(dialog.NumberField().isEnabled());
    EXPECT_FALSE(dialog.NameField().isEnabled());
}

TEST_F(SfcElementDlgTest, NumberOutsideZeroTo4096StaysInTheDialog) {
    SfcElementDialogSetup setup;
    setup.offered = 1;
    setup.kind = 1;
    CSFCElementDlg dialog(setup);
    int32_t applied = 0;
    dialog.onApply = [&](const CSFCElementDlg&) { return ++applied, true; };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.NumberField().setText("4097");
    dialog.accept();
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
} // namespace qv::test
