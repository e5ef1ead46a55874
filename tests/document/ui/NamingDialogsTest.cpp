// The program naming dialogs, driven by real keys: the insert-program dialog
// (title trimmed, required and new; the language fixed to LADDER) and the
// program name dialog (title as typed, new).
#include "DialogTestSupport.h"
#include "document/ProjectDocument.h"
#include "document/ui/CInsertProgramDlg.h"
#include "document/ui/CProgramNameDlg.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::Gbk;
using test::Retype;
using test::ShowActive;
using test::TypeText;

// Runs both naming dialogs over one document holding the titles "main" and "程序二", and judges each
// outcome by the messages recorded in ui, the dialog's result and its Title(). The dialogs take
// the document by pointer, and null stands for no open project, in which case a title in use is
// accepted. GoogleTest builds a new fixture for each test, so messages start out empty, but they
// pile up within a test. Tests that loop over cases therefore clear them before each new dialog,
// as the checks compare the whole list.
class NamingDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        // The last member is the list's size before the entry is added, so "main" gets 0 and "程序二"
        // gets 1.
        for (const char* name : {"main", "程序二"})
            document.programs.push_back({ProgramKind::Ladder, std::make_unique<CProgramUnit>(),
                                         std::string(name), int32_t(document.programs.size())});
    }

    test::ScriptedUiServices ui;
    ProjectDocument document;
};

// The title edit is control 1016 in the insert-program dialog and 1022 in the program name dialog.
QLineEdit* Edit(QWidget& dialog, int id) {
    return FindControl<QLineEdit>(dialog, id);
}

TEST_F(NamingDialogs, InsertProgramOpensWithLadderFixed) {
    CInsertProgramDlg dialog(&document);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("插入新程序"));
    auto* sfc = FindControl<QRadioButton>(dialog, 1013);
    auto* ladder = FindControl<QRadioButton>(dialog, 1210);
    ASSERT_TRUE(sfc && ladder);
    EXPECT_FALSE(sfc->isChecked());
    EXPECT_TRUE(ladder->isChecked());
    EXPECT_FALSE(sfc->isEnabled());
    EXPECT_FALSE(ladder->isEnabled());
    // Qt gives a disabled button no mouse clicks, so the choice must still be LADDER afterwards.
    QTest::mouseClick(sfc, Qt::LeftButton);
    EXPECT_TRUE(ladder->isChecked());
    QLineEdit* edit = Edit(dialog, 1016);
    // The title edit has the focus from the start, so the user can type without clicking first.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    TypeText(edit, QStringLiteral("新程序"));
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_136_insert_program")).isEmpty());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Title(), std::string("新程序"));
    // 1 is the language reported while the LADDER button is checked.
    EXPECT_EQ(dialog.Language(), 1);
}

