/*
 * Drives the hot key dialog through its key list, its in-place cell editor and its buttons, and
 * finally through the command that opens it. The dialog gets the current, default and reserved
 * tables, edits a working copy, and gives out its outcome through Result. A recorded key is
 * checked when its editor loses the focus, not when it is typed. Questions raised on the way are
 * answered from the scripted services, so an answer must be queued before the step that asks.
 */
#include "app/ui/CHotKeyDlg.h"
#include "app/ui/HotKeyCommand.h"
#include "controls/ui/CKeyCellEdit.h"
#include "controls/ui/CKeyListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

namespace Row {
// These numbers index both the rows of the list and the entries of a HotKeyTable, so the two must
// stay in the same order.
enum : int32_t { OpenContact = 0, Coil = 4 };
}
constexpr int32_t kKeyColumn = 3;

class HotKeyDlgTest : public ::testing::Test {
protected:
    HotKeyDlgTest() {
        // Row 1 departs from its default F10, so the tests can tell the current table from the
        // default one. An entry holds two modifier flags and a key code: {1, 1, 'Q'} is shown as
        // Ctrl+Shift+Q. The change also leaves F10 free for another row.
        current = DefaultHotKeyTable();
        current[1] = {1, 1, 'Q'};
    }
    // Replaces any dialog opened before. The list belongs to the dialog, so its pointer is fetched
    // anew here and is not valid after the dialog is reset.
    void Open() {
        dialog = std::make_unique<CHotKeyDlg>(current, DefaultHotKeyTable(), ReservedHotKeyTable());
        ASSERT_TRUE(test::ShowActive(*dialog));
        list = dialog->KeyList();
    }
    // The point is in viewport coordinates, which is why Click sends the mouse event to the
    // viewport and not to the list itself.
    QPoint CellCentre(int32_t row, int32_t column) const {
        const Rect r = list->Geometry().SubItemRect(row, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Click(int32_t row, int32_t column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        // Lets the focus change and any posted work finish, so the caller sees the editor that
        // results from the click.
        QApplication::processEvents();
    }
    // Null when no editor is open, which the tests use to see whether a cell is being edited.
    CKeyCellEdit* Editor() const { return dynamic_cast<CKeyCellEdit*>(list->OpenEditor()); }
    // Leaves the open editor, as a click elsewhere in the dialog does.
    void Leave() {
        // Moving the focus to the list takes it from the editor, and that loss starts the key
        // check. A message shown by the check keeps the editor open, so such tests call this
        // twice.
        list->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    std::string Cell(int32_t row) const { return list->GetItemText(row, kKeyColumn); }
    QPushButton* Button(int id) const { return FindControl<QPushButton>(*dialog, id); }

    // Declared before the dialog and therefore destroyed after it, so the scripted services still
    // exist while the dialog is torn down.
    test::ScriptedUiServices ui;
    HotKeyTable current;
    std::unique_ptr<CHotKeyDlg> dialog;
    CKeyListCtrl* list = nullptr;
};

TEST_F(HotKeyDlgTest, OneRowPerToolWithItsCurrentAndDefaultKey) {
    Open();
    EXPECT_EQ(list->objectName(), QStringLiteral("1232"));
    EXPECT_EQ(list->Keys().m_nMode, 1);
    const ListContent& content = list->Content();
    ASSERT_EQ(content.ColumnCount(), 5);
    // The shares add up to 1. A viewport of 800 pixels gives 90, 110, 250, 200 and 150; the
    // tolerance of one pixel allows for rounding.
    const double shares[] = {0.1125, 0.1375, 0.3125, 0.25, 0.1875};
    int32_t total = 0;
    for (int32_t c = 0; c < 5; ++c) {
        EXPECT_EQ(content.Column(c).heading, ResourceString(62948 + c)) << c;
        EXPECT_NEAR(content.Column(c).width, list->viewport()->width() * shares[c], 1.0) << c;
        total += content.Column(c).width;
    }
    EXPECT_LE(total, list->viewport()->width()) << "the columns fit without scrolling";
    ASSERT_EQ(content.ItemCount(), 14);
    EXPECT_EQ(list->GetItemText(0, 0), "1");
    EXPECT_EQ(list->GetItemText(13, 0), "14");
    EXPECT_EQ(list->GetItemText(0, 1), "");
    EXPECT_EQ(list->GetItemText(Row::Coil, 2), ResourceString(62936));
    EXPECT_EQ(Cell(1), "Ctrl+Shift+Q");
    EXPECT_EQ(list->GetItemText(1, 4), "F10");
    EXPECT_EQ(list->GetItemText(13, 4), "Shift+F12");
    Click(2, 2);
    EXPECT_EQ(list->Keys().m_nHighlightRow, 2);
    EXPECT_EQ(Editor(), nullptr) << "only the current-key column is edited";
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("hotkey_dialog")).isEmpty());
}

// The tool column keeps its share of the width and grows with the list
// until the longest tool name of the display language fits (English names
// are longer than the Chinese ones).
TEST_F(HotKeyDlgTest, TheToolColumnHoldsEveryNameInEachLanguage) {
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        // The language is set before the dialog opens, so the names and the column width are made
        // for it. The dialog is reset at the end of each pass while that language still applies.
        test::InterfaceLanguageScope scope(language.language);
        Open();
        const int32_t width = list->Content().Column(2).width;
        for (int32_t row = 0; row < list->Content().ItemCount(); ++row) {
            const QString name = ToQString(list->GetItemText(row, 2));
            EXPECT_GT(width, list->fontMetrics().horizontalAdvance(name)) << name.toStdString();
        }
        dialog.reset();
    }
}

