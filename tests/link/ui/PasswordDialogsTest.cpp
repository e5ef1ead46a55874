// The three password dialogs of the project and program passwords, driven
// by real keys and clicks: how they open, the checks of OK in their order
// with the field each refusal returns to, the level and read-protection
// choice, and the note shown only while a controller of family 2 to 5 is
// connected.
#include "link/ui/CPasswordLevelDlg.h"
#include "link/ui/CPasswordModifyDlg.h"
#include "link/ui/CProjectPasswordDlg.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::ShowActive;
using test::TypeText;

// Drives the password dialogs through one table of dialog kinds, so that a single test body covers
// changing a password as well as setting it first. Each kind supplies a factory, the ids of its
// edits and its expected look, and the tests build a fresh dialog from it, type into it and press
// OK. Messages land in the scripted UI services, whose list is compared whole, so an extra message
// fails as surely as a missing one. The last test runs the static Ask calls instead, with the
// user's part queued beforehand.
constexpr const char* kLength = "密码字数必须为8!";
// Says that the password must be hexadecimal; the message above demands 8 characters, and the one
// below reports that the two entries of the new password differ.
constexpr const char* kHex = "密码必须为16进制!";
constexpr const char* kDiffer = "2次输入密码不一致!";

// The edits of a dialog by their role.
struct Fields {
    // Doubles as the mark of a password change: the tests pick the steps and the expected note by
    // whether this id is nonzero.
    int oldId = 0; // 0: the dialog has no old password
    int newId;
    int confirmationId;
};

struct PasswordDialogsDialogKind {
    const char* name;
    // The dialogs take the online state in their constructors, so a test that varies it has to
    // make a new dialog for each case.
    std::function<std::unique_ptr<QtDialog>(bool connected, int32_t family)> make;
    Fields fields;
    std::vector<int> editOrder; // the edits from the top
    // When false, the level buttons and the read-protection box must be absent, not merely hidden
    // or disabled.
    bool hasLevel;
    QString caption;
};

const PasswordDialogsDialogKind kModify{"program password change",
                         [](bool c, int32_t f) { return std::make_unique<CPasswordModifyDlg>(c, f); },
                         {1168, 1024, 1169},
                         {1168, 1024, 1169},
                         false,
                         QStringLiteral("修改密码")};
const PasswordDialogsDialogKind kProject{"project password change",
                          [](bool c, int32_t f) { return std::make_unique<CProjectPasswordDlg>(c, f); },
                          {1168, 1024, 1169},
                          {1168, 1024, 1169},
                          true,
                          QStringLiteral("修改工程密码")};
// The zero stands for the missing old password, so Fill skips that edit and the first-set steps
// apply.
const PasswordDialogsDialogKind kLevel{"project password first set",
                        [](bool c, int32_t f) { return std::make_unique<CPasswordLevelDlg>(c, f); },
                        {0, 1171, 1172},
                        {1171, 1172},
                        true,
                        QStringLiteral("设置工程密码")};
// Holds pointers rather than copies, because the screenshot name is chosen by comparing a kind's
// address with kModify and kProject.
const PasswordDialogsDialogKind* const kAll[] = {&kModify, &kProject, &kLevel};

class PasswordDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    static QLineEdit* Edit(QWidget& dialog, int id) { return FindControl<QLineEdit>(dialog, id); }
    // Deletes the old text as a step of its own. Typing an empty string sends no keys, so without
    // the deletion a step with "" would keep the entry of the step before.
    static void Retype(QWidget& dialog, int id, const QString& text) {
        QLineEdit* edit = Edit(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    // Fills from the old password to the confirmation, so the focus ends in the last edit. The old
    // text is ignored for a dialog without an old password.
    static void Fill(QWidget& dialog, const Fields& f, const char* oldText, const char* newText,
                     const char* confirmation) {
        if (f.oldId) Retype(dialog, f.oldId, QString::fromUtf8(oldText));
        Retype(dialog, f.newId, QString::fromUtf8(newText));
        Retype(dialog, f.confirmationId, QString::fromUtf8(confirmation));
    }
    static void ClickOk(QWidget& dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    }

    // gtest builds a new fixture for each test, so the list of shown messages starts empty there;
    // loops inside a test have to clear it themselves.
    test::ScriptedUiServices ui;
};

TEST_F(PasswordDialogsTest, OpenEmptyWithLevelTwoAndReadingProhibited) {
    for (const PasswordDialogsDialogKind* kind : kAll) {
        auto dialog = kind->make(false, 0);
        ASSERT_TRUE(ShowActive(*dialog)) << kind->name;
        EXPECT_EQ(dialog->windowTitle(), kind->caption) << kind->name;
        // Checked before the loop below types into the edits, since typing may move the focus.
        EXPECT_EQ(QApplication::focusWidget(), Edit(*dialog, kind->editOrder.front())) << kind->name;
        // Starts below zero so that an edit at y 0 would still pass; after that each edit must lie
        // strictly lower than the one before, which ties editOrder to the layout.
        int previousY = -1;
        for (int id : kind->editOrder) {
            QLineEdit* edit = Edit(*dialog, id);
            ASSERT_NE(edit, nullptr) << kind->name << " " << id;
            EXPECT_TRUE(edit->text().isEmpty()) << kind->name << " " << id;
            EXPECT_GT(edit->y(), previousY) << kind->name << " " << id;
            previousY = edit->y();
            // An edit counts as labelled when some label names it as its buddy, which is also what
            // lets a label's shortcut key focus the edit.
            bool labelled = false;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                labelled = labelled || label->buddy() == edit;
            EXPECT_TRUE(labelled) << kind->name << " " << id;
            // Eight bytes at most.
            TypeText(edit, QStringLiteral("0123456789"));
            // Ten digits were typed, so the last two, 8 and 9, must have been dropped and the
            // first eight kept.
            EXPECT_EQ(edit->text(), QStringLiteral("01234567")) << kind->name << " " << id;
        }
        // FindControl is expected to give null for a control the dialog lacks; the program
        // password dialog relies on that in the else branch.
        auto* level2 = FindControl<QRadioButton>(*dialog, kIdPasswordLevel2);
        auto* prohibit = FindControl<QCheckBox>(*dialog, kIdProhibitRead);
        if (kind->hasLevel) {
            // Must be an ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(level2, nullptr) << kind->name;
            EXPECT_TRUE(level2->isChecked()) << kind->name;
            EXPECT_FALSE(FindControl<QRadioButton>(*dialog, kIdPasswordLevel)->isChecked()) << kind->name;
            EXPECT_FALSE(FindControl<QRadioButton>(*dialog, kIdPasswordLevel3)->isChecked()) << kind->name;
            ASSERT_NE(prohibit, nullptr) << kind->name;
            EXPECT_TRUE(prohibit->isChecked()) << kind->name;
        } else {
            EXPECT_EQ(level2, nullptr) << kind->name;
            EXPECT_EQ(prohibit, nullptr) << kind->name;
        }
        EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_%1_password")
                                                       .arg(kind == &kModify    ? 30727
                                                            : kind == &kProject ? 30730
                                                                                : 30729))
                         .isEmpty());
    }
}

