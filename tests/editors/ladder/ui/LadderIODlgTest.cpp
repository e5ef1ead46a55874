/*
 * Drives a real CLadderIODlg with synthetic keys and mouse clicks and reads back its controls, its
 * messages and its Result(). A test first calls Open, which builds and shows a new dialog; every
 * other helper that reaches a control works on that dialog, so none of them may run earlier.
 * Typing goes either straight to the edit field (TypeStatement) or to the window that has the
 * keyboard (Press, TypeKeys), and the second way is what exercises the completion list. Messages
 * collect in ui.shown, which tests clear before they count them.
 */
#include "controls/ui/CIOComboBox.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/OperandSpin.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/FakeVorbix.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Dlg = CLadderIODlg;

class LadderIODlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::UseResourceLibrary(); }

    // May be called repeatedly in one test: the assignment to dialog destroys the dialog before
    // it, along with all its controls. An ASSERT that fails in here, as in the other helpers,
    // leaves the helper but not the calling test.
    void Open(const std::string& text, int32_t picture = 0, int32_t column = 1,
              EntryCaller caller = EntryCaller::LadderProgram) {
        StatementEntryContext context;
        context.caller = caller;
        dialog = std::make_unique<Dlg>(context);
        // These inputs are filled in before the dialog is shown; the caller alone goes in through
        // the constructor's context.
        dialog->statementText = text;
        dialog->caption = ResourceString(62704);
        dialog->initialPicture = picture;
        dialog->cursorColumn = column;
        // A single typed character opens the completion list, which takes
        // the activation from the dialog.
        if (text.size() == 1) {
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        } else {
            ASSERT_TRUE(test::ShowActive(*dialog));
        }
        QApplication::processEvents();
    }
    // Looks the control up on every call, so it belongs to the dialog of the latest Open. A
    // pointer kept across another Open would dangle.
    template <typename T = QWidget> T* Control(int id) const { return FindControl<T>(*dialog, id); }
    QLineEdit* Edit() const { return Control<CIOComboBox>(Dlg::kStatementBoxId)->lineEdit(); }
    std::string Statement() const { return ToCodePage(Edit()->text()); }
    // Rows count from 1, in operand order: for "T0 K50" row 1 shows T and row 2 shows K. The same
    // k added to the other bases gives the number, group, index and spin controls of that row.
    QComboBox* Device(int k) const { return Control<QComboBox>(Dlg::kDeviceListBase + k); }
    // Replaces the statement by typing it, then closes the completion list.
    void TypeStatement(const char* text) {
        Edit()->setFocus();
        Edit()->selectAll();
        // Needed for the empty statement: keyClicks with "" sends no key, so without the Backspace
        // the old text would stay selected and unchanged.
        QTest::keyClick(Edit(), Qt::Key_Backspace);
        QTest::keyClicks(Edit(), text);
        // Closed by a call, since an Escape or Enter sent for this could act on the dialog as
        // well.
        Control<CIOComboBox>(Dlg::kStatementBoxId)->hidePopup();
        QApplication::processEvents();
    }
    // A key as the window system delivers it: to the window that has the
    // keyboard (the open completion list takes it before the dialog).
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWindow* target = QGuiApplication::focusWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    static void TypeKeys(const char* text) {
        for (const char* c = text; *c; ++c) {
            // Asked again for each character: the first one can open the completion list, and the
            // rest must go to whichever window then has the keyboard.
            QWindow* target = QGuiApplication::focusWindow();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, *c);
            QApplication::processEvents();
        }
    }
    // Types the statement and presses OK: refused with the error and the
    // message, the dialog stays open.
    void ExpectRefusal(const char* text, int32_t error, const std::string& shown) {
        SCOPED_TRACE(text);
        // The comparison below wants exactly one message, so those of earlier cases must be gone.
        ui.shown.clear();
        TypeStatement(text);
        ClickOk();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->ErrorCode(), error);
        EXPECT_EQ(ui.shown, std::vector<std::string>{shown});
    }
    bool ListOpen() const { return Control<CIOComboBox>(Dlg::kStatementBoxId)->view()->isVisible(); }
    // Button 1 is OK; the cancel test clicks button 2.
    void ClickOk() {
        QTest::mouseClick(Control<QPushButton>(1), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Chooses item text of a drop-down list with the arrow keys.
    void Choose(QComboBox* list, const char* text) {
        const int target = list->findText(QString::fromLatin1(text));
        ASSERT_GE(target, 0) << text;
        list->setFocus();
        while (list->currentIndex() < target)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > target)
            QTest::keyClick(list, Qt::Key_Up);
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the scripted
    // services and the fake library still exist. Keep dialog last.
    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
    std::unique_ptr<Dlg> dialog;
};

// Lower-case input comes back as an upper-case operand with three digits, X010. The device number
// is 10, the digits as written, not 8, their octal value.
TEST_F(LadderIODlgTest, TypedContactIsAcceptedAndClassified) {
    Open("");
    TypeStatement("ld x10");
    ClickOk();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << (ui.shown.empty() ? "" : ui.shown.front());
    EXPECT_EQ(dialog->Result().statementClass, 3);
    EXPECT_EQ(dialog->Result().resultOperand, "X010");
    EXPECT_EQ(dialog->Result().deviceNumber, 10);
    EXPECT_EQ(dialog->statementText, "ld x10") << "the text as typed, for the IL editor";
}

// One dialog takes all the refusals in turn and must still accept P62 at the end, which also fixes
// the limit between P62 and P63. The expected message is looked up by the error code, so the test
// ties code and message together without fixing the wording.
TEST_F(LadderIODlgTest, RefusedStatementsShowTheirErrorAndKeepTheDialogOpen) {
    const struct {
        const char* text;
        int32_t error;
    } cases[] = {{"", 38}, {"P63", 25}, {"P1234", 27}, {"LD X", 29}, {"NOSUCH K1", 25}};
    Open("");
    for (const auto& c : cases)
        ExpectRefusal(c.text, c.error, CResTextService::Instance()->FindLadErrorStr(c.error));
    TypeStatement("P62");
    ClickOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Result().statementClass, 2);
    EXPECT_EQ(dialog->Result().resultOperand, "P62");
}

