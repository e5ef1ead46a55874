// The block dialog through real clicks and typing: its pin rows, the form
// controls of the instruction, the output comment, the cell editor with its
// tip and the pin dialog from the cell's right end.
#include "FbdDialogInput.h"
#include "controls/ui/CEditListCtrl.h"
#include "controls/ui/CListCellEdit.h"
#include "core/element/CElement.h"
#include "editors/fbd/ui/CFBDBlockDlg.h"
#include "editors/fbd/ui/CFBDPinDlg.h"
#include "editors/fbd/ui/FBDOperandTipWindow.h"
#include "instructions/CreateElementByMnemonic.h"
#include "instructions/CreateElementOfType.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "support/ElementLinks.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the block dialog with real mouse and key events and checks both what it shows and what it
// hands back. Open builds an instruction, copies its operands and form into the dialog's public
// fields and shows it; the tests then act on the pin list and the controls. Edits live in the
// controls until OK, or Yes to the save question, moves them into the fields, so tests compare
// cell text and fields separately. The scripted UI services supply the answers to questions and
// record which were shown. Tests that need several dialogs build their own instead of using the
// fixture's.
class FbdBlockDialog : public ::testing::Test {
protected:
    // An ASSERT failing in here returns from Open alone, and the calling test runs on. With linked
    // set, an element of type 70000 is connected in front of the block, which the comment edit
    // needs to be enabled.
    void Open(const std::string& mnemonic, bool linked = true, const std::string& commentText = {}) {
        block = CreateElementByMnemonic(mnemonic, 0, 0);
        ASSERT_NE(block, nullptr) << mnemonic;
        if (linked) {
            source = CreateElementOfType(70000);
            Connect(source.get(), block.get());
        }
        dialog.element = block.get();
        // Inputs are roles 0 to 3 and outputs are roles 100 to 102, so outputTexts[0] belongs to
        // role 100.
        for (int32_t role = 0; role < 4; ++role)
            dialog.inputTexts[size_t(role)] = block->GetRoleOperand(role);
        for (int32_t k = 0; k < 3; ++k)
            dialog.outputTexts[size_t(k)] = block->GetRoleOperand(100 + k);
        dialog.doubleWord = block->IsDoubleWord();
        dialog.pulse = block->IsPulse();
        dialog.comment = commentText;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    CEditListCtrl* List() { return dialog.PinList(); }
    std::string Cell(int32_t row, int32_t column) { return List()->GetItemText(row, column); }
    // A press in the operand cell of the row, dx pixels left of its right end.
    void ClickCell(int32_t row, int dx) {
        // The geometry is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself. In a MOV operand cell, 5 pixels from the right end opens the pin
        // dialog, while 60 pixels opens the cell editor.
        const ListGeometry g = List()->Geometry();
        const Rect cell = g.SubItemRect(row, 2);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.right - dx, (cell.top + cell.bottom) / 2));
    }
    bool Enabled(int id) { return FindControl(dialog, id)->isEnabled(); }
    bool Checked(int id) { return FindControl<QAbstractButton>(dialog, id)->isChecked(); }

    // Members are destroyed in reverse order: the dialog goes first, while the block it points to
    // by raw pointer and the UI services still exist.
    ScriptedUiServices ui;
    std::unique_ptr<CElement> block;
    std::unique_ptr<CElement> source;
    CFBDBlockDlg dialog;
};

// EN takes row 0 and OUT row 2, which moves the operands to rows 1 and 3. Rows and roles therefore
// differ, and RowOfRole translates between them.
TEST_F(FbdBlockDialog, MovRowsInShapeOrder) {
    Open("MOV");
    ASSERT_EQ(List()->Content().ItemCount(), 4);
    EXPECT_EQ(Cell(0, 1), "EN");
    EXPECT_EQ(Cell(2, 1), "OUT");
    EXPECT_EQ(dialog.RowOfRole(0), 1);
    EXPECT_EQ(dialog.RowOfRole(100), 3);
    EXPECT_EQ(Cell(1, 2), "??");
    EXPECT_TRUE(Checked(CFBDBlockDlg::kSixteenBitId));
    EXPECT_TRUE(Enabled(CFBDBlockDlg::kThirtyTwoBitId));
    // The EN and OUT rows do not react.
    ClickCell(0, 40);
    EXPECT_EQ(List()->OpenEditor(), nullptr);
}

