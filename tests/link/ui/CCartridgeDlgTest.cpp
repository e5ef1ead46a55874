// Dialog 288, the cartridge number: the edit follows the radios, the number
// is kept to 1-255 while it is sent, and the caller reads the choice.
#include "link/ui/CCartridgeDlg.h"
#include "document/ModelTestSupport.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ShowActive;
using test::TypeText;

class CCartridgeDlgTest : public ::testing::Test {
protected:
    // Runs before each test body, so the resources are in place before a dialog is built.
    void SetUp() override { test::UseResourceLibrary(); }

    static QLineEdit* Edit(CCartridgeDlg& d) { return FindControl<QLineEdit>(d, CCartridgeDlg::kIdNumber); }
    static QRadioButton* Radio(CCartridgeDlg& d, int id) { return FindControl<QRadioButton>(d, id); }
    // A click on the radio's indicator (the button may be wider than its
    // text, and only the indicator and text take clicks).
    static void Click(CCartridgeDlg& d, int id) {
        // The point is 6 pixels from the left edge and halfway down, which is inside the
        // indicator: for a radio 20 pixels high it is (6, 10).
        QRadioButton* radio = Radio(d, id);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    // Replaces the text by key events, as a user would, so the edit's own input rules apply. The
    // Delete clears the selected old text first, so an empty new text leaves the edit empty.
    static void Retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }

    // Records the messages a dialog shows. As a fixture member it starts empty for each test and
    // outlives the dialogs, which are locals of the test bodies.
    test::ScriptedUiServices ui;
};

TEST_F(CCartridgeDlgTest, TheEditFollowsTheRadios) {
    CCartridgeDlg dialog;
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("288"));
    ASSERT_NE(Edit(dialog), nullptr);
    // The dialog opens without a number: the edit is locked but already shows 1.
    EXPECT_FALSE(Edit(dialog)->isEnabled());
    EXPECT_EQ(Edit(dialog)->text(), QStringLiteral("1"));
    EXPECT_TRUE(Radio(dialog, CCartridgeDlg::kIdNoNumber)->isChecked());

    Click(dialog, CCartridgeDlg::kIdWithNumber);
    EXPECT_TRUE(Edit(dialog)->isEnabled());
    Retype(Edit(dialog), QStringLiteral("3"));
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_288_cartridge")).isEmpty());
    // Going to the other radio and back must only lock and unlock the edit; the 3 typed before is
    // still the number read at the end.
    Click(dialog, CCartridgeDlg::kIdNoNumber);
    EXPECT_FALSE(Edit(dialog)->isEnabled());
    Click(dialog, CCartridgeDlg::kIdWithNumber);
    // Return in the edit accepts the dialog just as OK does.
    QTest::keyClick(Edit(dialog), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Choice is 1 with a number and 0 without one, as the next test shows.
    EXPECT_EQ(dialog.Choice(), 1);
    EXPECT_EQ(dialog.Number(), 3);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CCartridgeDlgTest, ANumberOutsideOneTo255KeepsTheDialogOpen) {
    // The first value below the range, the first above it, and no digits at all.
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("256"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        CCartridgeDlg dialog;
        ASSERT_TRUE(ShowActive(dialog));
        Click(dialog, CCartridgeDlg::kIdWithNumber);
        Retype(Edit(dialog), text);
        // The recorder is shared by the three rounds, so it is emptied before each press of OK to
        // count that press alone.
        ui.shown.clear();
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.shown.size(), 1u);
        // After the refusal the focus is back in the edit, ready for a new number.
        EXPECT_EQ(QApplication::focusWidget(), Edit(dialog));
        // The number is not sent without radio 1044: OK closes.
        Click(dialog, CCartridgeDlg::kIdNoNumber);
        // The bad text is still in the edit, now locked, and this OK must pass without a message.
        ui.shown.clear();
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Choice(), 0);
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST_F(CCartridgeDlgTest, EscapeCancels) {
    CCartridgeDlg dialog;
    ASSERT_TRUE(ShowActive(dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace qv
