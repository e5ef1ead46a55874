// Dialogs 199 and 200 of the controller password commands: how they open,
// the checks of OK in their order with the field each refusal returns to,
// the level chosen, and the note of families 2 to 5.
#include "link/ui/CPasswordOptionDlg.h"
#include "link/ui/CPasswordSetDlg.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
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

// Checks the two controller password dialogs, one that sets a password and one that replaces it,
// by typing into their edits and clicking OK. Refused entries are tried one after another on the
// same dialog, which must stay open and accept a good entry at the end; the result is then read
// from the dialog's getters. Messages are collected by the scripted UI services, and the tests
// clear that list before each attempt so that it can be compared whole.
class PlcPasswordDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // Clears the edit with a key of its own before typing, so that nothing of the previous step
    // remains in front of the new text.
    static void Retype(QWidget& dialog, int id, const char* text) {
        QLineEdit* edit = FindControl<QLineEdit>(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, QString::fromUtf8(text));
    }
    static void ClickOk(QWidget& dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    }

    // Collects the messages the dialogs show, and is made anew for each test.
    test::ScriptedUiServices ui;
};

TEST_F(PlcPasswordDialogsTest, OpenEmptyAtLevelTwo) {
    CPasswordOptionDlg option(false, 0);
    CPasswordSetDlg set(false, 0);
    // The cast to the common base lets both dialogs share one tuple type, which the braced list
    // needs. The ids run in the order of entry, and the first must have the focus on opening.
    for (auto [dialog, ids, name] :
         {std::tuple{static_cast<QtDialog*>(&option), std::vector<int>{1171, 1172}, "199"},
          std::tuple{static_cast<QtDialog*>(&set), std::vector<int>{1168, 1024, 1169}, "200"}}) {
        ASSERT_TRUE(ShowActive(*dialog));
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(*dialog, ids.front())) << name;
        for (int id : ids) {
            QLineEdit* edit = FindControl<QLineEdit>(*dialog, id);
            // An ASSERT, because the following lines use the pointer.
            ASSERT_NE(edit, nullptr) << name << " " << id;
            EXPECT_TRUE(edit->text().isEmpty());
            // Two digits more than fit: only the first eight may remain.
            TypeText(edit, QStringLiteral("0123456789"));
            EXPECT_EQ(edit->text(), QStringLiteral("01234567")) << name << " " << id;
        }
        EXPECT_TRUE(FindControl<QRadioButton>(*dialog, kIdPasswordLevel2)->isChecked()) << name;
        EXPECT_FALSE(
            test::SaveScreenshot(*dialog, QStringLiteral("dialog_%1_plc_password").arg(name)).isEmpty());
    }
}

TEST_F(PlcPasswordDialogsTest, OkRefusesInOrderAndReturnsTheChoice) {
    struct Step {
        const char* texts[3];
        const char* message;
        // Holds the control id itself, as each dialog here has its own list of steps.
        int field;
    };
    const char* kLength = "密码字数必须为8!";
    const char* kHex = "密码必须为16进制!";
    const char* kDiffer = "2次输入密码不一致!";
    {
        CPasswordOptionDlg dialog(false, 0);
        ASSERT_TRUE(ShowActive(dialog));
        // The third text is unused, since this dialog has two edits. The first row differs only in
        // case, so the two entries are compared exactly.
        const Step steps[] = {{{"abcdef01", "ABCDEF01", ""}, kDiffer, 1172},
                              {{"abc", "abc", ""}, kLength, 1171},
                              {{"abcdefgh", "abcdefgh", ""}, kHex, 1171}};
        for (const Step& s : steps) {
            ui.shown.clear();
            Retype(dialog, 1171, s.texts[0]);
            Retype(dialog, 1172, s.texts[1]);
            ClickOk(dialog);
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(s.message)}) << s.texts[0];
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(dialog, s.field)) << s.texts[0];
        }
        ui.shown.clear();
        Retype(dialog, 1171, "abcdef01");
        Retype(dialog, 1172, "abcdef01");
        // Moves the choice away from the second level it opens with; the third button must come
        // back as index 2.
        QTest::mouseClick(FindControl<QRadioButton>(dialog, kIdPasswordLevel3), Qt::LeftButton);
        ClickOk(dialog);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Password(), "abcdef01");
        EXPECT_EQ(dialog.LevelIndex(), 2);
    }
    {
        CPasswordSetDlg dialog(false, 0);
        ASSERT_TRUE(ShowActive(dialog));
        // In the second row the old password has a bad digit while the new ones are short and
        // differ. The message concerns the old one, so it is checked before the others.
        const Step steps[] = {{{"1234567", "12345678", "12345678"}, kLength, 1168},
                              {{"1234567z", "1", "2"}, kHex, 1168},
                              {{"abcd0123", "abcdef01", "ABCDEF01"}, kDiffer, 1169},
                              {{"abcd0123", "abcdef0", "abcdef0"}, kLength, 1024},
                              {{"abcd0123", "abcdefgh", "abcdefgh"}, kHex, 1024}};
        for (const Step& s : steps) {
            ui.shown.clear();
            Retype(dialog, 1168, s.texts[0]);
            Retype(dialog, 1024, s.texts[1]);
            Retype(dialog, 1169, s.texts[2]);
            ClickOk(dialog);
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(s.message)}) << s.texts[1];
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(dialog, s.field)) << s.texts[1];
        }
        ui.shown.clear();
        // The old password is not typed again: the last refused step left abcd0123 in its edit,
        // and OldPassword must return that, so a refusal does not clear the entries.
        Retype(dialog, 1024, "CAFEBABE");
        Retype(dialog, 1169, "CAFEBABE");
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.OldPassword(), "abcd0123");
        EXPECT_EQ(dialog.NewPassword(), "CAFEBABE");
        // No level was clicked, so this is the second level the dialog opens with, counted from 0.
        EXPECT_EQ(dialog.LevelIndex(), 1);
    }
}

TEST_F(PlcPasswordDialogsTest, FamiliesTwoToFiveAreToldTheChangeWaitsForTheWrite) {
    for (bool connected : {false, true}) {
        for (int32_t family : {0, 4}) {
            // True for just one of the four combinations, connected with family 4. The other three
            // change one or both conditions and must show nothing.
            const bool note = connected && family == 4;
            ui.shown.clear();
            CPasswordOptionDlg option(connected, family);
            ASSERT_TRUE(ShowActive(option));
            Retype(option, 1171, "12345678");
            Retype(option, 1172, "12345678");
            ClickOk(option);
            EXPECT_EQ(ui.shown, note ? std::vector<std::string>{"密码设置将在程序写入后起作用!"}
                                     : std::vector<std::string>{});
            // Drops the note of the first dialog, which would otherwise be counted with that of
            // the second.
            ui.shown.clear();
            CPasswordSetDlg set(connected, family);
            ASSERT_TRUE(ShowActive(set));
            Retype(set, 1168, "12345678");
            Retype(set, 1024, "87654321");
            Retype(set, 1169, "87654321");
            ClickOk(set);
            // Changing a password has its own wording, different from the note for setting one
            // above.
            EXPECT_EQ(ui.shown, note ? std::vector<std::string>{"新密码将在程序写入后起作用!"}
                                     : std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace qv