// Every refusal shows its message, keeps the dialog open and returns to the
// field at fault with its text selected.
TEST_F(PasswordDialogsTest, OkRefusesBadEntriesInOrder) {
    struct Step {
        const char* oldText;
        const char* newText;
        const char* confirmation;
        const char* message;
        // An index rather than a control id, since the same steps run on dialogs with different
        // ids; it is mapped through Fields after OK.
        int field; // 0 old, 1 new, 2 confirmation
    };
    // The third row has faults in both passwords: the old one holds a z, and the new ones are
    // short and differ. Only the old one is reported, so it is checked first. The fourth row
    // differs only in case, which shows that the comparison is case-sensitive even though both
    // entries are valid hex.
    const Step changeSteps[] = {
        {"", "12345678", "12345678", kLength, 0},
        {"1234567", "12345678", "12345678", kLength, 0},
        {"1234567z", "1", "2", kHex, 0},
        {"abcd0123", "abcdef01", "ABCDEF01", kDiffer, 2},
        {"abcd0123", "abcdef0", "abcdef0", kLength, 1},
        {"abcd0123", "abcdefgh", "abcdefgh", kHex, 1},
    };
    // The old text is unused here. Two empty entries agree with each other, so that row gets past
    // the comparison and is refused for its length.
    const Step firstSetSteps[] = {
        {"", "abcdef01", "abcdef02", kDiffer, 2},
        {"", "", "", kLength, 1},
        {"", "abc", "abc", kLength, 1},
        {"", "abcdefgh", "abcdefgh", kHex, 1},
    };
    for (const PasswordDialogsDialogKind* kind : kAll) {
        // One dialog goes through all the steps, so a refusal must also leave it ready for the
        // next attempt.
        auto dialog = kind->make(false, 0);
        ASSERT_TRUE(ShowActive(*dialog));
        const bool change = kind->fields.oldId != 0;
        const Step* begin = change ? std::begin(changeSteps) : std::begin(firstSetSteps);
        const Step* end = change ? std::end(changeSteps) : std::end(firstSetSteps);
        for (const Step* s = begin; s != end; ++s) {
            const std::string what =
                std::string(kind->name) + " " + s->oldText + "/" + s->newText + "/" + s->confirmation;
            // Without this the messages of earlier steps would pile up and the comparison with a
            // single message would fail from the second step on.
            ui.shown.clear();
            Fill(*dialog, kind->fields, s->oldText, s->newText, s->confirmation);
            ClickOk(*dialog);
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(s->message)}) << what;
            EXPECT_TRUE(dialog->isVisible()) << what;
            const int fieldId = s->field == 0   ? kind->fields.oldId
                                : s->field == 1 ? kind->fields.newId
                                                : kind->fields.confirmationId;
            QLineEdit* field = Edit(*dialog, fieldId);
            EXPECT_EQ(QApplication::focusWidget(), field) << what;
            // Selecting the whole text lets the user type over the bad entry at once. For an empty
            // field both sides are empty.
            EXPECT_EQ(field->selectedText(), field->text()) << what;
        }
    }
}

// The note that the password takes effect with the next program write:
// 62777 after a first set, 62778 after a change, only while connected to a
// controller of family 2 to 5.
TEST_F(PasswordDialogsTest, TheNoteOnlyWhileConnectedToFamiliesTwoToFive) {
    // Offline with family 3 shows that the family alone is not enough, and connected with family 0
    // or 1 that the connection alone is not.
    struct Online {
        bool connected;
        int32_t family;
    } cases[] = {{false, 0}, {false, 3}, {true, 0}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5}};
    for (const PasswordDialogsDialogKind* kind : kAll) {
        const bool change = kind->fields.oldId != 0;
        for (const Online& c : cases) {
            const std::string what = std::string(kind->name) + (c.connected ? " connected " : " offline ") +
                                     std::to_string(c.family);
            auto dialog = kind->make(c.connected, c.family);
            ASSERT_TRUE(ShowActive(*dialog));
            ui.shown.clear();
            // The new password mixes upper and lower case digits, so both count as hexadecimal.
            // The old one is ignored for the first set.
            Fill(*dialog, kind->fields, "abcd0123", "0A1b2C3d", "0A1b2C3d");
            // Enter in the last edit is OK.
            QTest::keyClick(Edit(*dialog, kind->editOrder.back()), Qt::Key_Return);
            EXPECT_FALSE(dialog->isVisible()) << what;
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << what;
            std::vector<std::string> expected;
            // No upper bound is needed, because the cases stop at family 5.
            if (c.connected && c.family >= 2)
                expected.push_back(
                    std::string(change ? "新密码将在程序写入后起作用!" : "密码设置将在程序写入后起作用!"));
            // An empty expected list makes this a check that nothing was shown, as for an offline
            // dialog.
            EXPECT_EQ(ui.shown, expected) << what;
        }
    }
}

