// The controller document dialog 179, driven by clicks and keys: the rows
// and their labels, in-place editing of 20 characters, the jump list, the
// alignment buttons, the number field's refusals, the transfers it starts
// (answered here at once or later, as the worker would) and the copy into
// the project's texts on OK and the close box but not on Cancel.
#include "controls/ui/CGridListCtrl.h"
#include "controls/ui/CellEditBase.h"
#include "core/services/ResourceStrings.h"
#include "link/ui/CPlcDocumentDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ShowActive;
using test::TypeText;
using PlcDocumentDlgDlg = CPlcDocumentDlg;

struct TransferCall {
    bool write = false;
    ChosenDocuments chosen;
    std::function<void(ChosenDocumentsResult)> done;
};

class PlcDocumentDialog : public ::testing::Test {
protected:
    // Fills only the first and the last of the 130 texts, so both ends of the table can be
    // checked; the tests expect untouched ones to be empty.
    void SetUp() override {
        test::UseResourceLibrary();
        texts[0] = "first";
        texts[129] = "最后";
    }

    // Without a link the transfer stays an empty std::function, which the dialog takes as having
    // no controller. The recording lambda captures the fixture, and the dialog shares its texts,
    // so the dialog must not outlive the fixture.
    std::unique_ptr<PlcDocumentDlgDlg> Open(bool withLink = true) {
        PlcDocumentDlgDlg::Transfer transfer;
        if (withLink)
            transfer = [this](bool write, ChosenDocuments chosen,
                              std::function<void(ChosenDocumentsResult)> done) {
                // Only stores the request; true tells the dialog that the transfer has started,
                // and it counts as running until done is called.
                calls.push_back({write, std::move(chosen), std::move(done)});
                return true;
            };
        auto dialog = std::make_unique<PlcDocumentDlgDlg>(texts, transfer);
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    // Scrolls first, because the cell rectangle is read for the current scroll position and a
    // click outside the viewport would miss. Returns the editor the click opened, or null if none
    // did.
    static CellEditBase* ClickText(PlcDocumentDlgDlg& dialog, int32_t row) {
        CGridListCtrl* table = dialog.Table();
        table->EnsureVisible(row);
        const Rect cell = table->Geometry().SubItemRect(row, PlcDocumentDlgDlg::kTextColumn);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        return table->OpenEditor();
    }
    // Deletes before typing, so that an empty text really leaves the field empty.
    static void Numbers(PlcDocumentDlgDlg& dialog, const QString& text) {
        auto* edit = FindControl<QLineEdit>(dialog, PlcDocumentDlgDlg::kIdNumbers);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    static void Click(PlcDocumentDlgDlg& dialog, int id) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, id), Qt::LeftButton);
    }

    test::ScriptedUiServices ui;
    PlcDocumentDlgDlg::Texts texts;
    std::vector<TransferCall> calls;
};

