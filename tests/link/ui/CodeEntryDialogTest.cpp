// The password and identification-code entry dialogs, driven by real keys:
// 8 hexadecimal digits in an edit of 8 code-page bytes, OK that refuses
// anything else with its message and keeps the dialog open.
#include "document/ModelTestSupport.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CProgIdInputDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using test::ShowActive;
using test::TypeText;

// One row for each dialog under test, so that a single test body runs the same checks on both. The
// make function builds a fresh dialog on each call, because a dialog that was accepted or
// cancelled is closed and its result already set.
struct DialogKind {
    const char* name;
    std::function<std::unique_ptr<CodeEntryDialog>()> make;
    int editId;
    QString caption;
    QString label;
};

// A row added here runs through each test that loops over the table. The screenshot name in the
// first test only tells edit 1170 from the rest, so a third row would need a name of its own
// there.
const DialogKind kDialogs[] = {
    {"password", [] { return std::make_unique<CPasswordInputDlg>(); }, 1170, QStringLiteral("输入密码"),
     QStringLiteral("密码:")},
    {"identification code", [] { return std::make_unique<CProgIdInputDlg>(); }, 1190,
     QStringLiteral("输入识别码"), QStringLiteral("识别码:")},
};

// The test framework builds a new fixture for each test, so the messages gathered in ui start
// empty every time. The resource library is set up before a test body creates its first dialog.
class CodeEntryDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    static QLineEdit* Edit(CodeEntryDialog& dialog, int id) { return FindControl<QLineEdit>(dialog, id); }
    // Replaces the text by real keys. The Delete key matters for an empty text: typing nothing
    // over a selection would leave the old text in place, and the step with no digits would test
    // the previous entry instead.
    static void Retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }

    test::ScriptedUiServices ui;
};

TEST_F(CodeEntryDialogTest, OpensEmptyWithItsCaptionAndLabel) {
    for (const DialogKind& kind : kDialogs) {
        auto dialog = kind.make();
        ASSERT_TRUE(ShowActive(*dialog)) << kind.name;
        QLineEdit* edit = Edit(*dialog, kind.editId);
        ASSERT_NE(edit, nullptr) << kind.name;
        EXPECT_TRUE(edit->text().isEmpty()) << kind.name;
        EXPECT_EQ(QApplication::focusWidget(), edit) << kind.name;
        EXPECT_EQ(dialog->windowTitle(), kind.caption) << kind.name;
        bool labelled = false;
        // The label must carry the right text and also have the edit as its buddy; the two found
        // on different labels do not count.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labelled = labelled || (label->text() == kind.label && label->buddy() == edit);
        EXPECT_TRUE(labelled) << kind.name;
        EXPECT_EQ(FindControl<QPushButton>(*dialog, kIdOk)->text(), QStringLiteral("确定"));
        EXPECT_EQ(FindControl<QPushButton>(*dialog, kIdCancel)->text(), QStringLiteral("取消"));
        EXPECT_TRUE(FindControl<QPushButton>(*dialog, kIdOk)->isDefault());
        // Typed only after the check for an empty edit, so that the screenshot shows a filled one.
        TypeText(edit, QStringLiteral("5B8E2D7C"));
        EXPECT_FALSE(test::SaveScreenshot(*dialog, kind.editId == 1170
                                                       ? QStringLiteral("dialog_201_password")
                                                       : QStringLiteral("dialog_30753_program_id"))
                         .isEmpty());
    }
}

// The edit holds 8 code-page bytes: 8 digits, or 4 double-byte characters.
TEST_F(CodeEntryDialogTest, TheEditHoldsEightBytes) {
    for (const DialogKind& kind : kDialogs) {
        auto dialog = kind.make();
        ASSERT_TRUE(ShowActive(*dialog));
        QLineEdit* edit = Edit(*dialog, kind.editId);
        TypeText(edit, QStringLiteral("0123456789AB"));
        EXPECT_EQ(edit->text(), QStringLiteral("01234567")) << kind.name;
        // Four characters fill the eight bytes; the fifth would make ten and is dropped whole, not
        // cut in half.
        Retype(edit, QStringLiteral("中文密码字"));
        EXPECT_EQ(edit->text(), QStringLiteral("中文密码")) << kind.name;
    }
}