// The passwords are handed back exactly as typed, with the level and the
// read protection chosen by the user.
TEST_F(PasswordDialogsTest, AskHandsBackWhatWasTypedAndChosen) {
    // Has to be queued before Ask, which runs the dialog modally and returns only once it is
    // closed; the callback acts as the user in between.
    test::WhenModal<QDialog>([](QDialog* dialog) {
        TypeText(FindControl<QLineEdit>(*dialog, CPasswordLevelDlg::kIdPassword), QStringLiteral("aBcD0123"));
        TypeText(FindControl<QLineEdit>(*dialog, CPasswordLevelDlg::kIdConfirmation),
                 QStringLiteral("aBcD0123"));
        QTest::mouseClick(FindControl<QRadioButton>(*dialog, kIdPasswordLevel3), Qt::LeftButton);
        auto* prohibit = FindControl<QCheckBox>(*dialog, kIdProhibitRead);
        prohibit->setFocus();
        // The box opens checked, so one press of Space clears it and Ask must report false.
        QTest::keyClick(prohibit, Qt::Key_Space);
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    std::string password;
    // Both start values differ from the expected 2 and false, so the checks fail unless Ask writes
    // its results.
    int32_t level = -1;
    bool prohibitRead = true;
    ASSERT_TRUE(CPasswordLevelDlg::Ask(nullptr, false, 0, password, level, prohibitRead));
    EXPECT_EQ(password, "aBcD0123");
    // The level is a zero-based index: the third button gives 2, and the first button gives 0
    // further down.
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(prohibitRead);

    test::WhenModal<QDialog>([](QDialog* dialog) {
        // The old password is typed last, out of screen order, so each result must come from its
        // own edit and not from the order of typing.
        TypeText(FindControl<QLineEdit>(*dialog, CProjectPasswordDlg::kIdNewPassword),
                 QStringLiteral("ffff0000"));
        TypeText(FindControl<QLineEdit>(*dialog, CProjectPasswordDlg::kIdConfirmation),
                 QStringLiteral("ffff0000"));
        TypeText(FindControl<QLineEdit>(*dialog, CProjectPasswordDlg::kIdOldPassword),
                 QStringLiteral("aBcD0123"));
        QTest::mouseClick(FindControl<QRadioButton>(*dialog, kIdPasswordLevel), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    std::string oldPassword, newPassword;
    ASSERT_TRUE(CProjectPasswordDlg::Ask(nullptr, false, 0, oldPassword, newPassword, level, prohibitRead));
    EXPECT_EQ(oldPassword, "aBcD0123");
    EXPECT_EQ(newPassword, "ffff0000");
    EXPECT_EQ(level, 0);
    // The variable came in as false from the first Ask and the box was not touched. True therefore
    // comes from the dialog's own default, not from the value passed in.
    EXPECT_TRUE(prohibitRead);

    test::WhenModal<QDialog>([](QDialog* dialog) {
        TypeText(FindControl<QLineEdit>(*dialog, CPasswordModifyDlg::kIdOldPassword),
                 QStringLiteral("12345678"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // A marker value: Escape must leave it alone although another password has been typed by then.
    oldPassword = "unchanged";
    EXPECT_FALSE(CPasswordModifyDlg::Ask(nullptr, true, 3, oldPassword, newPassword));
    EXPECT_EQ(oldPassword, "unchanged");
    // Covers all three runs: the first two were offline, and the third was connected to family 3
    // but cancelled, so no note was due.
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv
