// The automatic SDO list and its entry editor through real typing and
// clicking, offscreen: filtering while typing, the checks of OK in their
// order, the 20-entry limit, and the list working on its own copy.
#include "NodeDialogInput.h"
#include "canopen/ui/CAutoSdoDlg.h"
#include "canopen/ui/CEditSdoDlg.h"
#include "core/services/ResourceStrings.h"
#include "platform/DialogData.h"
#include "support/ScriptedUiServices.h"

namespace qv::test {
namespace {

// The cases cover both ways a keystroke is refused. In "1a-2b" the hyphen is dropped and typing
// goes on, so the text ends as "1A2B", while the space in "1a 2b" is kept because the data field
// takes spaces between bytes.
TEST(EditSdoDialog, EditsKeepUpperCaseHexadecimalAsTyped) {
    CEditSdoDlg dialog;
    ShowDialog(dialog);
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    // A letter beyond F or a character past the limit is refused and the
    // text stays as it was.
    const Case cases[] = {{CEditSdoDlg::kIndexId, "6a0f", "6A0F"}, {CEditSdoDlg::kIndexId, "6a0f1", "6A0F"},
                          {CEditSdoDlg::kIndexId, "6g", "6"},      {CEditSdoDlg::kSubIndexId, "1b", "1B"},
                          {CEditSdoDlg::kSubIndexId, "1b2", "1B"}, {CEditSdoDlg::kDataId, "1a 2b", "1A 2B"},
                          {CEditSdoDlg::kDataId, "1a-2b", "1A2B"}};
    for (const Case& c : cases) {
        // The cases share one dialog, so each expected text relies on Retype replacing what the
        // case before it left in the field.
        Retype(EditOf(dialog, c.id), QString::fromLatin1(c.typed));
        EXPECT_EQ(EditOf(dialog, c.id)->text().toStdString(), c.shown) << c.typed;
    }
    // The caret stays where it was when a keystroke is refused.
    QLineEdit* index = EditOf(dialog, CEditSdoDlg::kIndexId);
    Retype(index, "12");
    // The caret sits between the 1 and the 2, so a refusal that rewrote the text and sent the
    // caret to the end would show as position 2.
    index->setCursorPosition(1);
    QTest::keyClicks(index, "z");
    EXPECT_EQ(index->text(), "12");
    EXPECT_EQ(index->cursorPosition(), 1);
}

// The data field and the stored string run in opposite byte orders. "1 2b 3" is read as the bytes
// 01, 2B and 03 and stored reversed as "032B01".
TEST(EditSdoDialog, DataIsStoredMostSignificantByteFirst) {
    ScriptedUiServices ui;
    CEditSdoDlg dialog;
    ShowDialog(dialog);
    Retype(EditOf(dialog, CEditSdoDlg::kIndexId), "6060");
    // The length has to equal the number of bytes typed, here three, or OK refuses the entry.
    Retype(EditOf(dialog, CEditSdoDlg::kLengthId), "3");
    Retype(EditOf(dialog, CEditSdoDlg::kDataId), "1 2b 3");
    ClickOk(dialog);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.data, "032B01");
    EXPECT_EQ(dialog.index, "6060");
    EXPECT_EQ(dialog.length, 3);
    // OK also rewrites the field itself, padding each one-digit byte to two digits.
    EXPECT_EQ(EditOf(dialog, CEditSdoDlg::kDataId)->text(), "01 2B 03");