// Blanks are trimmed before both checks: three blanks count as empty, and " 程序二 " collides with
// "程序二". The comparison is case-sensitive, so "Main" passes beside "main". The empty check needs
// no project, while the check for a title in use does.
TEST_F(NamingDialogs, InsertProgramTitles) {
    struct Case {
        const char* what;
        bool projectOpen;
        QString typed;
        const char* message; // nullptr: accepted
        // Null just in the accepted rows, whose branch does not read it; a std::string must not be
        // built from a null pointer. The title is null in the refused rows for the same reason.
        const char* caption;
        const char* title; // accepted as
    } cases[] = {
        {"surrounding blanks are dropped", true, QStringLiteral("  新程序  "), nullptr, nullptr, "新程序"},
        {"blanks only are empty", true, QStringLiteral("   "), "请输入程序标题!", "错误信息", nullptr},
        {"empty", true, {}, "请输入程序标题!", "错误信息", nullptr},
        {"empty without a project", false, {}, "请输入程序标题!", "错误信息", nullptr},
        {"a program's title", true, QStringLiteral("main"), "程序名称已经存在!", "", nullptr},
        {"a program's title once trimmed", true, QStringLiteral(" 程序二 "), "程序名称已经存在!", "",
         nullptr},
        {"another letter case", true, QStringLiteral("Main"), nullptr, nullptr, "Main"},
        {"a title in use without a project", false, QStringLiteral("main"), nullptr, nullptr, "main"},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        ui.captions.clear();
        CInsertProgramDlg dialog(c.projectOpen ? &document : nullptr);
        ASSERT_TRUE(ShowActive(dialog)) << c.what;
        QLineEdit* edit = Edit(dialog, 1016);
        Retype(edit, c.typed);
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        if (c.message) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.message)}) << c.what;
            // The two refusals differ in caption too: a missing title comes with "错误信息", a title
            // in use with an empty caption.
            EXPECT_EQ(ui.captions, std::vector<std::string>{std::string(c.caption)}) << c.what;
            EXPECT_TRUE(dialog.isVisible()) << c.what;
            EXPECT_EQ(QApplication::focusWidget(), edit) << c.what;
            // The refused text stays as typed and wholly selected, blanks included: " 程序二 " is not
            // replaced by its trimmed form, and the next key typed replaces it all.
            EXPECT_EQ(edit->selectedText(), c.typed) << c.what;
            // Cancel may ask about the typed title, so No is made ready beforehand; the dialog
            // must end as rejected whether or not the question comes.
            ui.answers = {MsgBox::IdNo};
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what;
        } else {
            EXPECT_TRUE(ui.shown.empty()) << c.what;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
            EXPECT_EQ(dialog.Title(), std::string(c.title)) << c.what;
        }
    }
}

// Both title edits hold 26 code-page bytes: 13 double-byte characters.
TEST_F(NamingDialogs, TitlesHoldTwentySixBytes) {
    CInsertProgramDlg insert(&document);
    CProgramNameDlg name(&document);
    // The pairs name QDialog* outright because the two dialogs are of different classes, and one
    // loop has to serve both.
    for (auto [dialog, id] : {std::pair<QDialog*, int>{&insert, 1016}, {&name, 1022}}) {
        ASSERT_TRUE(ShowActive(*dialog));
        QLineEdit* edit = Edit(*dialog, id);
        // 14 characters would take 28 bytes; the last is refused, which leaves 13 characters in 26
        // bytes.
        TypeText(edit, QStringLiteral("程").repeated(14));
        EXPECT_EQ(edit->text(), QStringLiteral("程").repeated(13)) << id;
        // Each "a程" takes 3 bytes. Eight of them make 24 and the ninth "a" makes 25; the next "程"
        // would end at 27, so it is refused whole and one byte stays unused. A limit counted in
        // characters would not stop here.
        Retype(edit, QStringLiteral("a程").repeated(9));
        EXPECT_EQ(edit->text(), QStringLiteral("a程").repeated(8) + QStringLiteral("a")) << id;
        dialog->reject();
    }
}