TEST_F(FbdBlockDialog, FormControlsFollowTheFormModes) {
    struct Case {
        const char* mnemonic;
        bool sixteen, thirtyTwo, pulseEnabled, thirtyTwoChecked, pulseChecked;
    };
    // Enabled and checked are separate facts: TEXTP has its pulse box checked but locked, while
    // DEMOV is fixed to 32 bits and still leaves pulse free to choose.
    const Case cases[] = {
        {"DEMOV", false, true, true, true, false},
        {"TEXTP", true, false, false, false, true},
        {"SET", true, false, false, false, false},
        {"MC", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        CFBDBlockDlg d;
        auto element = CreateElementByMnemonic(c.mnemonic, 0, 0);
        ASSERT_NE(element, nullptr) << c.mnemonic;
        d.element = element.get();
        d.doubleWord = element->IsDoubleWord();
        d.pulse = element->IsPulse();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(FindControl(d, CFBDBlockDlg::kSixteenBitId)->isEnabled(), c.sixteen) << c.mnemonic;
        EXPECT_EQ(FindControl(d, CFBDBlockDlg::kThirtyTwoBitId)->isEnabled(), c.thirtyTwo) << c.mnemonic;
        EXPECT_EQ(FindControl(d, CFBDBlockDlg::kPulseId)->isEnabled(), c.pulseEnabled) << c.mnemonic;
        EXPECT_EQ(FindControl<QAbstractButton>(d, CFBDBlockDlg::kThirtyTwoBitId)->isChecked(),
                  c.thirtyTwoChecked)
            << c.mnemonic;
        EXPECT_EQ(FindControl<QAbstractButton>(d, CFBDBlockDlg::kPulseId)->isChecked(), c.pulseChecked)
            << c.mnemonic;
        // Unlinked: the comment cannot be edited.
        EXPECT_FALSE(FindControl(d, CFBDBlockDlg::kCommentEditId)->isEnabled()) << c.mnemonic;
    }
}

// The block is linked here, so the disabled comment comes from the instruction and not from a
// missing link.
TEST_F(FbdBlockDialog, ComparisonContactHasNoComment) {
    Open("LD=", true);
    EXPECT_FALSE(Enabled(CFBDBlockDlg::kCommentEditId));
    EXPECT_FALSE(Enabled(CFBDBlockDlg::kCommentLabelId));
}

TEST_F(FbdBlockDialog, CommentInLinesOf16) {
    Open("MOV", true, "ABCDEFGHIJKLMNOPQRST");
    auto* edit = FindControl<QPlainTextEdit>(dialog, CFBDBlockDlg::kCommentEditId);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->toPlainText(), "ABCDEFGHIJKLMNOP\nQRST");
    // Filling up to 64 bytes, then the 65th is refused.
    edit->moveCursor(QTextCursor::End);
    // The 20 characters given plus these 44 make exactly 64. The line breaks are for display and
    // do not count, so they are removed before measuring, and the comment handed back has none.
    QTest::keyClicks(edit, QString(44, QLatin1Char('x')));
    QTest::keyClicks(edit, "y");
    EXPECT_EQ(edit->toPlainText().remove(QLatin1Char('\n')).size(), 64);
    EXPECT_FALSE(edit->toPlainText().contains(QLatin1Char('y')));
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.comment, "ABCDEFGHIJKLMNOPQRST" + std::string(44, 'x'));
}

