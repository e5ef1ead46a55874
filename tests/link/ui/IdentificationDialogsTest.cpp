// The identification-code dialogs 30752, 30754 and 30755 driven by real
// keys: their checks in order, each refusal shown with the dialog kept open
// on the field to fix, and what OK hands back.
#include "core/services/ResourceStrings.h"
#include "link/IdentificationCommands.h"
#include "link/ui/CPlcIdDlg.h"
#include "link/ui/CProgIdModifyDlg.h"
#include "link/ui/CProgIdSetDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ShowActive;
using test::TypeText;

// Replaces the text of one field by real keys and leaves the focus in it. The id must belong to a
// line edit of the dialog, since the pointer found is used unchecked. Fields are limited in
// length, so the old text has to go before the new one is typed.
void Retype(QWidget& dialog, int id, const QString& text) {
    auto* edit = FindControl<QLineEdit>(dialog, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

// Each test gets its own ui, so messages never carry over from one test to the next; within a test
// they add up until shown is cleared.
class IdentificationDialogs : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }
    test::ScriptedUiServices ui;
};

TEST_F(IdentificationDialogs, SetDialogsCheckInOrder) {
    struct Step {
        const char *code, *confirmation;
        int32_t message; // 0: accepted
        int focus;
    };
    // Each refused row breaks one rule. The first holds two valid codes that differ only in letter
    // case, which shows that the comparison is case-sensitive. The next two repeat the same code
    // in both fields, so the comparison passes and the length or the digits are refused. The
    // accepted row closes the dialog and must stay last.
    const Step steps[] = {
        {"1234ABCD", "1234abcd", kIdCodesDifferText, CProgIdSetDlg::kIdConfirmation},
        {"1234", "1234", kIdCodeLengthText, CProgIdSetDlg::kIdCode},
        {"1234ABCX", "1234ABCX", kIdCodeNotHexText, CProgIdSetDlg::kIdCode},
        {"1234abcd", "1234abcd", 0, 0},
    };
    // CPlcIdDlg is held through a pointer to CProgIdSetDlg, its base, and so takes the same steps
    // and control ids. The vector keeps both dialogs alive for the object name checks after the
    // loop.
    std::vector<std::pair<std::unique_ptr<CProgIdSetDlg>, QString>> dialogs;
    dialogs.emplace_back(std::make_unique<CProgIdSetDlg>(), QStringLiteral("dialog_30752_program_id_set"));
    dialogs.emplace_back(std::make_unique<CPlcIdDlg>(), QStringLiteral("dialog_30755_plc_id"));
    for (auto& [dialog, shot] : dialogs) {
        ASSERT_TRUE(ShowActive(*dialog));
        ui.shown.clear();
        for (const Step& s : steps) {
            Retype(*dialog, CProgIdSetDlg::kIdCode, QString::fromLatin1(s.code));
            Retype(*dialog, CProgIdSetDlg::kIdConfirmation, QString::fromLatin1(s.confirmation));
            // The screenshot has to come before Enter, which closes the dialog on this row.
            if (s.message == 0) {
                ASSERT_FALSE(test::SaveScreenshot(*dialog, shot).isEmpty());
            }
            // Enter is pressed in the confirmation field, so for the length and digit errors the
            // focus has to move back to the code field by the dialog's own doing.
            QTest::keyClick(FindControl<QLineEdit>(*dialog, CProgIdSetDlg::kIdConfirmation), Qt::Key_Return);
            if (s.message) {
                ASSERT_FALSE(ui.shown.empty()) << s.code;
                EXPECT_EQ(ui.shown.back(), ResourceString(s.message)) << s.code;
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(*dialog, s.focus)) << s.code;
            } else {
                EXPECT_EQ(dialog->result(), QDialog::Accepted);
                EXPECT_EQ(dialog->Code(), "1234abcd");
            }
        }
        // Three of the four rows are refused, with one message each; the list was cleared once for
        // this dialog, not for each row.
        EXPECT_EQ(ui.shown.size(), 3u);
    }
    EXPECT_EQ(dialogs[0].first->objectName(), QStringLiteral("30752"));
    EXPECT_EQ(dialogs[1].first->objectName(), QStringLiteral("30755"));
}