TEST_F(CodeEntryDialogTest, OkTakesEightHexadecimalDigitsOnly) {
    // The accepted row must stay last, since it closes the dialog. The length is judged before the
    // digits and in bytes: seven good digits get the length message, while four Chinese characters
    // make eight bytes, pass the length and fail as hexadecimal. The inner space of "12 34567"
    // counts as a byte and is not skipped.
    struct Step {
        QString typed;
        const char* message; // nullptr: accepted
    } steps[] = {
        {{}, "密码字数必须为8!"},
        {QStringLiteral("1234567"), "密码字数必须为8!"},
        {QStringLiteral("1234567G"), "密码必须为16进制!"},
        {QStringLiteral("12 34567"), "密码必须为16进制!"},
        {QStringLiteral("中文密码"), "密码必须为16进制!"},
        {QStringLiteral("aBcD0189"), nullptr},
    };
    for (const DialogKind& kind : kDialogs) {
        auto dialog = kind.make();
        ASSERT_TRUE(ShowActive(*dialog));
        QLineEdit* edit = Edit(*dialog, kind.editId);
        // Both dialogs report to the same ui, so the list is emptied here to make the count after
        // the steps hold for one dialog.
        ui.shown.clear();
        for (const Step& s : steps) {
            const std::string what = std::string(kind.name) + " " + s.typed.toStdString();
            Retype(edit, s.typed);
            // Enter in the edit is OK.
            QTest::keyClick(edit, Qt::Key_Return);
            if (s.message) {
                ASSERT_FALSE(ui.shown.empty()) << what;
                EXPECT_EQ(ui.shown.back(), std::string(s.message)) << what;
                EXPECT_TRUE(dialog->isVisible()) << what;
                EXPECT_EQ(QApplication::focusWidget(), edit) << what;
                // The refused text is left selected, so the next key typed replaces it.
                EXPECT_EQ(edit->selectedText(), s.typed) << what;
            } else {
                EXPECT_FALSE(dialog->isVisible()) << what;
                EXPECT_EQ(dialog->result(), QDialog::Accepted) << what;
                // The letters come back in the case they were typed.
                EXPECT_EQ(dialog->EnteredText(), "aBcD0189") << what;
            }
        }
        // Six steps give five messages. The list is not cleared between steps, and neighbouring
        // steps share a message, so only this count shows that each refusal brought up its own.
        EXPECT_EQ(ui.shown.size(), std::size(steps) - 1) << kind.name;
    }
}

TEST_F(CodeEntryDialogTest, CancelAndEscapeCloseWithoutAMessage) {
    for (const DialogKind& kind : kDialogs) {
        for (bool escape : {true, false}) {
            auto dialog = kind.make();
            ASSERT_TRUE(ShowActive(*dialog));
            QLineEdit* edit = Edit(*dialog, kind.editId);
            TypeText(edit, QStringLiteral("12"));
            if (escape)
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdCancel), Qt::LeftButton);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            // The "12" was in the edit when the dialog closed, yet it is not handed out without
            // OK.
            EXPECT_TRUE(dialog->EnteredText().empty());
        }
    }
    EXPECT_TRUE(ui.shown.empty());
}

// Ask shows the dialog modally and hands back what was typed on OK.
TEST_F(CodeEntryDialogTest, AskReturnsTheTextOnOk) {
    // The keys must be arranged before Ask is called, because Ask does not return until the dialog
    // is closed.
    test::WhenModal<QDialog>([](QDialog* dialog) {
        QLineEdit* edit = FindControl<QLineEdit>(*dialog, CPasswordInputDlg::kIdPassword);
        TypeText(edit, QStringLiteral("0000ffff"));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    std::string password;
    EXPECT_TRUE(CPasswordInputDlg::Ask(nullptr, password));
    EXPECT_EQ(password, "0000ffff");

    test::WhenModal<QDialog>([](QDialog* dialog) {
        TypeText(FindControl<QLineEdit>(*dialog, CProgIdInputDlg::kIdCode), QStringLiteral("12345678"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The preset value shows that a cancelled Ask leaves the caller's string alone, even with
    // eight valid digits in the edit.
    std::string code = "unchanged";
    EXPECT_FALSE(CProgIdInputDlg::Ask(nullptr, code));
    EXPECT_EQ(code, "unchanged");
}

} // namespace
} // namespace qv
