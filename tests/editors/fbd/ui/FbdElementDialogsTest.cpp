// The pin-count, label, pointer and device element dialogs through real
// typing, spinning and clicking, offscreen, and how each looks in the three
// interface languages.
#include "FbdDialogInput.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/ui/CFBDInputDlg.h"
#include "editors/fbd/ui/CFBDIoDlg.h"
#include "editors/fbd/ui/CFBDLabelDlg.h"
#include "editors/fbd/ui/CFBDOutputPropDlg.h"
#include "editors/fbd/ui/CFBDPinCountDlg.h"
#include "editors/fbd/ui/CFBDPointerDlg.h"
#include "instructions/CreateElementOfType.h"
#include "platform/CodePage.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "support/ElementLinks.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/TypedCharacters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// Opens the element dialogs directly, without the view, and works them through their controls. A
// test fills the dialog's public fields, shows it without blocking, types or clicks, and reads the
// same fields once OK has accepted; a refused OK or a dropped edit leaves them as they were.
// ScriptedUiServices stands in for message boxes: it records texts and captions and hands out the
// answers set beforehand, so it is made before the dialog that may ask. The tests also cover which
// numbers the lists hold, how a number is written back, and how closing treats unsaved input.
void ShowDialog(QDialog& dialog) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

void ClickOk(QDialog& dialog) {
    // A real click runs the dialog's own checks, so the dialog may still be open afterwards;
    // callers look at result or isVisible.
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
}

// Types into an edit after selecting all of it.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // With everything selected the first key replaces the old text. Typing passes the edit's
    // filter one character at a time, which setting the text directly would not show.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The ranges are returned by value, so they outlive the model that worked them out.
DeviceRanges RangesOf(int32_t family) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    return model.Ranges();
}

TEST(FbdPinCountDialog, TypingSpinningAndOk) {
    ScriptedUiServices ui;
    CFBDPinCountDlg dialog;
    dialog.caption = "AND";
    dialog.pinCount = 3;
    ShowDialog(dialog);
    auto* edit = FindControl<QLineEdit>(dialog, CFBDPinCountDlg::kCountEditId);
    EXPECT_EQ(edit->text(), "3");
    // 16 cannot be typed: the edit returns to 1.
    Retype(edit, "16");
    EXPECT_EQ(edit->text(), "1");
    auto* spin = FindControl<QAbstractSpinBox>(dialog, CFBDPinCountDlg::kSpinId);
    // Goes from the typed 1 to 2. The spin's range is 2 to 15, but typing has to let a 1 through,
    // since 10 to 15 begin with it; the lower limit is therefore left to OK.
    spin->stepBy(1);
    EXPECT_EQ(edit->text(), "2");
    spin->stepBy(-1);
    EXPECT_EQ(edit->text(), "2"); // the spin stops at 2
    Retype(edit, "15");
    spin->stepBy(1);
    EXPECT_EQ(edit->text(), "15");
    // 1 and OK: message, still open.
    Retype(edit, "1");
    ClickOk(dialog);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CFBDPinCountDlg::kTooFewPinsMessage));
    EXPECT_TRUE(dialog.isVisible());
    // The refused OK has not touched the field, although the edit now shows 1.
    EXPECT_EQ(dialog.pinCount, 3);
    Retype(edit, "7");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pinCount, 7);
}

TEST(FbdLabelDialog, TypingAndOk) {
    ScriptedUiServices ui;
    CFBDLabelDlg dialog;
    dialog.deviceText = "P64";
    ShowDialog(dialog);
    auto* combo = FindControl<QComboBox>(dialog, CFBDLabelDlg::kComboId);
    // The list leaves out P63: P0 to P255 would be 256 items, and without it 255 remain.
    // Sixty-three items, P0 to P62, stand before P64, which puts it at index 63.
    EXPECT_EQ(combo->count(), 255);
    EXPECT_EQ(combo->currentIndex(), 63);
    QLineEdit* edit = combo->lineEdit();
    Retype(edit, "P2A"); // the letter is refused
    EXPECT_EQ(edit->text(), "P2");
    // The whole text is selected, so an accepted X would replace it. The refusal has to bring back
    // P2 rather than leave the edit empty.
    Retype(edit, "X");
    EXPECT_EQ(edit->text(), "P2");
    // Each character is allowed, so the edit takes P63; that the list lacks it comes out on OK.
    Retype(edit, "P63");
    ClickOk(dialog);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CFBDJumpTargetDlg::kBadNumberMessage));
    EXPECT_EQ(ui.captions[0], ResourceString(CFBDJumpTargetDlg::kBadNumberCaption));
    EXPECT_TRUE(dialog.isVisible());
    Retype(edit, "P012");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A label keeps its leading zero as typed, while the pointer, input and output dialogs rewrite
    // the number.
    EXPECT_EQ(dialog.deviceText, "P012");
}