    // Shown again least significant byte first.
    CEditSdoDlg again;
    // Only the data is handed over; the length keeps its default, and all three bytes are still
    // shown.
    again.data = dialog.data;
    ShowDialog(again);
    EXPECT_EQ(EditOf(again, CEditSdoDlg::kDataId)->text(), "01 2B 03");
}

// Each case passes the checks before the one it aims at, so the message tells which check refused.
// The missing index is reported even though sub-index and data are empty too.
TEST(EditSdoDialog, OkChecksInOrderAndStaysOnTheFailingField) {
    struct Case {
        const char* index;
        const char* subIndex;
        const char* length;
        const char* data;
        int32_t message;
        int focus; // 0: the focus stays where it was
    };
    const Case cases[] = {
        {"", "", "1", "", 63018, CEditSdoDlg::kIndexId},
        {"1000", "", "1", "", 63019, CEditSdoDlg::kSubIndexId},
        {"1000", "0", "1", "", 62965, CEditSdoDlg::kDataId},
        {"1000", "0", "1", "1A 2B", 62966, 0}, // two bytes with length 1
        {"1000", "0", "4", "1A2B", 62966, 0},  // a byte of four digits
    };
    for (const Case& c : cases) {
        // A fresh message recorder and dialog for each case keep the count at one and the data
        // empty at the start.
        ScriptedUiServices ui;
        CEditSdoDlg dialog;
        ShowDialog(dialog);
        Retype(EditOf(dialog, CEditSdoDlg::kIndexId), c.index);
        Retype(EditOf(dialog, CEditSdoDlg::kSubIndexId), c.subIndex);
        Retype(EditOf(dialog, CEditSdoDlg::kLengthId), c.length);
        Retype(EditOf(dialog, CEditSdoDlg::kDataId), c.data);
        // OK by the Return key from the sub-index, so a refusal that moves
        // the focus shows.
        EditOf(dialog, CEditSdoDlg::kSubIndexId)->setFocus();
        QTest::keyClick(EditOf(dialog, CEditSdoDlg::kSubIndexId), Qt::Key_Return);
        // The first message is read next, so a wrong count ends the test here, including the cases
        // still to come.
        ASSERT_EQ(ui.shown.size(), 1u) << c.data;
        EXPECT_EQ(ui.shown[0], ResourceString(c.message)) << c.data;
        EXPECT_TRUE(dialog.isVisible()) << c.data;
        const int focused = c.focus ? c.focus : int(CEditSdoDlg::kSubIndexId);
        EXPECT_TRUE(EditOf(dialog, focused)->hasFocus()) << c.data;
        // A refused OK writes nothing back: the member is still empty although the field holds
        // text.
        EXPECT_EQ(dialog.data, "") << c.data;
    }
}

// The length is checked while typing, without OK. The 9 brings up one message and the field
// returns to 4, the value it was opened with.
TEST(EditSdoDialog, LengthOutsideOneToEightIsReportedAsTyped) {
    ScriptedUiServices ui;
    CEditSdoDlg dialog;
    dialog.length = 4;
    ShowDialog(dialog);
    QLineEdit* length = EditOf(dialog, CEditSdoDlg::kLengthId);
    Retype(length, "9");
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(length->text(), "4");
    Retype(length, "8");
    // The count includes the message for 9, so staying at one means that 8 was taken silently.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(length->text(), "8");
}

// Makes rows that can be told apart by sub-index: Entry(2) is {"2000", "12", 1, "02"}. The data
// digit repeats after ten entries, so Entry(12) has sub-index "22" but data "02" again.
AutoSdoEntry Entry(int i) {
    return {"2000", std::to_string(10 + i), 1, "0" + std::to_string(i % 10)};
}

TEST(AutoSdoDialog, AddEditAndDeleteWorkOnTheCopy) {
    ScriptedUiServices ui;
    CAutoSdoDlg dialog;
    dialog.entries = {Entry(1), Entry(2)};
    ShowDialog(dialog);
    auto* list = FindControl<NodeDialogList>(dialog, CAutoSdoDlg::kListId);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(RowTexts(*list, 1), (std::vector<std::string>{"2000", "12", "1", "02"}));

    // Delete and Edit without a selected row do nothing.
    ClickButton(dialog, CAutoSdoDlg::kDeleteId);
    ClickButton(dialog, CAutoSdoDlg::kEditId);
    EXPECT_EQ(dialog.entries.size(), 2u);

    // Add: the editor opens with its defaults.
    WhenDialog(CEditSdoDlg::kIdd, [](QDialog* editor) {
        EXPECT_EQ(EditOf(*editor, CEditSdoDlg::kIndexId)->text(), "0000");
        EXPECT_EQ(EditOf(*editor, CEditSdoDlg::kSubIndexId)->text(), "00");
        EXPECT_EQ(EditOf(*editor, CEditSdoDlg::kLengthId)->text(), "1");
        Retype(EditOf(*editor, CEditSdoDlg::kIndexId), "6040");
        Retype(EditOf(*editor, CEditSdoDlg::kLengthId), "2");
        // Two bytes to match length 2: "f 1" becomes 0F 01 and is stored reversed as "010F".
        Retype(EditOf(*editor, CEditSdoDlg::kDataId), "f 1");
        ClickOk(*editor);
    });
    ClickButton(dialog, CAutoSdoDlg::kAddId);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(dialog.entries.back(), (AutoSdoEntry{"6040", "00", 2, "010F"}));
    EXPECT_EQ(RowTexts(*list, 2), (std::vector<std::string>{"6040", "00", "2", "010F"}));

    // Edit the first row: the editor shows its values, the data as typed.
    ClickRow(list, 0);
    WhenDialog(CEditSdoDlg::kIdd, [](QDialog* editor) {
        EXPECT_EQ(EditOf(*editor, CEditSdoDlg::kSubIndexId)->text(), "11");
        EXPECT_EQ(EditOf(*editor, CEditSdoDlg::kDataId)->text(), "01");
        Retype(EditOf(*editor, CEditSdoDlg::kSubIndexId), "7");
        ClickOk(*editor);
    });
    ClickButton(dialog, CAutoSdoDlg::kEditId);
    // The sub-index is kept as typed, "7" and not "07", unlike a data byte, which is padded.
    EXPECT_EQ(dialog.entries[0].subIndex, "7");
    EXPECT_EQ(list->CellText(0, 1), "7");

    // Cancel in the editor, its edit dropped, changes nothing.
    WhenDialog(CEditSdoDlg::kIdd, [](QDialog* editor) {
        Retype(EditOf(*editor, CEditSdoDlg::kSubIndexId), "FF");
        ClickButton(*editor, kIdCancel);
    });
    // Cancel asks about the changed sub-index, so the answer must be queued before the click that
    // opens the editor.
    ui.answers = {MsgBox::IdNo};
    ClickButton(dialog, CAutoSdoDlg::kEditId);
    EXPECT_EQ(dialog.entries[0].subIndex, "7");
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    // Emptied so that the last check of the test speaks for the delete alone.
    ui.shown.clear();

    // Row 1 is Entry(2). Once it is gone, the added 6040 entry moves up from position 2 to 1.
    ClickRow(list, 1);
    ClickButton(dialog, CAutoSdoDlg::kDeleteId);
    EXPECT_EQ(list->rowCount(), 2);
    ASSERT_EQ(dialog.entries.size(), 2u);
    EXPECT_EQ(dialog.entries[1].index, "6040");
    EXPECT_TRUE(ui.shown.empty());
}

TEST(AutoSdoDialog, TwentyEntriesRefuseAddButStillEditAndDelete) {
    ScriptedUiServices ui;
    CAutoSdoDlg dialog;
    for (int i = 0; i < 20; ++i)
        dialog.entries.push_back(Entry(i));
    ShowDialog(dialog);
    bool editorOpened = false;
    // Set only to catch an editor that should not open; rejecting it keeps the test from waiting
    // on it.
    QPointer<QTimer> watch = WhenDialog(CEditSdoDlg::kIdd, [&editorOpened](QDialog* editor) {
        editorOpened = true;
        editor->reject();
    });
    ClickButton(dialog, CAutoSdoDlg::kAddId);
    // The handler has not fired, so it would still be waiting and would reject the editor that
    // Edit opens below.
    delete watch;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CAutoSdoDlg::kListFullMessage));
    EXPECT_FALSE(editorOpened);
    auto* list = FindControl<NodeDialogList>(dialog, CAutoSdoDlg::kListId);
    ClickRow(list, 0);
    WhenDialog(CEditSdoDlg::kIdd, [](QDialog* editor) {
        Retype(EditOf(*editor, CEditSdoDlg::kDataId), "aa");
        ClickOk(*editor);
    });
    ClickButton(dialog, CAutoSdoDlg::kEditId);
    EXPECT_EQ(dialog.entries[0].data, "AA");
    // Row 0 is still selected after the edit. Delete does nothing without a selection, so the drop
    // from 20 to 19 also shows that editing keeps it.
    ClickButton(dialog, CAutoSdoDlg::kDeleteId);
    EXPECT_EQ(dialog.entries.size(), 19u);
}

} // namespace
} // namespace qv::test