// The dialog opens with a whole statement, yet Result() must stay at class 0 with an empty
// operand, because nothing was confirmed.
TEST_F(LadderIODlgTest, CancelRightAfterOpeningLeavesNoResult) {
    Open("MOV K1 D0");
    QTest::mouseClick(Control<QPushButton>(2), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->Result().statementClass, 0);
    EXPECT_EQ(dialog->Result().resultOperand, "");
}

// The caller outweighs the column: at column 0 the ladder program gets LD but the IL editor gets
// MOV. P0, proposed at column -1, is the one case that opens without the details.
TEST_F(LadderIODlgTest, EmptyTextProposesAStatementByCursorColumn) {
    const struct {
        int32_t column;
        EntryCaller caller;
        const char* statement;
        bool details;
    } cases[] = {{0, EntryCaller::LadderProgram, "LD", true},
                 {-1, EntryCaller::LadderProgram, "P0", false},
                 {3, EntryCaller::LadderProgram, "MOV", true},
                 {0, EntryCaller::IlEditor, "MOV", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Open("", 0, c.column, c.caller);
        EXPECT_EQ(Statement(), c.statement);
        EXPECT_EQ(dialog->DetailsShown(), c.details);
        dialog->reject();
    }
}

TEST_F(LadderIODlgTest, CoilPictureWithTimerShowsThePresetRow) {
    Open("T0 K50", 5);
    EXPECT_EQ(dialog->OutTimerCounterMode(), 1);
    EXPECT_FALSE(Device(2)->isHidden());
    EXPECT_EQ(Device(1)->currentText(), QStringLiteral("T"));
    EXPECT_EQ(Device(2)->currentText(), QStringLiteral("K"));
    EXPECT_EQ(Control<QLineEdit>(Dlg::kNumberEditBase + 2)->text(), QStringLiteral("50"));
    EXPECT_TRUE(Control<QComboBox>(Dlg::kPictureListId)->isEnabled());
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("ladder_io_coil_timer")).isEmpty());
    // Back to an output coil: the preset row goes.
    Choose(Device(1), "Y");
    EXPECT_TRUE(Device(2)->isHidden());
    Choose(Device(1), "T");
    EXPECT_FALSE(Device(2)->isHidden());
    // After the switch to Y and back the preset is entered anew, so the test does not depend on
    // what the row kept while hidden. Selecting the number first makes "50" replace it instead of
    // adding to it.
    Choose(Control<QComboBox>(Dlg::kDeviceListBase + 2), "K");
    Control<QLineEdit>(Dlg::kNumberEditBase + 2)->setFocus();
    Control<QLineEdit>(Dlg::kNumberEditBase + 2)->selectAll();
    QTest::keyClicks(Control<QLineEdit>(Dlg::kNumberEditBase + 2), "50");
    EXPECT_EQ(Statement(), "T0 K50");
    ClickOk();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Result().statementClass, 11);
    EXPECT_EQ(dialog->Result().resultOperand, "T0");
}