TEST(FbdPointerDialog, OpensOnTheItemAndPadsTheNumber) {
    ScriptedUiServices ui;
    CFBDPointerDlg dialog;
    dialog.deviceText = "I101";
    ShowDialog(dialog);
    auto* combo = FindControl<QComboBox>(dialog, CFBDPointerDlg::kComboId);
    EXPECT_EQ(combo->count(), 816);
    EXPECT_EQ(combo->currentIndex(), 17);
    // I015 has the right letter and three digits but is not in the list, so OK refuses it with one
    // message.
    Retype(combo->lineEdit(), "I015");
    ClickOk(dialog);
    EXPECT_EQ(ui.shown.size(), 1u);
    Retype(combo->lineEdit(), "I5");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Short numbers are filled with zeros to three digits: I5 becomes I005.
    EXPECT_EQ(dialog.deviceText, "I005");
}

TEST(FbdPointerDialog, CancelAskedNoLeavesTheText) {
    ScriptedUiServices ui;
    ui.answers = {MsgBox::IdNo};
    CFBDPointerDlg dialog;
    dialog.deviceText = "I020";
    ShowDialog(dialog);
    Retype(FindControl<QComboBox>(dialog, CFBDPointerDlg::kComboId)->lineEdit(), "I7");
    // The typed I7 differs from I020, so Cancel asks first; the scripted No closes the dialog and
    // leaves deviceText alone.
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.deviceText, "I020");
}

TEST(FbdInputDialog, OctalListAndContactForm) {
    CFBDInputDlg dialog;
    dialog.deviceText = "X010";
    dialog.contactForm = 2;
    ShowDialog(dialog);
    auto* combo = FindControl<QComboBox>(dialog, CFBDInputDlg::kComboId);
    // The 256 items are X000 to X377 in octal, so X010 is at index 8.
    EXPECT_EQ(combo->count(), 256);
    EXPECT_EQ(combo->currentIndex(), 8);
    // The ids of the form buttons follow one another, so form n is the button kContactFormId + n.
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, CFBDInputDlg::kContactFormId + 2)->isChecked());
    Retype(combo->lineEdit(), "X4A");
    EXPECT_EQ(combo->lineEdit()->text(), "X4");
    Retype(combo->lineEdit(), "X40");
    ClickRadio(FindControl<QRadioButton>(dialog, CFBDInputDlg::kContactFormId + 1));
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The number is written back with three octal digits: X40 gives X040.
    EXPECT_EQ(dialog.deviceText, "X040");
    EXPECT_EQ(dialog.contactForm, 1);
}

// The device element dialogs and the label and pointer dialogs, each made
// for the test with its device text.
template <class Dialog> std::unique_ptr<QtDialog> DeviceDialog(const char* deviceText, int32_t kind = 0) {
    auto dialog = std::make_unique<Dialog>();
    // Dialogs without a kind field skip this line, and the kind argument then has no effect. This
    // lets one helper serve both sorts.
    if constexpr (requires { dialog->kind; }) dialog->kind = kind;
    dialog->deviceText = deviceText;
    return dialog;
}

