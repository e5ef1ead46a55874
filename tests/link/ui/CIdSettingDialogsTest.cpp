// The two identification dialogs of the station-number command: the range
// of the one value, the fourth value disabled for families 3 and 4, what OK
// keeps for the next program write and when it warns.
#include "link/ui/CIdSetting4Dlg.h"
#include "link/ui/CIdSettingDlg.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Compared as a whole string against what was shown, so any change in the dialog's wording, down
// to the exclamation mark, fails the tests that expect it.
const std::string kChangesAfterWrite = "程序写入后ID将改变!";

// Each test gets a fresh fixture, so the identifications start at their defaults. Within a test
// they carry over from one dialog to the next, and loops have to reset them by hand.
class CIdSettingDialogs : public ::testing::Test {
protected:
    void SetUp() override { UseResourceLibrary(); }
    static QLineEdit* Edit(QWidget& dialog, int id) { return FindControl<QLineEdit>(dialog, id); }
    // Replaces the field's text through key events, as a user would. Without the select and
    // Delete, "256" would be added to the "12" already there.
    static void Retype(QWidget& dialog, int id, const QString& text) {
        QLineEdit* edit = Edit(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    static void ClickOk(QWidget& dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    }

    // Messages pile up here, so a test clears the list before the step whose messages it compares.
    ScriptedUiServices ui;
    StationIdentifications ids;
};

TEST_F(CIdSettingDialogs, OneValueOpensWithTheStationAndRefusesValuesAbove255) {
    CIdSettingDlg dialog(ids, true, 3, 12);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("162"));
    EXPECT_EQ(Edit(dialog, CIdSettingDlg::kIdValue)->text(), QStringLiteral("12"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("dialog_162_id_setting")).isEmpty());

    // One past the byte, and a number past any integer: each refused naming
    // the byte's range.
    for (const QString& typed : {QStringLiteral("256"), QStringLiteral("99999999999")}) {
        ui.shown.clear();
        Retype(dialog, CIdSettingDlg::kIdValue, typed);
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(0, 255)}) << typed.toStdString();
        // The click went to OK, yet the cursor has to be back in the refused field, ready for
        // another try.
        EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, CIdSettingDlg::kIdValue));
        // Still the starting 0: a refused number must not reach the pending station.
        EXPECT_EQ(ids.pendingStation, 0);
    }

    // The current station: kept, no warning.
    ui.shown.clear();
    Retype(dialog, CIdSettingDlg::kIdValue, QStringLiteral("12"));
    // Return in the field has to take the same path as a click on OK, here in the dialog that has
    // just refused twice.
    QTest::keyClick(Edit(dialog, CIdSettingDlg::kIdValue), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Value(), 12);
    EXPECT_EQ(ids.pendingStation, 12);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CIdSettingDialogs, OneValueWarnsOnlyWhereTheValueIsKept) {
    struct Case {
        bool connected;
        int32_t family;
        bool warns;
    };
    // The first element names the type for the whole list; the bare braces after it could not be
    // deduced alone.
    for (const Case c : {Case{true, 4, true}, {true, 0, false}, {false, 5, false}}) {
        ui.shown.clear();
        // Drops the 9 kept by the first case, which would otherwise fail the 0 expected by the
        // next two.
        ids = {};
        // The station is 1 and the typed value 9, so a missing warning comes from the connection
        // or the family, not from an unchanged value.
        CIdSettingDlg dialog(ids, c.connected, c.family, 1);
        ASSERT_TRUE(ShowActive(dialog));
        Retype(dialog, CIdSettingDlg::kIdValue, QStringLiteral("9"));
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.family;
        EXPECT_EQ(dialog.Value(), 9);
        // Keeping and warning go together, so one flag decides both: 9 and a message, or 0 and
        // silence.
        EXPECT_EQ(ids.pendingStation, c.warns ? 9 : 0) << c.family;
        EXPECT_EQ(ui.shown, c.warns ? std::vector<std::string>{kChangesAfterWrite}
                                    : std::vector<std::string>{})
            << c.family;
    }
}

TEST_F(CIdSettingDialogs, FourValuesStartFromTheKeptValuesAndTheFourthFollowsTheFamily) {
    // Both arrays hold the same numbers, so the untouched OK further down is no change against
    // either of them.
    ids.pendingPorts = {1, 2, 3, 4};
    ids.controller = {1, 2, 3, 4};
    for (int32_t family : {3, 4, 5}) {
        CIdSetting4Dlg dialog(ids, true, family);
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_EQ(dialog.objectName(), QStringLiteral("30756"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Edit(dialog, CIdSetting4Dlg::kIdValues[size_t(i)])->text(), QString::number(i + 1));
        EXPECT_EQ(Edit(dialog, 1025)->isEnabled(), family == 5) << family;
        if (family == 5) {
            EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("dialog_30756_id_setting4")).isEmpty());
        }
    }

    CIdSetting4Dlg dialog(ids, true, 5);
    ASSERT_TRUE(ShowActive(dialog));
    // Nothing was retyped, so OK has to close without a warning.
    ClickOk(dialog);
    EXPECT_TRUE(ui.shown.empty());
    CIdSetting4Dlg changed(ids, true, 5);
    ASSERT_TRUE(ShowActive(changed));
    Retype(changed, 1024, QStringLiteral("30"));
    ClickOk(changed);
    EXPECT_EQ(changed.result(), QDialog::Accepted);
    // Field 1024 is the third value: only index 2 moves from 3 to 30.
    EXPECT_EQ(ids.pendingPorts, (std::array<int32_t, 4>{1, 2, 30, 4}));
    EXPECT_EQ(ui.shown, std::vector<std::string>{kChangesAfterWrite});

    // Not connected: closes with OK, keeps nothing.
    ui.shown.clear();
    CIdSetting4Dlg offline(ids, false, 5);
    ASSERT_TRUE(ShowActive(offline));
    Retype(offline, 1022, QStringLiteral("99"));
    ClickOk(offline);
    EXPECT_EQ(offline.result(), QDialog::Accepted);
    // The typed 99 is dropped and the first value stays 1.
    EXPECT_EQ(ids.pendingPorts[0], 1);
    EXPECT_TRUE(ui.shown.empty());
}

// Each of the four values is one byte of the controller: 256 is refused
// and the dialog stays open, as the one-value dialog does.
TEST_F(CIdSettingDialogs, FourValuesRefuseValuesAbove255) {
    ids.pendingPorts = {1, 2, 3, 4};
    for (int id : CIdSetting4Dlg::kIdValues) {
        // Also clears the warning left when the previous round accepted 255.
        ui.shown.clear();
        CIdSetting4Dlg dialog(ids, true, 5);
        ASSERT_TRUE(ShowActive(dialog));
        Retype(dialog, id, QStringLiteral("256"));
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible()) << id;
        EXPECT_EQ(ui.shown.size(), 1u) << id;
        EXPECT_EQ(ids.pendingPorts, (std::array<int32_t, 4>{1, 2, 3, 4}));
        // The highest value allowed, typed into the same dialog, shows that a refusal doesn't
        // block a later OK.
        Retype(dialog, id, QStringLiteral("255"));
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << id;
        // Takes the accepted 255 out again, as the next round expects the original four after its
        // refusal.
        ids.pendingPorts = {1, 2, 3, 4};
    }
}

} // namespace
} // namespace qv::test