TEST_F(FbdBlockDialog, CellEditorTypesUpperCaseWithTheTip) {
    Open("MOV");
    ClickCell(1, 60);
    auto* editor = qobject_cast<CListCellEdit*>(List()->OpenEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(dialog.TipWindow()->isVisible());
    EXPECT_FALSE(dialog.TipWindow()->Text().empty());
    editor->selectAll();
    QTest::keyClicks(editor, "d100");
    EXPECT_EQ(editor->text(), "D100");
    // Unlimited, this would give 4 + 15 = 19 characters; the editor must stop at 14 or fewer.
    QTest::keyClicks(editor, "123456789012345");
    EXPECT_LE(editor->text().size(), 14);
    editor->selectAll();
    QTest::keyClicks(editor, "d7");
    // Moving the focus away closes the cell editor, which hides the tip and puts the text in the
    // cell. The events are processed before the checks so that pending work is done.
    FindControl<QPushButton>(dialog, kIdOk)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.TipWindow()->isVisible());
    EXPECT_EQ(Cell(1, 2), "D7");
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.inputTexts[0], "D7");
}

TEST_F(FbdBlockDialog, RightEndOpensThePinDialogOfTheChosenForm) {
    Open("MOV");
    ClickRadio(FindControl<QRadioButton>(dialog, CFBDBlockDlg::kThirtyTwoBitId));
    // Stays -1 if no visible pin dialog is found, so the check below fails instead of passing by
    // accident.
    int32_t seenClass = -1;
    // Must be queued before the click: the click returns only after the pin dialog has closed, so
    // the timer has to fill it in and press OK from inside that dialog's event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* pin = dynamic_cast<CFBDPinDlg*>(w); pin && pin->isVisible()) {
                seenClass = pin->classNumber;
                FindControl<QLineEdit>(*pin, CFBDPinDlg::kNumberEditId)->setText("200");
                QTest::mouseClick(FindControl<QPushButton>(*pin, kIdOk), Qt::LeftButton);
            }
    });
    ClickCell(1, 5);
    EXPECT_EQ(seenClass, 97); // DMOV's operand rules
    EXPECT_EQ(List()->OpenEditor(), nullptr);
    EXPECT_EQ(Cell(1, 2), "D200");
    ui.answers = {MsgBox::IdNo};
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.inputTexts[0], "??");
}

// An operand typed (its cell still open), a form chosen or a comment typed
// is not dropped by Escape or the window's close unasked: Yes takes them
// as OK, No drops them, Cancel keeps the dialog open.
TEST_F(FbdBlockDialog, ClosingAsksBeforeDroppingWhatWasTyped) {
    // Three changes, two ways and three answers make 18 combinations; the three of Operand with
    // Escape are skipped, which leaves 15.
    enum class Change { Operand, Form, Comment };
    enum class Way { Escape, Close };
    for (Change change : {Change::Operand, Change::Form, Change::Comment}) {
        for (Way way : {Way::Escape, Way::Close}) {
            for (int answer : {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel}) {
                SCOPED_TRACE(testing::Message() << int(change) << " " << int(way) << " " << answer);
                if (way == Way::Escape && change == Change::Operand) continue; // Escape closes the cell
                CFBDBlockDlg d;
                auto element = CreateElementByMnemonic("MOV", 0, 0);
                auto input = CreateElementOfType(70000);
                Connect(input.get(), element.get());
                d.element = element.get();
                d.inputTexts[0] = "??";
                d.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
                if (change == Change::Operand) {
                    // Row 1 is the input operand of MOV, below the EN row, and 60 pixels from the
                    // right end opens the editor in the cell.
                    const Rect cell = d.PinList()->Geometry().SubItemRect(1, 2);
                    QTest::mouseClick(d.PinList()->viewport(), Qt::LeftButton, {},
                                      QPoint(cell.right - 60, (cell.top + cell.bottom) / 2));
                    auto* editor = qobject_cast<CListCellEdit*>(d.PinList()->OpenEditor());
                    ASSERT_NE(editor, nullptr);
                    editor->selectAll();
                    // The focus is not moved afterwards, so the editor is still open when the
                    // dialog closes, and Yes must also collect the text of that open cell.
                    QTest::keyClicks(editor, "d7");
                }
                if (change == Change::Form)
                    ClickRadio(FindControl<QRadioButton>(d, CFBDBlockDlg::kThirtyTwoBitId));
                if (change == Change::Comment)
                    QTest::keyClicks(FindControl<QPlainTextEdit>(d, CFBDBlockDlg::kCommentEditId), "ab");
                // The UI services are shared by all passes, so questions recorded earlier are
                // cleared to let the check below demand exactly one.
                ui.shown.clear();
                ui.answers = {answer};
                if (way == Way::Escape) QTest::keyClick(&d, Qt::Key_Escape);
                if (way == Way::Close) d.close();
                EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
                EXPECT_EQ(d.isVisible(), answer == MsgBox::IdCancel);
                const bool kept = answer == MsgBox::IdYes;
                // Cancel expects Rejected as well: the dialog is still open, and a QDialog's
                // result is 0, the value of Rejected, until it finishes.
                EXPECT_EQ(d.result(), kept ? QDialog::Accepted : QDialog::Rejected);
                EXPECT_EQ(d.inputTexts[0], kept && change == Change::Operand ? "D7" : "??");
                EXPECT_EQ(d.doubleWord, kept && change == Change::Form ? 1 : 0);
                EXPECT_EQ(d.comment, kept && change == Change::Comment ? "ab" : "");
            }
        }
    }
    // Nothing changed: Escape closes unasked.
    Open("MOV");
    ui.shown.clear();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog.isVisible());
}