// A number the list lacks, typed whole, is refused by OK with a message;
// the dialog stays open on its field with the text selected.
TEST(FbdDeviceDialogs, ANumberTheListLacksIsRefusedOnTheField) {
    struct Case {
        const char* typed;
        // A factory rather than a dialog, so that each run gets a fresh one that no earlier run
        // has typed into.
        std::function<std::unique_ptr<QtDialog>()> make;
        int comboId;
        int32_t message;
        int32_t caption;
    };
    constexpr int32_t kDevice = CFBDDeviceDlg::kBadNumberMessage;
    constexpr int32_t kDeviceCaption = CFBDDeviceDlg::kBadNumberCaption;
    constexpr int32_t kTarget = CFBDJumpTargetDlg::kBadNumberMessage;
    constexpr int32_t kTargetCaption = CFBDJumpTargetDlg::kBadNumberCaption;
    // X9 and Y18 hold digits that octal lacks, and X400 is 256, one past X377. T512, C256, S4096
    // and P256 have plain decimal digits but are not in their lists. The dialogs here keep their
    // default family and ranges.
    const Case cases[] = {
        {"X9", [] { return DeviceDialog<CFBDInputDlg>("X010"); }, CFBDInputDlg::kComboId, kDevice,
         kDeviceCaption},
        {"X400", [] { return DeviceDialog<CFBDInputDlg>("X010"); }, CFBDInputDlg::kComboId, kDevice,
         kDeviceCaption},
        {"Y18", [] { return DeviceDialog<CFBDIoDlg>("Y001", 0); }, CFBDIoDlg::kComboId, kDevice,
         kDeviceCaption},
        {"M8600", [] { return DeviceDialog<CFBDIoDlg>("M1", 1); }, CFBDIoDlg::kComboId, kDevice,
         kDeviceCaption},
        {"S4096", [] { return DeviceDialog<CFBDOutputPropDlg>("S1", 0); }, CFBDOutputPropDlg::kComboId,
         kDevice, kDeviceCaption},
        {"T512", [] { return DeviceDialog<CFBDOutputPropDlg>("T1", 1); }, CFBDOutputPropDlg::kComboId,
         kDevice, kDeviceCaption},
        {"C256", [] { return DeviceDialog<CFBDOutputPropDlg>("C1", 2); }, CFBDOutputPropDlg::kComboId,
         kDevice, kDeviceCaption},
        {"P256", [] { return DeviceDialog<CFBDLabelDlg>("P1"); }, CFBDLabelDlg::kComboId, kTarget,
         kTargetCaption},
        {"I900", [] { return DeviceDialog<CFBDPointerDlg>("I001"); }, CFBDPointerDlg::kComboId, kTarget,
         kTargetCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Made anew for each case, so the message count starts at zero, and declared before the
        // dialog, so it is destroyed after it.
        ScriptedUiServices ui;
        std::unique_ptr<QtDialog> dialog = c.make();
        ShowDialog(*dialog);
        QLineEdit* edit = FindControl<QComboBox>(*dialog, c.comboId)->lineEdit();
        Retype(edit, QString::fromLatin1(c.typed));
        // The edit must have let the whole text through; otherwise OK would be judging a shortened
        // number, and X9 might pass as X.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        ClickOk(*dialog);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], ResourceString(c.message));
        EXPECT_EQ(ui.captions[0], ResourceString(c.caption));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // Focus and selection together mean that the next key typed replaces the refused number at
        // once.
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText(), QString::fromLatin1(c.typed));
    }
}

