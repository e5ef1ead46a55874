// The P-label alias dialog, driven by clicks on the table and real keys:
// aliases are checked as typed and stored upper-cased, a refusal anywhere
// keeps the whole document as it was, and rows skip P63.
#include "DialogTestSupport.h"
#include "controls/ui/CGridListCtrl.h"
#include "controls/ui/CellEditBase.h"
#include "document/ProjectDocument.h"
#include "document/ui/CPLabelAliasDlg.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Gbk;
using test::ShowActive;
using test::TypeText;

// Opens the alias dialog over the fixture's document, types into the table's cell editors and
// presses OK, then compares the document's aliases, the dialog's result and the count of store
// callbacks. The document holds only labels that have an alias, as pairs in label order, while the
// table has a row for each label but P63. Rows 0 to 62 therefore stand for the label of the same
// number, and rows from 63 on for the label one higher.
class PLabelAliasDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // The callback counts how often the dialog stores. It captures the fixture, so the dialog must
    // not outlive it. The check is an EXPECT because a GoogleTest ASSERT returns without a value
    // and cannot be used in a function that returns one.
    std::unique_ptr<CPLabelAliasDlg> Open() {
        auto dialog = std::make_unique<CPLabelAliasDlg>(document, [this] { ++stored; });
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    // Clicks the alias cell of the row and types over its text.
    static void TypeAlias(CPLabelAliasDlg& dialog, int32_t row, const QString& text) {
        // The click goes to a position in the viewport, so the row is scrolled into view first and
        // its rectangle is read only afterwards; row 200 could not be reached otherwise.
        CGridListCtrl* table = dialog.AliasTable();
        table->EnsureVisible(row);
        const Rect cell = table->Geometry().SubItemRect(row, CPLabelAliasDlg::kAliasColumn);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        CellEditBase* editor = table->OpenEditor();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run.
        ASSERT_NE(editor, nullptr) << row;
        ASSERT_EQ(editor->Row(), row);
        // The editor is left open with the text in it. A test that presses OK next thus also
        // checks that an unfinished edit is taken over into the table.
        TypeText(editor, text);
    }
    static void PressOk(CPLabelAliasDlg& dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    }

    test::ScriptedUiServices ui;
    ProjectDocument document;
    // Store callbacks so far: one after an accepted OK, none after a refusal or a cancel.
    int stored = 0;
};

TEST_F(PLabelAliasDialog, RowsShowTheDocumentsAliasesWithoutP63) {
    // P63's alias "LOST" has no row to appear in; its neighbours P62 and P64 show that the rows
    // close up around the gap.
    document.aliases = {{0, "START"}, {62, "A62"}, {63, "LOST"}, {64, "A64"}, {255, "LAST"}};
    auto dialog = Open();
    CGridListCtrl* table = dialog->AliasTable();
    // Labels P0 to P255 are 256, less P63.
    ASSERT_EQ(table->Content().ItemCount(), 255);
    struct Case {
        int32_t row;
        const char* label;
        const char* alias;
    } cases[] = {{0, "P0", "START"}, {1, "P1", ""},   {62, "P62", "A62"},
                 {63, "P64", "A64"}, {64, "P65", ""}, {254, "P255", "LAST"}};
    for (const Case& c : cases) {
        EXPECT_EQ(table->GetItemText(c.row, 1), c.label) << c.row;
        EXPECT_EQ(table->GetItemText(c.row, 2), c.alias) << c.row;
    }
    EXPECT_EQ(table->Content().Column(1).heading, std::string("元件"));
    EXPECT_EQ(table->Content().Column(2).heading, std::string("名称"));
    // Column 0 has no width and so is not seen; the label is in column 1 and the alias in column
    // 2.
    EXPECT_EQ(table->Content().Column(0).width, 0);
    TypeAlias(*dialog, 5, QStringLiteral("loop"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_278_p_label_alias")).isEmpty());
    // A click on the label column opens no editor.
    table->EnsureVisible(0);
    const Rect label = table->Geometry().SubItemRect(2, 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(label.left + 4, label.top + 4));
    // The editor opened on row 5 is gone as well, since the table reports no open editor at all.
    EXPECT_EQ(table->OpenEditor(), nullptr);
}

// The check against instruction and label names is case-sensitive and comes before upper-casing:
// "P12" is refused, yet "p12" passes and is stored as "P12". P followed by anything but digits is
// allowed, as "PX" and "P1A" show, while a bare "P" or "I" is not. Ten characters fit and eleven
// do not.
TEST_F(PLabelAliasDialog, AliasesAreCheckedAsTypedAndStoredUpperCased) {
    struct Case {
        QString typed;
        const char* stored;  // nullptr: refused
        const char* message; // the refusal
    } cases[] = {
        {QStringLiteral("count1"), "COUNT1", nullptr},
        {QStringLiteral("P1A"), "P1A", nullptr},
        {QStringLiteral("PX"), "PX", nullptr},
        {QStringLiteral("nop"), "NOP", nullptr},
        {QStringLiteral("p12"), "P12", nullptr},
        {QStringLiteral("ABCDEFGHIJ"), "ABCDEFGHIJ", nullptr},
        {QStringLiteral("P12"), nullptr, "别名\"P12\"是指令或标号名称!"},
        {QStringLiteral("I0"), nullptr, "别名\"I0\"是指令或标号名称!"},
        {QStringLiteral("P"), nullptr, "别名\"P\"是指令或标号名称!"},
        {QStringLiteral("I"), nullptr, "别名\"I\"是指令或标号名称!"},
        {QStringLiteral("END"), nullptr, "别名\"END\"是指令或标号名称!"},
        {QStringLiteral("ABCDEFGHIJK"), nullptr, "别名\"ABCDEFGHIJK\"过长,不能超过10个字符!"},
        {QStringLiteral("A B"), nullptr, "别名\"A B\"中不能有空格!"},
    };
    for (const Case& c : cases) {
        const QString what = c.typed;
        // Set anew for each case, because an accepted case writes its alias into the document.
        document.aliases = {{3, "OLD"}};
        ui.shown.clear();
        stored = 0;
        auto dialog = Open();
        TypeAlias(*dialog, 7, c.typed);
        PressOk(*dialog);
        if (c.stored) {
            EXPECT_TRUE(ui.shown.empty()) << what.toStdString();
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << what.toStdString();
            // Row 7 lies before the gap, so it is label 7; the alias already there is kept and
            // comes first by label.
            EXPECT_EQ(document.aliases, (std::vector<PLabelAlias>{{3, "OLD"}, {7, c.stored}}))
                << what.toStdString();
            EXPECT_EQ(stored, 1) << what.toStdString();
        } else {
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.message)}) << what.toStdString();
            EXPECT_TRUE(dialog->isVisible()) << what.toStdString();
            EXPECT_EQ(document.aliases, (std::vector<PLabelAlias>{{3, "OLD"}})) << what.toStdString();
            EXPECT_EQ(stored, 0) << what.toStdString();
            // The table keeps what the user typed.
            EXPECT_EQ(dialog->AliasTable()->GetItemText(7, 2), c.typed.toStdString()) << what.toStdString();
            dialog->reject();
        }
    }
}