// The first operand is put together from four controls: K with group 4, M from the device KnM,
// number 10 and index Z1 give K4M10Z1. The group list appears once a grouped device is chosen.
TEST_F(LadderIODlgTest, OperandRowsComposeTheStatement) {
    Open("MOV K10 D0");
    EXPECT_EQ(Device(1)->currentText(), QStringLiteral("K"));
    EXPECT_EQ(Control<QLineEdit>(Dlg::kNumberEditBase + 1)->text(), QStringLiteral("10"));
    EXPECT_FALSE(Device(2)->isHidden());
    EXPECT_TRUE(Device(3)->isHidden());
    Choose(Device(1), "KnM");
    auto* group = Control<QComboBox>(Dlg::kGroupListBase + 1);
    ASSERT_FALSE(group->isHidden());
    EXPECT_EQ(group->count(), 4);
    Choose(group, "4");
    auto* number = Control<QLineEdit>(Dlg::kNumberEditBase + 1);
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "10");
    Choose(Control<QComboBox>(Dlg::kIndexListBase + 1), "Z1");
    EXPECT_EQ(Statement(), "MOV K4M10Z1 D0");
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("ladder_io_group_row")).isEmpty());
    // The spin steps the number within the device's range.
    auto* spin = Control<OperandSpin>(Dlg::kSpinBase + 2);
    // The click point picks the arrow: 5 pixels from the right edge, at three quarters of the
    // height for down and at one quarter for up. Down from D0 wraps to the top of the range, 8511,
    // and up from there wraps back to 0.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 5, spin->height() * 3 / 4));
    EXPECT_EQ(Statement(), "MOV K4M10Z1 D8511");
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 5, spin->height() / 4));
    EXPECT_EQ(Statement(), "MOV K4M10Z1 D0");
    ClickOk();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Result().tokens, (std::vector<std::string>{"MOV", "K4M10Z1", "D0"}));
}

TEST_F(LadderIODlgTest, NameListReplacesOnlyTheMnemonic) {
    Open("MOV K1 D0");
    Choose(Control<QComboBox>(Dlg::kNameListId), "DMOV");
    // The blank is compared too, so a longer name that merely starts with DMOV would not pass.
    EXPECT_EQ(Statement().substr(0, 5), "DMOV ");
    EXPECT_EQ(Control<QComboBox>(Dlg::kPictureListId)->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>(Dlg::kGroupListBase + 1)->isHidden(), true);
}