// A number typed or spun, a form chosen or a comment typed in the element
// dialogs is not dropped by Escape or the window's close unasked: Yes takes
// it as OK, No drops it, Cancel keeps the dialog open. Unchanged, they
// close unasked.
TEST(FbdElementDialogs, ClosingAsksBeforeDroppingWhatWasTyped) {
    auto source = CreateElementOfType(70000);
    auto m = CreateElementOfType(70002);
    // The coil needs its link: an element without one has its comment field disabled, and the
    // comment case could type nothing. Both elements are declared ahead of the dialogs, which hold
    // a plain pointer to m.
    Connect(source.get(), m.get());
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QtDialog>()> make;
        std::function<void(QtDialog&)> change; // none: nothing changed
    };
    const auto retypeCombo = [](int comboId, const char* text) {
        // Both values are captured by copy, because the returned function runs long after this
        // call has ended.
        return [comboId, text](QtDialog& dialog) {
            Retype(FindControl<QComboBox>(dialog, comboId)->lineEdit(), QString::fromLatin1(text));
        };
    };
    // The values typed here are ones OK accepts. With a number the list lacks, a Yes would end in
    // the refusal message and the dialog would stay open.
    const Case cases[] = {
        {"pin count typed",
         [] {
             auto dialog = std::make_unique<CFBDPinCountDlg>();
             dialog->pinCount = 3;
             return dialog;
         },
         [](QtDialog& dialog) {
             Retype(FindControl<QLineEdit>(dialog, CFBDPinCountDlg::kCountEditId), "7");
         }},
        {"pin count spun",
         [] {
             auto dialog = std::make_unique<CFBDPinCountDlg>();
             dialog->pinCount = 3;
             return dialog;
         },
         [](QtDialog& dialog) {
             // The change comes from the spin alone, with no key typed, and must count as an edit
             // too.
             FindControl<QAbstractSpinBox>(dialog, CFBDPinCountDlg::kSpinId)->stepBy(1);
         }},
        {"label", [] { return DeviceDialog<CFBDLabelDlg>("P1"); },
         retypeCombo(CFBDLabelDlg::kComboId, "P12")},
        {"pointer", [] { return DeviceDialog<CFBDPointerDlg>("I001"); },
         retypeCombo(CFBDPointerDlg::kComboId, "I7")},
        {"input number", [] { return DeviceDialog<CFBDInputDlg>("X010"); },
         retypeCombo(CFBDInputDlg::kComboId, "X40")},
        {"input contact form", [] { return DeviceDialog<CFBDInputDlg>("X010"); },
         [](QtDialog& dialog) {
             ClickRadio(FindControl<QRadioButton>(dialog, CFBDInputDlg::kContactFormId + 1));
         }},
        {"output number", [] { return DeviceDialog<CFBDOutputPropDlg>("T1", 1); },
         retypeCombo(CFBDOutputPropDlg::kComboId, "T5")},
        {"coil comment",
         [&m] {
             auto dialog = std::make_unique<CFBDIoDlg>();
             dialog->kind = 1;
             dialog->element = m.get();
             dialog->deviceText = "M1";
             return dialog;
         },
         [](QtDialog& dialog) {
             QTest::keyClicks(FindControl<QPlainTextEdit>(dialog, CFBDDeviceDlg::kCommentEditId), "ab");
         }},
        {"unchanged", [] { return DeviceDialog<CFBDIoDlg>("Y001", 0); }, {}},
    };
    enum class Way { Escape, Close };
    for (const Case& c : cases) {
        for (Way way : {Way::Escape, Way::Close}) {
            // Each case runs with two ways of closing and three answers, so six times; nine cases
            // make 54 runs, told apart by the trace text.
            for (int answer : {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel}) {
                SCOPED_TRACE(testing::Message() << c.what << " " << int(way) << " " << answer);
                ScriptedUiServices ui;
                ui.answers = {answer};
                std::unique_ptr<QtDialog> dialog = c.make();
                ShowDialog(*dialog);
                if (c.change) c.change(*dialog);
                if (way == Way::Escape) QTest::keyClick(dialog.get(), Qt::Key_Escape);
                if (way == Way::Close) dialog->close();
                // Nothing was changed, so no question may come up and the scripted answer stays
                // unused.
                if (!c.change) {
                    EXPECT_TRUE(ui.shown.empty());
                    EXPECT_FALSE(dialog->isVisible());
                    continue;
                }
                EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
                EXPECT_EQ(dialog->isVisible(), answer == MsgBox::IdCancel);
                // After Cancel the dialog is still open and has no result yet; Rejected is the
                // value QDialog starts with, so the same comparison fits No and Cancel.
                EXPECT_EQ(dialog->result(), answer == MsgBox::IdYes ? QDialog::Accepted : QDialog::Rejected);
            }
        }
    }
}

// The dialog of an M8000 coil fed by a contact, for the QH family.
struct CoilDialogRig {
    std::unique_ptr<CElement> source = CreateElementOfType(70000);
    std::unique_ptr<CElement> m = CreateElementOfType(70002);
    CFBDIoDlg dialog;
    CoilDialogRig() {
        Connect(source.get(), m.get());
        dialog.kind = 1;
        dialog.family = ModelMode::QH;
        dialog.ranges = RangesOf(ModelMode::QH);
        dialog.element = m.get();
        dialog.deviceText = "M8000";
    }
};