TEST_F(HotKeyDlgTest, TakingTheOpenContactsKeyForTheCoil) {
    Open();
    Click(Row::Coil, kKeyColumn);
    CKeyCellEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("1008"));
    // F9 is the open contact's key. Typing it only changes the editor's text; the clash is found
    // when the editor is left.
    QTest::keyClick(editor, Qt::Key_F9);
    EXPECT_EQ(editor->text(), QStringLiteral("F9"));
    ui.answers = {MsgBox::IdYes};
    Leave();
    EXPECT_EQ(ui.shown, (std::vector<std::string>{ResourceString(62946)}));
    // Yes clears the former holder at once, although the coil's own cell is written only when the
    // editor is left again.
    EXPECT_EQ(Cell(Row::OpenContact), "");
    // The message keeps the editor open with the key it took, until it is
    // left again; a click on another key cell meanwhile edits nothing.
    EXPECT_EQ(Editor(), editor);
    Click(7, kKeyColumn);
    EXPECT_EQ(Editor(), editor);
    // The second leave asks nothing, since the open contact no longer holds F9, and the key goes
    // into the coil's row.
    Leave();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(Row::Coil), "F9");
    EXPECT_EQ(ui.shown.size(), 1u);
    QTest::mouseClick(Button(kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // 120 is the Windows virtual key code of F9, here without modifiers.
    EXPECT_EQ(dialog->Result()[Row::Coil], (HotKeyEntry{0, 0, 120}));
    EXPECT_EQ(dialog->Result()[Row::OpenContact], kNoHotKey);
}

TEST_F(HotKeyDlgTest, NoKeepsTheRowsKeyAndAReservedKeyIsRefused) {
    Open();
    Click(Row::Coil, kKeyColumn);
    QTest::keyClick(Editor(), Qt::Key_F9);
    ui.answers = {MsgBox::IdNo};
    Leave();
    // After No the editor shows the row's own key again and is still open, so it takes another
    // leave to close it.
    EXPECT_EQ(Editor()->text(), QStringLiteral("Ctrl+F11"));
    Leave();
    EXPECT_EQ(Cell(Row::Coil), "Ctrl+F11");
    EXPECT_EQ(Cell(Row::OpenContact), "F9");

    Click(Row::Coil, kKeyColumn);
    // Ctrl+S is in the reserved table, so it cannot be taken over from another row. A different
    // message appears and the old text returns.
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    Leave();
    EXPECT_EQ(ui.shown.back(), ResourceString(62947));
    EXPECT_EQ(Editor()->text(), QStringLiteral("Ctrl+F11"));
    Leave();
    // Neither the declined nor the refused key may leave a trace in the working copy.
    EXPECT_EQ(dialog->Keys().m_working, current);
}

TEST_F(HotKeyDlgTest, AnotherKeyCellClickedChecksTheOpenEditorFirst) {
    Open();
    Click(Row::Coil, kKeyColumn);
    // No row holds this key and it is not reserved, so the check passes without a message. One
    // click can then store it and open the editor of row 6, unlike a click made while a message
    // has kept the editor open.
    QTest::keyClick(Editor(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    Click(6, kKeyColumn);
    EXPECT_EQ(Cell(Row::Coil), "Ctrl+Shift+K");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Row(), 6);
    EXPECT_EQ(dialog->Keys().m_working[Row::Coil], (HotKeyEntry{1, 1, 'K'}));
}

TEST_F(HotKeyDlgTest, AnEditorStillOpenWhenTheDialogGoesAwayChecksNothing) {
    Open();
    Click(Row::Coil, kKeyColumn);
    // F9 clashes with the open contact, so a check run during the teardown would show up as a
    // question.
    QTest::keyClick(Editor(), Qt::Key_F9);
    dialog.reset();
    QApplication::processEvents();
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HotKeyDlgTest, RestoreDefaultsThenCancelAskedNoKeepsTheKeys) {
    Open();
    // The defaults go into the list and the working copy at once, but Result keeps the old table
    // until the change is accepted.
    QTest::mouseClick(Button(CHotKeyDlg::kRestoreDefaultsId), Qt::LeftButton);
    EXPECT_EQ(Cell(1), "F10");
    EXPECT_EQ(dialog->Keys().m_working, DefaultHotKeyTable());
    ui.answers = {MsgBox::IdNo};
    QTest::mouseClick(Button(kIdCancel), Qt::LeftButton);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->Result(), current);
}

// A key recorded (its cell still open) or the defaults restored are not
// dropped by Escape or the window's close unasked: Yes takes them as OK,
// No drops them, Cancel keeps the dialog open. Unchanged, it closes
// unasked.
TEST_F(HotKeyDlgTest, ClosingAsksBeforeDroppingAChangedKey) {
    enum class Change { KeyRecorded, DefaultsRestored };
    enum class Way { Escape, Close };
    for (Change change : {Change::KeyRecorded, Change::DefaultsRestored}) {
        for (Way way : {Way::Escape, Way::Close}) {
            for (int answer : {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel}) {
                SCOPED_TRACE(testing::Message() << int(change) << " " << int(way) << " " << answer);
                // Of the 12 combinations this leaves out the three with a recorded key and Escape,
                // so nine are run.
                if (change == Change::KeyRecorded && way == Way::Escape)
                    continue; // the editor records Escape
                Open();
                HotKeyTable expected = DefaultHotKeyTable();
                if (change == Change::KeyRecorded) {
                    Click(Row::Coil, kKeyColumn);
                    // F10 is free because the fixture gave row 1 another key. Hence no clash is
                    // reported and the question about saving is the only one shown.
                    QTest::keyClick(Editor(), Qt::Key_F10);
                    expected = current;
                    expected[Row::Coil] = {0, 0, 121};
                } else {
                    QTest::mouseClick(Button(CHotKeyDlg::kRestoreDefaultsId), Qt::LeftButton);
                }
                // The scripted services outlive each dialog of the loop, so what was shown earlier
                // is cleared before the close under test.
                ui.shown.clear();
                ui.answers = {answer};
                if (way == Way::Escape) QTest::keyClick(dialog.get(), Qt::Key_Escape);
                if (way == Way::Close) dialog->close();
                EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
                EXPECT_EQ(dialog->isVisible(), answer == MsgBox::IdCancel);
                // Only Yes hands out the changed table. After Cancel the dialog is still open and
                // Result still gives the table it was opened with.
                EXPECT_EQ(dialog->Result(), answer == MsgBox::IdYes ? expected : current);
            }
        }
    }
    Open();
    ui.shown.clear();
    dialog->close();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog->isVisible());
}