TEST_F(PLabelAliasDialog, ARefusalInRow200KeepsEveryAliasUntilCorrected) {
    const std::vector<PLabelAlias> before = {{0, "START"}, {10, "LOOP"}};
    document.aliases = before;
    auto dialog = Open();
    // A valid alias goes in well ahead of the bad one. If rows were stored as they were checked,
    // "WAIT" would already be in the document when row 200 is refused.
    TypeAlias(*dialog, 5, QStringLiteral("wait"));
    TypeAlias(*dialog, 200, QStringLiteral("P3"));
    PressOk(*dialog);
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("别名\"P3\"是指令或标号名称!")});
    EXPECT_EQ(document.aliases, before);
    EXPECT_TRUE(dialog->isVisible());

    // Corrected, the whole table is checked again and stored; two labels
    // may share an alias.
    TypeAlias(*dialog, 200, QStringLiteral("loop"));
    PressOk(*dialog);
    // Still just the message from the first OK; the second adds none.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Row 200 is label 201, being past the gap. "WAIT" from the refused attempt is stored now too,
    // and "LOOP" stands for both P10 and P201.
    EXPECT_EQ(document.aliases,
              (std::vector<PLabelAlias>{{0, "START"}, {5, "WAIT"}, {10, "LOOP"}, {201, "LOOP"}}));
    EXPECT_EQ(stored, 1);
}

// Row 63 is the first after the gap and gives P64; row 254 is the last and gives P255.
TEST_F(PLabelAliasDialog, LastRowsBelongToTheLabelsAfterP63) {
    auto dialog = Open();
    TypeAlias(*dialog, 63, QStringLiteral("after"));
    TypeAlias(*dialog, 254, QStringLiteral("last"));
    // Enter in the editor stores the cell without closing the dialog.
    QTest::keyClick(dialog->AliasTable()->OpenEditor(), Qt::Key_Return);
    // Enter belongs to the open editor here and must not reach the dialog as a press of OK.
    EXPECT_TRUE(dialog->isVisible());
    PressOk(*dialog);
    EXPECT_EQ(document.aliases, (std::vector<PLabelAlias>{{64, "AFTER"}, {255, "LAST"}}));
}

TEST_F(PLabelAliasDialog, CancelAndClearedRowsChangeTheDocumentAsTheyShould) {
    document.aliases = {{1, "ONE"}, {2, "TWO"}};
    auto dialog = Open();
    TypeAlias(*dialog, 1, QStringLiteral("uno"));
    // The typed alias is asked about; No drops it.
    ui.answers = {MsgBox::IdNo};
    QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdCancel), Qt::LeftButton);
    // One question for the changed table, and no other message.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(document.aliases, (std::vector<PLabelAlias>{{1, "ONE"}, {2, "TWO"}}));
    EXPECT_EQ(stored, 0);

    // A row emptied loses its alias.
    dialog = Open();
    // The empty text only opens the editor on the row; it types nothing.
    TypeAlias(*dialog, 1, {});
    // A single Delete removes all of "ONE", which works because the editor opens with its text
    // selected.
    QTest::keyClick(dialog->AliasTable()->OpenEditor(), Qt::Key_Delete);
    PressOk(*dialog);
    // The emptied row drops out of the list instead of staying as a pair with an empty alias.
    EXPECT_EQ(document.aliases, (std::vector<PLabelAlias>{{2, "TWO"}}));
}

} // namespace
} // namespace qv