TEST(FbdIoDialog, FamilyListsCoilFormAndComment) {
    CoilDialogRig rig;
    CFBDIoDlg& dialog = rig.dialog;
    dialog.coilForm = 1;
    dialog.comment = "ABCDEFGHIJKLMNOPQRST";
    ShowDialog(dialog);
    // The index is not the device number: 1536 items come before M8000 in this family's list.
    EXPECT_EQ(FindControl<QComboBox>(dialog, CFBDIoDlg::kComboId)->currentIndex(), 1536);
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, CFBDDeviceDlg::kCoilFormId + 1)->isChecked());
    auto* comment = FindControl<QPlainTextEdit>(dialog, CFBDDeviceDlg::kCommentEditId);
    EXPECT_TRUE(comment->isEnabled());
    // The 20 characters are shown as a line of 16 and one of 4. The break belongs to the display,
    // not to the comment.
    EXPECT_EQ(comment->toPlainText(), "ABCDEFGHIJKLMNOP\nQRST");
    // A line break typed by the user does not reach the element.
    comment->moveCursor(QTextCursor::End);
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClicks(comment, "UV");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both the break put in for display and the typed one are gone: 20 characters plus UV give 22
    // in one piece.
    EXPECT_EQ(dialog.comment, "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(dialog.deviceText, "M8000");
}

// A comment of Chinese characters (one the project's code page lacks among
// them) shows in lines of 16 bytes as the code page writes it, takes a
// character typed at its end onto a new line and refuses one past 64 bytes;
// OK gives back every character.
TEST(FbdIoDialog, ACommentOfChineseCharactersKeepsThemInLinesOf16Bytes) {
    // The code page is shared by the whole process, so it is kept here and put back at the end;
    // later tests would otherwise count bytes by Big5.
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Big5_950);
    CoilDialogRig rig;
    CFBDIoDlg& dialog = rig.dialog;
    const std::string lines = "马達運轉反饋溫度馬達運轉反饋溫度馬達運轉反饋溫度";
    dialog.comment = lines; // 24 characters: 48 bytes, three lines
    ShowDialog(dialog);
    auto* comment = FindControl<QPlainTextEdit>(dialog, CFBDDeviceDlg::kCommentEditId);
    // Eight characters of two bytes fill a line of 16. The first line breaks after eight as well,
    // although it begins with the character the code page lacks.
    EXPECT_EQ(comment->toPlainText(),
              QString::fromUtf8("马達運轉反饋溫度\n馬達運轉反饋溫度\n馬達運轉反饋溫度"));
    comment->moveCursor(QTextCursor::End);
    TypeCharacters(comment, QString::fromUtf8("壓"));
    EXPECT_EQ(comment->toPlainText(),
              QString::fromUtf8("马達運轉反饋溫度\n馬達運轉反饋溫度\n馬達運轉反饋溫度\n壓"));
    // Wrapping rewrites the text while the user types. The cursor has to end up behind the new
    // character, or the next one would land in the wrong place.
    EXPECT_EQ(comment->textCursor().position(), comment->toPlainText().size());
    // Seven more fill the 64 bytes; the next is refused.
    TypeCharacters(comment, QString::fromUtf8("力開關閥門電機"));
    // The comment holds 24 + 1 + 7 = 32 characters, which are 64 bytes, so there is no room for
    // this one.
    TypeCharacters(comment, QString::fromUtf8("組"));
    EXPECT_EQ(comment->textCursor().position(), comment->toPlainText().size());
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The result equals the original text plus the eight accepted characters, without line breaks
    // and without the refused one.
    EXPECT_EQ(dialog.comment, lines + "壓力開關閥門電機");
    SetSystemCodePage(saved);
}

TEST(FbdIoDialog, UnlinkedInputShowsTheCommentDisabled) {
    // The element has no link, so the comment field and its label are disabled; the stored text is
    // still shown.
    auto y = CreateElementOfType(70001);
    CFBDIoDlg dialog;
    dialog.kind = 0;
    dialog.element = y.get();
    dialog.deviceText = "Y017";
    dialog.comment = "stored";
    ShowDialog(dialog);
    auto* comment = FindControl<QPlainTextEdit>(dialog, CFBDDeviceDlg::kCommentEditId);
    EXPECT_FALSE(comment->isEnabled());
    EXPECT_FALSE(FindControl(dialog, CFBDDeviceDlg::kCommentLabelId)->isEnabled());
    EXPECT_EQ(comment->toPlainText(), "stored");
    // Y017 is octal, 1*8 + 7 = 15.
    EXPECT_EQ(FindControl<QComboBox>(dialog, CFBDIoDlg::kComboId)->currentIndex(), 15);
}