TEST_F(PlcDocumentDialog, RowsLabelsAndJump) {
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("179"));
    CGridListCtrl* table = dialog->Table();
    ASSERT_EQ(table->Content().ItemCount(), 130);
    // Column 0 has no width, so the visible columns are 1 for the label and 2 for the text.
    EXPECT_EQ(table->Content().Column(0).width, 0);
    EXPECT_EQ(table->Content().Column(1).heading, "文档编号");
    EXPECT_EQ(table->Content().Column(2).heading, "内容");
    // Labels count from 1 and rows from 0: row 0 is document 1 and row 129 is document 130.
    EXPECT_EQ(table->GetItemText(0, 1), "文档1");
    EXPECT_EQ(table->GetItemText(129, 1), "文档130");
    EXPECT_EQ(table->GetItemText(0, 2), "first");
    EXPECT_EQ(table->GetItemText(129, 2), "最后");
    auto* jump = FindControl<QComboBox>(*dialog, PlcDocumentDlgDlg::kIdJump);
    ASSERT_EQ(jump->count(), 130);
    EXPECT_EQ(jump->currentIndex(), 0);
    EXPECT_EQ(jump->itemText(41), QStringLiteral("文档42"));
    // Choosing document 42 brings its row to the top, and back again.
    jump->setCurrentIndex(41);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test has
    // to emit it.
    emit jump->activated(41);
    EXPECT_EQ(table->TopIndex(), 41);
    // Jumps upwards this time, from 41 to 3, so the row must come to the top and not merely into
    // view.
    emit jump->activated(3);
    EXPECT_EQ(table->TopIndex(), 3);

    CellEditBase* editor = ClickText(*dialog, 4);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(dialog->EditedRow(), 4);
    TypeText(editor, QStringLiteral("启动说明"));
    Numbers(*dialog, QStringLiteral("1,3,5~7"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_179_plc_document")).isEmpty());
    // The label column opens no editor.
    table->setFocus();
    const Rect label = table->Geometry().SubItemRect(5, 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(label.left + 4, label.top + 4));
    // Also shows that the editor opened on row 4 has closed by now.
    EXPECT_EQ(table->OpenEditor(), nullptr);
}

TEST_F(PlcDocumentDialog, InPlaceEditHoldsTwentyBytesAndOkCopiesRows) {
    auto dialog = Open();
    CellEditBase* editor = ClickText(*dialog, 1);
    ASSERT_NE(editor, nullptr);
    TypeText(editor, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // Of the 26 letters the first 20 stay, up to t.
    EXPECT_EQ(editor->text(), QStringLiteral("abcdefghijklmnopqrst"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    // Nine double-byte characters and two letters fill 20 bytes; the tenth
    // character does not fit.
    TypeText(editor, QStringLiteral("一二三四五六七八九ab十"));
    EXPECT_EQ(editor->text(), QStringLiteral("一二三四五六七八九ab"));
    // Clicked while the cell is still being edited, so OK has to take over the editor's text
    // before it copies the rows.
    Click(*dialog, kIdOk);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Nine characters at two bytes plus two letters make 20. The limit counts double-byte text,
    // not the UTF-8 held here, where the same string takes 29 bytes.
    EXPECT_EQ(texts[1], "一二三四五六七八九ab");
    EXPECT_EQ(texts[0], "first");
}

TEST_F(PlcDocumentDialog, CancelKeepsTheProjectAndTheCloseBoxCopies) {
    {
        auto dialog = Open();
        TypeText(ClickText(*dialog, 2), QStringLiteral("typed"));
        // Sent to the number field rather than the cell editor, so that the key cancels the dialog
        // and not just the edit in the cell.
        QTest::keyClick(FindControl<QLineEdit>(*dialog, PlcDocumentDlgDlg::kIdNumbers), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(texts[2], "");
    }
    auto dialog = Open();
    TypeText(ClickText(*dialog, 2), QStringLiteral("typed"));
    // Stands for the close box, which keeps the typed text just as OK does, whereas Escape above
    // dropped it.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(texts[2], "typed");
}

TEST_F(PlcDocumentDialog, AlignmentOfTheRowBeingEdited) {
    auto dialog = Open();
    // No row edited yet: nothing happens.
    Click(*dialog, PlcDocumentDlgDlg::kIdAlignRight);
    EXPECT_EQ(dialog->Table()->GetItemText(0, 2), "first");
    // The blanks typed around ab are dropped before padding to 20: 20 - 2 leaves 18, placed as 9
    // and 9 when centred, or all on one side.
    const struct {
        int id;
        std::string out;
    } cases[] = {
        {PlcDocumentDlgDlg::kIdAlignCenter, std::string(9, ' ') + "ab" + std::string(9, ' ')},
        {PlcDocumentDlgDlg::kIdAlignRight, std::string(18, ' ') + "ab"},
        {PlcDocumentDlgDlg::kIdAlignLeft, "ab" + std::string(18, ' ')},
    };
    for (const auto& c : cases) {
        CellEditBase* editor = ClickText(*dialog, 6);
        ASSERT_NE(editor, nullptr);
        // From the second case on the cell holds the 20 characters of the last alignment, so it
        // must be emptied before more can be typed.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, QStringLiteral(" ab "));
        Click(*dialog, c.id);
        EXPECT_EQ(dialog->Table()->GetItemText(6, 2), c.out) << c.id;
        // The cell is open again for editing.
        ASSERT_NE(dialog->Table()->OpenEditor(), nullptr);
        EXPECT_EQ(dialog->Table()->OpenEditor()->Row(), 6);
    }
}

TEST_F(PlcDocumentDialog, NumberFieldRefusalsSendNothing) {
    auto dialog = Open();
    // In turn a wrong separator, a number above 130, a trailing comma and an empty field.
    for (const QString& text :
         {QStringLiteral("1;2"), QStringLiteral("131"), QStringLiteral("1,3,"), QStringLiteral("")}) {
        ui.shown.clear();
        Numbers(*dialog, text);
        Click(*dialog, PlcDocumentDlgDlg::kIdWrite);
        ASSERT_EQ(ui.shown.size(), 1u) << text.toStdString();
        EXPECT_EQ(ui.shown[0], "越界!");
        EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(*dialog, PlcDocumentDlgDlg::kIdNumbers));
    }
    // A range running backwards, tried through the read button. The check after it covers the four
    // write attempts as well, since calls is not cleared in this test.
    Numbers(*dialog, QStringLiteral("7~5"));
    Click(*dialog, PlcDocumentDlgDlg::kIdRead);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlcDocumentDialog, TransfersCarryTheChosenDocumentsAndTheirResults) {
    auto dialog = Open();
    // Leaves the cell open, so the write below also proves that text still being edited is
    // included.
    TypeText(ClickText(*dialog, 2), QStringLiteral("three"));
    Numbers(*dialog, QStringLiteral("1,3,5~7"));
    Click(*dialog, PlcDocumentDlgDlg::kIdWrite);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].write);
    // The range 5~7 is expanded to 5, 6 and 7. These numbers count from 1, while the texts count
    // from 0, so document 3 is texts[2].
    EXPECT_EQ(calls[0].chosen.numbers, (std::vector<int32_t>{1, 3, 5, 6, 7}));
    // The request carries all 130 texts, not just the chosen five.
    ASSERT_EQ(calls[0].chosen.texts.size(), 130u);
    EXPECT_EQ(calls[0].chosen.texts[2], "three");
    // While it runs: no second transfer, no OK; Cancel asks it to stop and
    // the dialog stays.
    EXPECT_TRUE(dialog->TransferRunning());
    Click(*dialog, PlcDocumentDlgDlg::kIdRead);
    EXPECT_EQ(calls.size(), 1u);
    QTest::keyClick(FindControl<QLineEdit>(*dialog, PlcDocumentDlgDlg::kIdNumbers), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // The flag is shared between the dialog and the request: the recorded copy sees it set after
    // the request was handed over. The transfer ends only when done is called.
    EXPECT_TRUE(calls[0].chosen.cancel->load());
    ChosenDocumentsResult failed;
    failed.error = "写失败!";
    // Even a failed answer ends the running state, which is what allows the read below to start.
    calls[0].done(failed);
    EXPECT_FALSE(dialog->TransferRunning());
    EXPECT_EQ(ui.shown, std::vector<std::string>{"写失败!"});

    // A read puts each document into its row and the project at once.
    Numbers(*dialog, QStringLiteral("3,130"));
    Click(*dialog, PlcDocumentDlgDlg::kIdRead);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].write);
    ChosenDocumentsResult read;
    read.ok = 1;
    // Each entry pairs a document number counted from 1 with its text, so 3 goes to row 2 and 130
    // to row 129. The twenty blanks must arrive untrimmed.
    read.read = {{3, std::string(20, ' ')}, {130, "from plc"}};
    calls[1].done(read);
    EXPECT_EQ(dialog->Table()->GetItemText(2, 2), std::string(20, ' '));
    // No OK has been pressed: a read changes the project directly, so a later Cancel would not be
    // what decides it.
    EXPECT_EQ(texts[2], std::string(20, ' '));
    EXPECT_EQ(texts[129], "from plc");
    // Still only the write error from before, so a successful read shows no message.
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(PlcDocumentDialog, WithoutALinkTheTransferControlsAreDisabled) {
    auto dialog = Open(false);
    for (int id : {PlcDocumentDlgDlg::kIdRead, PlcDocumentDlgDlg::kIdWrite, PlcDocumentDlgDlg::kIdNumbers, PlcDocumentDlgDlg::kIdNote})
        EXPECT_FALSE(FindControl<QWidget>(*dialog, id)->isEnabled()) << id;
    // Editing, aligning and jumping need no controller and must stay usable.
    for (int id : {PlcDocumentDlgDlg::kIdAlignLeft, PlcDocumentDlgDlg::kIdJump, PlcDocumentDlgDlg::kIdList})
        EXPECT_TRUE(FindControl<QWidget>(*dialog, id)->isEnabled()) << id;
}

} // namespace
} // namespace qv