TEST_F(NamingDialogs, ProgramNameShowsTheTitleItRenames) {
    // The second argument is the title being renamed, which the edit shows at the start.
    CProgramNameDlg dialog(&document, std::string("程序二"));
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("程序名称"));
    QLineEdit* edit = Edit(dialog, 1022);
    EXPECT_EQ(edit->text(), QStringLiteral("程序二"));
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_184_program_name")).isEmpty());
    // Another program's title is refused.
    Retype(edit, QStringLiteral("main"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("程序名称已经存在!")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("main"));
    // No Retype is needed here: the refusal left "main" selected, so typing replaces it.
    TypeText(edit, QStringLiteral("程序三"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Title(), std::string("程序三"));
}

// OK on the program's own title, unchanged or typed again as it was, closes
// the dialog with that title and no message.
TEST_F(NamingDialogs, ProgramNameClosesOnItsOwnUnchangedTitle) {
    // "程序二" is itself in the document's list, so a plain search for duplicates would refuse it.
    // Both passes show that the dialog's own title is exempt, whether the edit was left alone or
    // typed into again.
    for (bool retyped : {false, true}) {
        ui.shown.clear();
        CProgramNameDlg dialog(&document, std::string("程序二"));
        ASSERT_TRUE(ShowActive(dialog));
        QLineEdit* edit = Edit(dialog, 1022);
        if (retyped) Retype(edit, QStringLiteral("程序二"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(ui.shown.empty()) << retyped;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << retyped;
        EXPECT_EQ(dialog.Title(), std::string("程序二")) << retyped;
    }
}

// A title typed into the insert-program dialog is not dropped by Escape or
// the window's close unasked: Yes inserts it (as OK), No drops it, Cancel
// keeps the dialog open. Without a title typed they close unasked.
TEST_F(NamingDialogs, InsertProgramAsksBeforeDroppingATypedTitle) {
    // Two ways of closing times three answers give six dialogs, each with its own typed title and
    // one prepared answer.
    enum class Way { Escape, Close };
    for (Way way : {Way::Escape, Way::Close}) {
        for (int answer : {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel}) {
            const std::string what = Format("way %d answer %d", int(way), answer);
            ui.shown.clear();
            ui.answers = {answer};
            CInsertProgramDlg dialog(&document);
            ASSERT_TRUE(ShowActive(dialog));
            TypeText(Edit(dialog, 1016), QStringLiteral("新程序"));
            if (way == Way::Escape) QTest::keyClick(&dialog, Qt::Key_Escape);
            if (way == Way::Close) dialog.close();
            EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()}) << what;
            // Only Cancel leaves the dialog on the screen; Yes and No both close it.
            EXPECT_EQ(dialog.isVisible(), answer == MsgBox::IdCancel) << what;
            if (answer == MsgBox::IdYes) {
                EXPECT_EQ(dialog.Title(), std::string("新程序")) << what;
            }
            // After Cancel the dialog is still open and has no outcome yet, so its result is
            // checked just for the other two answers.
            if (answer != MsgBox::IdCancel) {
                EXPECT_EQ(dialog.result(), answer == MsgBox::IdYes ? QDialog::Accepted : QDialog::Rejected)
                    << what;
            }
        }
    }
    // With nothing typed there is nothing to lose: closing must not ask, and the message list
    // stays empty.
    ui.shown.clear();
    CInsertProgramDlg dialog(&document);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.close();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog.isVisible());
}

// Unlike the insert-program dialog, this one neither trims nor requires a title. " main " is
// accepted because its blanks make it differ from "main", and "MAIN" because case counts; only the
// exact title of another program is refused.
TEST_F(NamingDialogs, ProgramNameTakesTheTitleAsTyped) {
    struct Case {
        const char* what;
        bool projectOpen;
        QString typed;
        bool accepted;
    } cases[] = {
        {"empty", true, {}, true},
        {"surrounding blanks are kept", true, QStringLiteral(" main "), true},
        {"another letter case", true, QStringLiteral("MAIN"), true},
        {"a program's title", true, QStringLiteral("main"), false},
        {"a title in use without a project", false, QStringLiteral("main"), true},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        // "old" is not a title in the document and no case types it, so the exemption for the
        // dialog's own title cannot affect these results.
        CProgramNameDlg dialog(c.projectOpen ? &document : nullptr, "old");
        ASSERT_TRUE(ShowActive(dialog)) << c.what;
        Retype(Edit(dialog, 1022), c.typed);
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        if (c.accepted) {
            EXPECT_TRUE(ui.shown.empty()) << c.what;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
            EXPECT_EQ(dialog.Title(), c.typed.toStdString()) << c.what;
        } else {
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("程序名称已经存在!")}) << c.what;
            EXPECT_TRUE(dialog.isVisible()) << c.what;
            // A refusal leaves the dialog open, so it has to be dismissed before its result can be
            // read as rejected.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what;
        }
    }
}

} // namespace
} // namespace qv