TEST(FbdOutputPropDialog, TimerOfFamily3AndRefusedGap) {
    ScriptedUiServices ui;
    auto t = CreateElementOfType(70004);
    CFBDOutputPropDlg dialog;
    dialog.kind = 1;
    dialog.family = ModelMode::VB8;
    dialog.ranges = RangesOf(ModelMode::VB8);
    dialog.element = t.get();
    dialog.deviceText = "T196";
    ShowDialog(dialog);
    auto* combo = FindControl<QComboBox>(dialog, CFBDOutputPropDlg::kComboId);
    // The list of this family jumps from T39 to T196: T0 to T39 are 40 items, so T196 is at index
    // 40 and T40 lies in the gap.
    EXPECT_EQ(combo->currentIndex(), 40);
    Retype(combo->lineEdit(), "T40");
    ClickOk(dialog);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CFBDDeviceDlg::kBadNumberMessage));
    EXPECT_EQ(ui.captions[0], ResourceString(CFBDDeviceDlg::kBadNumberCaption));
    EXPECT_TRUE(dialog.isVisible());
    Retype(combo->lineEdit(), "T039");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Timers lose their leading zeros, so T039 is written back as T39.
    EXPECT_EQ(dialog.deviceText, "T39");
}

TEST(FbdOutputPropDialog, LeadingZerosAndLetterAlone) {
    CFBDOutputPropDlg dialog;
    dialog.kind = 0;
    dialog.deviceText = "S0";
    ShowDialog(dialog);
    Retype(FindControl<QComboBox>(dialog, CFBDOutputPropDlg::kComboId)->lineEdit(), "S05");
    ClickOk(dialog);
    EXPECT_EQ(dialog.deviceText, "S5");
    CFBDOutputPropDlg counter;
    counter.kind = 2;
    counter.deviceText = "C3";
    ShowDialog(counter);
    // A letter with no digits counts as number 0 and is accepted, which gives C0.
    Retype(FindControl<QComboBox>(counter, CFBDOutputPropDlg::kComboId)->lineEdit(), "C");
    ClickOk(counter);
    EXPECT_EQ(counter.deviceText, "C0");
}

TEST(FbdElementDialogs, LookInEveryLanguage) {
    auto source = CreateElementOfType(70000);
    auto m = CreateElementOfType(70002);
    Connect(source.get(), m.get());
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        // The dialogs are made after the scope in each round, so they are built with the texts of
        // that language.
        InterfaceLanguageScope scope(language.language);
        const QString suffix = QString::fromLatin1(language.name);
        // The layout check runs on the shown dialog, whose sizes are settled by then. The
        // picture's name joins dialog and language, so no language overwrites the pictures of
        // another.
        auto check = [&](QDialog& dialog, const char* name) {
            ShowDialog(dialog);
            ExpectTextsFitWithoutOverlap(dialog);
            SaveScreenshot(dialog, QStringLiteral("fbd_%1_%2").arg(QLatin1String(name), suffix));
        };
        CFBDPinCountDlg pins;
        pins.caption = "AND";
        check(pins, "pin_count");
        CFBDLabelDlg label;
        label.deviceText = "P12";
        check(label, "label");
        CFBDPointerDlg pointer;
        pointer.deviceText = "I101";
        check(pointer, "pointer");
        CFBDInputDlg input;
        input.deviceText = "X010";
        check(input, "input");
        CFBDIoDlg io;
        io.kind = 1;
        io.element = m.get();
        io.deviceText = "M100";
        io.comment = "Motor start, line 2 conveyor";
        check(io, "io");
        CFBDOutputPropDlg output;
        output.kind = 1;
        output.element = m.get();
        output.deviceText = "T5";
        check(output, "output_prop");
    }
}

} // namespace
} // namespace qv::test