// A valid instruction whose device the model lacks is refused naming the
// device and the numbers the model has; any other refusal stays the
// library's "Invalid instruction!".
TEST_F(LadderIODlgTest, ADeviceTheModelLacksIsNamedWithItsRange) {
    // The conversion library itself knows which devices a model has.
    ReplaceVorbixLib(std::make_unique<CVorbixLib>());
    // All four give error 25 and differ in the message. X9 has a digit that octal lacks, X777 lies
    // above X377, and Y400 is the first number past Y377. The X5 of the last case is within the
    // range, so the word LDD is at fault and the general text appears. The device is named in
    // upper case even when typed as x777.
    const struct {
        const char* text;
        std::string shown;
    } cases[] = {
        {"LD X9", std::string("此机型没有元件X9：它的X元件为X000-X377(八进制)。")},
        {"ld x777", std::string("此机型没有元件X777：它的X元件为X000-X377(八进制)。")},
        {"OUT Y400", std::string("此机型没有元件Y400：它的Y元件为Y000-Y377(八进制)。")},
        {"LDD X5", CResTextService::Instance()->FindLadErrorStr(25)},
    };
    Open("");
    for (const auto& c : cases)
        ExpectRefusal(c.text, 25, c.shown);
    TypeStatement("LD X7");
    ClickOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(LadderIODlgTest, TypingLaysTheRowsOutForTheWord) {
    Open("LD X0");
    EXPECT_TRUE(Device(2)->isHidden());
    // With the details shown, typing keeps the detail text in step.
    QTest::keyClick(Edit(), Qt::Key_F1);
    // Kept as the baseline: the text must differ once another instruction is typed.
    const QString ldDetail = Control<QPlainTextEdit>(Dlg::kDetailTextId)->toPlainText();
    TypeStatement("SMOV D0");
    EXPECT_NE(Control<QPlainTextEdit>(Dlg::kDetailTextId)->toPlainText(), ldDetail);
    EXPECT_EQ(Control<QComboBox>(Dlg::kNameListId)->currentText(), QStringLiteral("SMOV"));
    EXPECT_EQ(Control<QLineEdit>(Dlg::kNumberEditBase + 1)->text(), QStringLiteral("0"));
    // Only D0 was typed, so this 1 is filled in by the dialog. Row 5 showing below means that the
    // rows follow the instruction's operands, not the number of operands typed so far.
    EXPECT_EQ(Control<QLineEdit>(Dlg::kNumberEditBase + 2)->text(), QStringLiteral("1"));
    EXPECT_FALSE(Device(5)->isHidden());
}

// A word that is no instruction and completes to none leaves no
// instruction's fields beside the text, before OK refuses it and after.
TEST_F(LadderIODlgTest, AWordOfNoInstructionShowsNoInstructionsFields) {
    Open("MOV K1 D0");
    QTest::keyClick(Edit(), Qt::Key_F1);
    // QQ comes without an operand, while LDD X5 has one that is valid after LD; the rows must stay
    // hidden for both, since the word decides.
    for (const char* text : {"QQ", "LDD X5"}) {
        SCOPED_TRACE(text);
        TypeStatement(text);
        ClickOk();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Statement(), text);
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE(Device(k)->isHidden()) << k;
        EXPECT_EQ(Control<QComboBox>(Dlg::kNameListId)->currentText(), QString());
        // -1 is Qt's index for no current entry, so no category is left selected from MOV.
        EXPECT_EQ(Control<QComboBox>(Dlg::kCategoryListId)->currentIndex(), -1);
        EXPECT_TRUE(Control<QPlainTextEdit>(Dlg::kDetailTextId)->toPlainText().isEmpty());
    }
    // An instruction typed again brings its fields back.
    TypeStatement("LD X5");
    EXPECT_FALSE(Device(1)->isHidden());
    EXPECT_EQ(Control<QComboBox>(Dlg::kNameListId)->currentText(), QStringLiteral("LD"));
    EXPECT_TRUE(test::SaveScreenshot(*dialog, QStringLiteral("ladder_io_ld_x5")).size() > 0);
}