// After 15 single bytes the character would fill bytes 16 and 17 of the line. It is not split or
// moved down but stays on the first line, and the break comes before "b".
TEST_F(FbdBlockDialog, DoubleByteCharacterStaysWholeAndTheCaretFollows) {
    Open("MOV", true);
    auto* edit = FindControl<QPlainTextEdit>(dialog, CFBDBlockDlg::kCommentEditId);
    QTest::keyClicks(edit, QString(15, QLatin1Char('a')));
    edit->insertPlainText(QString::fromUtf8("\xe4\xb8\xad")); // one character of two bytes
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(edit->toPlainText(), QString(15, QLatin1Char('a')) + QString::fromUtf8("\xe4\xb8\xad") + "\nb");
    // The caret position counts the inserted line break too: 15 + 1 + 1 + 1 = 18, the end of the
    // text.
    EXPECT_EQ(edit->textCursor().position(), edit->toPlainText().size());
}

// Unlike the MOV operand, which turns "d100" into "D100", the text of ASC keeps its lower case.
TEST_F(FbdBlockDialog, AscTextIsTypedAsItIs) {
    Open("ASC");
    const int32_t row = dialog.RowOfRole(0);
    ASSERT_GE(row, 0);
    // Even the cell's right end edits in place: no pin dialog for free text.
    ClickCell(row, 5);
    auto* editor = qobject_cast<CListCellEdit*>(List()->OpenEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "abc");
    EXPECT_EQ(editor->text(), "abc");
}

TEST(FbdBlockDialogLook, InEveryLanguage) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        // Set before the dialog is built, so that its texts are created in this language, and kept
        // for the whole pass.
        InterfaceLanguageScope scope(language.language);
        auto element = CreateElementByMnemonic("MOV", 0, 0);
        auto source = CreateElementOfType(70000);
        Connect(source.get(), element.get());
        CFBDBlockDlg dialog;
        dialog.element = element.get();
        // Operands and a comment are filled in so that the layout check and the screenshot see a
        // dialog with content, not an empty one.
        dialog.inputTexts[0] = "K4M0V1";
        dialog.outputTexts[0] = "D100";
        dialog.comment = "Conveyor speed preset";
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ExpectTextsFitWithoutOverlap(dialog);
        SaveScreenshot(dialog, QStringLiteral("fbd_block_%1").arg(QLatin1String(language.name)));
    }
}

} // namespace
} // namespace qv::test