// A ladder view's tables, recording what the command does with them.
struct FakeLadderView : HotKeyTableOwner {
    const HotKeyTable& DefaultHotKeys() const override { return defaults; }
    const HotKeyTable& CurrentHotKeys() const override { return hotKeys; }
    const HotKeyTable& ReservedHotKeys() const override { return reserved; }
    void SetHotKeys(const HotKeyTable& table) override { hotKeys = table; }
    // Counted apart from SetHotKeys, so the test can tell that an accepted change is both set and
    // saved, and saved once.
    void SaveHotKeys() override { ++saves; }

    HotKeyTable defaults = DefaultHotKeyTable();
    HotKeyTable hotKeys = DefaultHotKeyTable();
    HotKeyTable reserved = ReservedHotKeyTable();
    int saves = 0;
};

TEST_F(HotKeyDlgTest, TheCommandChangesTheViewOnlyOnOk) {
    FakeLadderView view;
    // Differs from the default, so restoring the defaults is a real change that Cancel has to ask
    // about and drop.
    view.hotKeys[0] = {0, 0, 'A'};
    // The handler is registered before the command runs, because the command does not return until
    // its modal dialog has closed.
    test::WhenModal<CHotKeyDlg>([](CHotKeyDlg* d) {
        QTest::mouseClick(FindControl<QPushButton>(*d, CHotKeyDlg::kRestoreDefaultsId), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(*d, kIdCancel), Qt::LeftButton);
    });
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(RunHotKeyCommand(nullptr, view));
    EXPECT_EQ(view.hotKeys[0], (HotKeyEntry{0, 0, 'A'}));
    EXPECT_EQ(view.saves, 0);

    test::WhenModal<CHotKeyDlg>([](CHotKeyDlg* d) {
        QTest::mouseClick(FindControl<QPushButton>(*d, CHotKeyDlg::kRestoreDefaultsId), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(*d, kIdOk), Qt::LeftButton);
    });
    EXPECT_TRUE(RunHotKeyCommand(nullptr, view));
    EXPECT_EQ(view.hotKeys, DefaultHotKeyTable());
    EXPECT_EQ(view.saves, 1);
    EXPECT_FALSE(IsHotKeyCommandEnabled(0));
    EXPECT_TRUE(IsHotKeyCommandEnabled(1));
}

} // namespace
} // namespace qv