// The key opens the details and the button closes them, so both are shown to work the same switch.
// The button's caption changes with the state, and the height must return to exactly the compact
// value.
TEST_F(LadderIODlgTest, F1SwitchesBetweenCompactAndFull) {
    Open("MOV K1 D0");
    auto* button = Control<QPushButton>(Dlg::kDetailButtonId);
    const int compact = dialog->height();
    EXPECT_EQ(ToCodePage(button->text()), ResourceString(61630));
    EXPECT_TRUE(test::SaveScreenshot(*dialog, QStringLiteral("ladder_io_compact")).size() > 0);
    QTest::keyClick(Edit(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->DetailsShown());
    EXPECT_GT(dialog->height(), compact);
    EXPECT_EQ(ToCodePage(button->text()), ResourceString(61629));
    EXPECT_FALSE(Control<QPlainTextEdit>(Dlg::kDetailTextId)->toPlainText().isEmpty());
    EXPECT_TRUE(test::SaveScreenshot(*dialog, QStringLiteral("ladder_io_full")).size() > 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->DetailsShown());
    EXPECT_EQ(dialog->height(), compact);
}

TEST_F(LadderIODlgTest, ASingleTypedCharacterIsTypedAgain) {
    Open("m");
    QApplication::processEvents();
    EXPECT_EQ(Statement(), "m");
    EXPECT_GT(Control<CIOComboBox>(Dlg::kStatementBoxId)->count(), 0);
    // The list offers upper-case names for the lower-case "m", while the statement itself keeps
    // the letter as typed.
    EXPECT_EQ(Control<CIOComboBox>(Dlg::kStatementBoxId)->itemText(0).left(1), QStringLiteral("M"));
}

TEST_F(LadderIODlgTest, OneEnterAcceptsATypedStatementWhileTheCompletionListIsOpen) {
    const struct {
        const char* typed;
        const char* mnemonic;
    } cases[] = {{"END", "END"}, {"anb", "ANB"}, {"MPP", "MPP"}, {"LD X0", "LD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open("MOV K1 D0");
        // With the old statement selected, the first key replaces it. TypeKeys, unlike
        // TypeStatement, leaves the completion list open, which is the state under test.
        Edit()->selectAll();
        TypeKeys(c.typed);
        Press(Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible())
            << Edit()->text().toStdString() << " " << (ui.shown.empty() ? "" : ui.shown.back());
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        // Guards the access to tokens[0]. For "LD X0" that first token is the mnemonic without its
        // operand.
        ASSERT_FALSE(dialog->Result().tokens.empty());
        EXPECT_EQ(dialog->Result().tokens[0], c.mnemonic);
    }
}

TEST_F(LadderIODlgTest, EnterOnAChosenCompletionTakesItAndTheNextEnterAccepts) {
    Open("MOV K1 D0");
    Edit()->selectAll();
    TypeKeys("MP");
    ASSERT_TRUE(ListOpen());
    Press(Qt::Key_Down);
    // Read before Enter, which closes the list.
    const QString chosen =
        Control<CIOComboBox>(Dlg::kStatementBoxId)->view()->currentIndex().data().toString();
    ASSERT_FALSE(chosen.isEmpty());
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Edit()->text(), chosen);
    // The cursor stands behind the word, so the user can go straight on to type operands.
    EXPECT_EQ(Edit()->cursorPosition(), chosen.size());
    Press(Qt::Key_Return);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // The statement is the chosen word alone, so the entry that Down reaches after "MP" must be an
    // instruction that is accepted without operands.
    EXPECT_EQ(dialog->Result().tokens, (std::vector<std::string>{ToCodePage(chosen)}));
}

TEST_F(LadderIODlgTest, EscapeClosesTheOpenCompletionListBeforeTheDialog) {
    Open("MOV K1 D0");
    Edit()->selectAll();
    // Each time the list opens again as the user types on.
    for (const char* typed : {"M", "P", "S"}) {
        SCOPED_TRACE(typed);
        TypeKeys(typed);
        ASSERT_TRUE(ListOpen());
        Press(Qt::Key_Escape);
        EXPECT_FALSE(ListOpen());
        ASSERT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(Edit()->text(), QStringLiteral("MPS"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("ladder_io_after_escape")).isEmpty());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Here the text is there when the dialog opens, instead of being typed into it.
TEST_F(LadderIODlgTest, TheCategoryListShowsACategoryOnlyForAnInstruction) {
    Open("QQ K1");
    EXPECT_EQ(Control<QComboBox>(Dlg::kCategoryListId)->currentIndex(), -1);
    dialog->reject();
    Open("MOV K1 D0");
    EXPECT_GE(Control<QComboBox>(Dlg::kCategoryListId)->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>(Dlg::kNameListId)->currentText(), QStringLiteral("MOV"));
}

// Over 200 bytes as the statement is written: a Chinese character counts
// two, so 99 of them and one more key are not too long.
TEST_F(LadderIODlgTest, LongStatementWarnsWhileTyping) {
    // The last key counts as well: 200 digits and one more make 201 bytes, over the limit, while
    // 99 Chinese characters make 198 and with the key 199.
    const struct {
        QString text;
        bool warns;
    } cases[] = {
        {QString(200, QLatin1Char('1')), true},
        {QString(99, QChar(0x6CE8)), false},
    };
    for (const auto& c : cases) {
        // Cleared before Open, so a message shown while opening would fail the case too.
        ui.shown.clear();
        Open("MOV K1 D0");
        Edit()->setFocus();
        Edit()->setText(c.text);
        // Puts the cursor at the end without selecting, so the key is added to the text and does
        // not replace it.
        Edit()->end(false);
        QTest::keyClick(Edit(), Qt::Key_2);
        EXPECT_EQ(ui.shown, c.warns ? std::vector<std::string>{ResourceString(Dlg::kLongStatementMessage)}
                                    : std::vector<std::string>{})
            << c.text.size();
    }
}

} // namespace
} // namespace qv