TEST_F(IdentificationDialogs, ModifyDialogChecksOldThenNew) {
    struct Step {
        const char *oldCode, *newCode, *confirmation;
        int32_t message;
        int focus;
    };
    // The first two rows also have a confirmation "x" that does not match the new code, yet the
    // message is about the old code: it is checked in full before the new one is looked at. In the
    // third row the old code is valid and the mismatch comes up. The last two refusals use
    // matching new codes to reach the length and digit checks.
    const Step steps[] = {
        {"1111", "AAAABBBB", "x", kIdCodeLengthText, CProgIdModifyDlg::kIdOldCode},
        {"1111222Z", "AAAABBBB", "x", kIdCodeNotHexText, CProgIdModifyDlg::kIdOldCode},
        {"11112222", "AAAABBBB", "AAAABBBC", kIdCodesDifferText, CProgIdModifyDlg::kIdConfirmation},
        {"11112222", "AAAA", "AAAA", kIdCodeLengthText, CProgIdModifyDlg::kIdNewCode},
        {"11112222", "AAAABBBG", "AAAABBBG", kIdCodeNotHexText, CProgIdModifyDlg::kIdNewCode},
        {"11112222", "aaaabbbb", "aaaabbbb", 0, 0},
    };
    CProgIdModifyDlg dialog;
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("30754"));
    for (const Step& s : steps) {
        Retype(dialog, CProgIdModifyDlg::kIdOldCode, QString::fromLatin1(s.oldCode));
        Retype(dialog, CProgIdModifyDlg::kIdNewCode, QString::fromLatin1(s.newCode));
        Retype(dialog, CProgIdModifyDlg::kIdConfirmation, QString::fromLatin1(s.confirmation));
        if (s.message == 0) {
            ASSERT_FALSE(test::SaveScreenshot(dialog, "dialog_30754_program_id_modify").isEmpty());
        }
        // Cleared before each OK, so that exactly one message is expected for a refusal and none
        // for the accepted row.
        ui.shown.clear();
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        if (s.message) {
            ASSERT_EQ(ui.shown.size(), 1u) << s.oldCode;
            EXPECT_EQ(ui.shown.back(), ResourceString(s.message)) << s.oldCode << " " << s.newCode;
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(dialog, s.focus)) << s.newCode;
        } else {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // Both codes come back as typed, the new one in lower case.
            EXPECT_EQ(dialog.OldCode(), "11112222");
            EXPECT_EQ(dialog.NewCode(), "aaaabbbb");
        }
    }
}

TEST_F(IdentificationDialogs, FieldsHoldEightBytesAndEscapeCancels) {
    CProgIdModifyDlg dialog;
    ASSERT_TRUE(ShowActive(dialog));
    // The fresh field is empty, so plain typing is enough. Of the ten digits the last two find no
    // room.
    TypeText(FindControl<QLineEdit>(dialog, CProgIdModifyDlg::kIdOldCode), QStringLiteral("0123456789"));
    EXPECT_EQ(FindControl<QLineEdit>(dialog, CProgIdModifyDlg::kIdOldCode)->text(),
              QStringLiteral("01234567"));
    QTest::keyClick(FindControl<QLineEdit>(dialog, CProgIdModifyDlg::kIdOldCode), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(ui.shown.empty());

    // Arranged before Ask, which blocks until the dialog closes. The ids of CProgIdSetDlg find the
    // fields here because CPlcIdDlg is derived from it.
    test::WhenModal<QDialog>([](QDialog* d) {
        TypeText(FindControl<QLineEdit>(*d, CProgIdSetDlg::kIdCode), QStringLiteral("0000ffff"));
        TypeText(FindControl<QLineEdit>(*d, CProgIdSetDlg::kIdConfirmation), QStringLiteral("0000ffff"));
        QTest::mouseClick(FindControl<QPushButton>(*d, kIdOk), Qt::LeftButton);
    });
    std::string code;
    EXPECT_TRUE(CPlcIdDlg::Ask(nullptr, code));
    EXPECT_EQ(code, "0000ffff");
}

} // namespace
} // namespace qv
