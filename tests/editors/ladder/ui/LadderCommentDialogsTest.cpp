// The ladder editor's comment dialogs: captions, where the caret starts,
// the byte limits refused on OK with the dialog kept open, and the dialog
// runner the comment edits use.
#include "core/services/CResTextService.h"
#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "editors/ladder/ui/CElementCommentDlg.h"
#include "editors/ladder/ui/COutputCommentDlg.h"
#include "editors/ladder/ui/LadderCommentDialogRunner.h"
#include "platform/CodePage.h"
#include "platform/DialogData.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::ShowActive;

// Repeats a whole string because std::string(n, c) repeats a single char, which cannot hold a
// Chinese character. A count of zero or less gives an empty string.
std::string Repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Make builds a dialog without showing it. Each test then fills it with SetComment, shows it,
// drives it with key and mouse events and reads back result(), Comment() and ErrorCode().
// SetComment comes before showing, because the starting caret and selection depend on the text.
class LadderCommentDialogs : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // The caller owns the dialog. An element dialog is captioned through its device, so X000 gives
    // 元件[X000]; the other two take their caption as given.
    static std::unique_ptr<CommentEditDialog> Make(LadderCommentKind kind) {
        if (kind == LadderCommentKind::Element) {
            auto d = std::make_unique<CElementCommentDlg>();
            d->SetDevice("X000");
            return d;
        }
        if (kind == LadderCommentKind::Block) {
            auto d = std::make_unique<CBlockCommentDlg>();
            d->SetTitle("块注释编辑");
            return d;
        }
        // Any kind other than Element and Block ends up here.
        auto d = std::make_unique<COutputCommentDlg>();
        d->SetTitle("输出注释编辑");
        return d;
    }
    // The edit's control id differs from dialog to dialog, so it is asked of the dialog itself and
    // one helper serves all three.
    static QLineEdit* Edit(CommentEditDialog& dialog) {
        return FindControl<QLineEdit>(dialog, dialog.EditId());
    }
    // Presses the button as a user would, so the dialog's own OK or Cancel handling runs before
    // this returns and the outcome can be read on the next line.
    static void Click(QWidget& dialog, int id) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, id), Qt::LeftButton);
    }

    // Collects the messages shown and supplies the scripted answers. Each test gets a new one, but
    // the passes of a loop inside a test share it, hence the clearing of shown there.
    test::ScriptedUiServices ui;
};

TEST_F(LadderCommentDialogs, ShowCaptionCommentAndFocus) {
    struct Case {
        LadderCommentKind kind;
        // The ids are written out rather than taken from EditId(), so a changed control id fails
        // the test.
        int editId;
        QString caption;
        const char* shot;
    } cases[] = {
        {LadderCommentKind::Element, 1071, QStringLiteral("元件[X000]"), "dialog_182_element_comment"},
        {LadderCommentKind::Block, 1072, QStringLiteral("块注释编辑"), "dialog_149_block_comment"},
        {LadderCommentKind::Output, 1024, QStringLiteral("输出注释编辑"), "dialog_262_output_comment"},
    };
    for (const Case& c : cases) {
        auto dialog = Make(c.kind);
        dialog->SetComment("启动按钮");
        // Qt reports a focus widget only while a window of the application is active, so the focus
        // check below depends on this.
        ASSERT_TRUE(ShowActive(*dialog)) << c.shot;
        EXPECT_EQ(dialog->windowTitle(), c.caption) << c.shot;
        auto* edit = FindControl<QLineEdit>(*dialog, c.editId);
        ASSERT_NE(edit, nullptr) << c.shot;
        EXPECT_EQ(edit->text(), QStringLiteral("启动按钮")) << c.shot;
        EXPECT_EQ(QApplication::focusWidget(), edit) << c.shot;
        // The whole comment starts out selected, so the first key typed replaces it. Later tests
        // rely on this or press End to avoid it.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("启动按钮")) << c.shot;
        EXPECT_FALSE(test::SaveScreenshot(*dialog, QString::fromLatin1(c.shot)).isEmpty());
        dialog->reject();
    }
}

// A one-character comment (the key that opened the dialog, a Chinese one
// from an input method too) keeps the caret after it, so the next key adds
// to it.
TEST_F(LadderCommentDialogs, AOneCharacterCommentGoesOnBeingTyped) {
    for (const std::string first : {"a", "注"}) {
        auto dialog = Make(LadderCommentKind::Block);
        dialog->SetComment(first);
        ASSERT_TRUE(ShowActive(*dialog));
        QLineEdit* edit = Edit(*dialog);
        EXPECT_FALSE(edit->hasSelectedText()) << first;
        // The position counts characters, not bytes, so it is 1 for the Chinese one as well.
        EXPECT_EQ(edit->cursorPosition(), 1) << first;
        test::TypeText(edit, QStringLiteral("bc"));
        Click(*dialog, kIdOk);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Had the first character been selected, typing would have replaced it and left only "bc".
        EXPECT_EQ(dialog->Comment(), first + "bc");
    }
}

TEST_F(LadderCommentDialogs, OkRefusesATooLongCommentAndStaysOpen) {
    struct Case {
        LadderCommentKind kind;
        // Exactly the limit for its kind: 50 bytes for an element, 900 for a block, 64 for an
        // output. One more byte must be refused.
        std::string longest;
        int32_t error;
    } cases[] = {
        {LadderCommentKind::Element, std::string(50, 'e'), 39},
        {LadderCommentKind::Block, std::string(900, 'b'), 40},
        {LadderCommentKind::Output, std::string(64, 'o'), 41},
        // A Chinese character is written in two bytes: 25 fill an element
        // comment, 32 an output comment.
        {LadderCommentKind::Element, Repeated("马", 25), 39},
        {LadderCommentKind::Output, Repeated("出", 32), 41},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        auto dialog = Make(c.kind);
        dialog->SetComment(c.longest);
        ASSERT_TRUE(ShowActive(*dialog)) << c.error;
        QLineEdit* edit = Edit(*dialog);
        // End drops the starting selection. Without it the x would replace the whole comment, and
        // OK would accept a single character.
        QTest::keyClick(edit, Qt::Key_End);
        test::TypeText(edit, QStringLiteral("x"));
        Click(*dialog, kIdOk);
        EXPECT_TRUE(dialog->isVisible()) << c.error;
        EXPECT_EQ(dialog->ErrorCode(), c.error);
        ASSERT_EQ(ui.shown.size(), 1u) << c.error;
        EXPECT_EQ(ui.shown[0], CResTextService::Instance()->FindLadErrorStr(c.error));
        // The expected text comes from the same lookup the message is compared with, so two empty
        // strings would match; this rules that out.
        EXPECT_FALSE(ui.shown[0].empty());

        // One byte less is the limit itself: accepted.
        QTest::keyClick(edit, Qt::Key_Backspace);
        Click(*dialog, kIdOk);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.error;
        EXPECT_EQ(dialog->Comment(), c.longest);
        // Still the one message from the refusal: the accepted OK showed nothing more.
        EXPECT_EQ(ui.shown.size(), 1u);
    }
}

// Double-byte characters count two bytes, in either code page: 450 of them
// fill a block comment, one more is refused.
TEST_F(LadderCommentDialogs, ChineseCharactersCountTwoBytes) {
    const CodePage saved = SystemCodePage();
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(cp);
        ui.shown.clear();
        auto dialog = Make(LadderCommentKind::Block);
        // 451 characters make 902 bytes, over the 900 allowed; 450 make exactly 900.
        dialog->SetComment(Repeated("注", 451));
        ASSERT_TRUE(ShowActive(*dialog));
        Click(*dialog, kIdOk);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->ErrorCode(), 40);
        QLineEdit* edit = Edit(*dialog);
        // With the starting selection still in place, Backspace would erase everything instead of
        // the last character.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        Click(*dialog, kIdOk);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->Comment(), Repeated("注", 450));
        EXPECT_EQ(ui.shown.size(), 1u);
    }
    SetSystemCodePage(saved);
}

TEST_F(LadderCommentDialogs, TheRunnerGivesTheTextOnOkAndNothingOnCancel) {
    struct Case {
        LadderCommentKind kind;
        bool ok;
        // nullopt stands for a cancelled dialog, which differs from a comment accepted as empty.
        std::optional<std::string> result;
    } cases[] = {
        {LadderCommentKind::Element, true, std::string("start")},
        {LadderCommentKind::Output, true, std::string("start")},
        {LadderCommentKind::Block, false, std::nullopt},
    };
    for (const Case& c : cases) {
        CommentDialogRequest request;
        request.kind = c.kind;
        request.device = "Y001";
        request.title = "title";
        request.comment = "old";
        QString caption;
        // Set up before the runner is called, because the runner returns only once the dialog has
        // closed; the lambda works the dialog in the meantime.
        auto watch = test::WhenModal<QDialog>([&](QDialog* shown) {
            auto* dialog = dynamic_cast<CommentEditDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            // The old comment is selected, so the typed text takes its place: the result is
            // "start", not "oldstart".
            test::TypeText(Edit(*dialog), QStringLiteral("start"));
            // Cancel asks about the typed text; No drops it.
            ui.answers = {MsgBox::IdNo};
            Click(*dialog, c.ok ? kIdOk : kIdCancel);
        });
        EXPECT_EQ(MakeCommentDialogRunner(nullptr)(request), c.result);
        // The request carries both a device and a title; the element dialog uses the device and
        // the others the title.
        EXPECT_EQ(caption, c.kind == LadderCommentKind::Element ? QStringLiteral("元件[Y001]")
                                                                : QStringLiteral("title"));
        // The lambda holds references to this pass's locals, so the watcher goes before they do.
        delete watch.data();
    }
}

// A comment holds its characters, whichever code page holds them, and
// bytes of its file that were no character (kept as escapes): OK on it
// unchanged gives back every one. A typed change closed by Esc asks
// whether to save it; Cancel stays in the dialog.
TEST_F(LadderCommentDialogs, AnUnchangedCommentComesBackWholeAndEscAsksAboutATypedOne) {
    // Big5 has no 马, so passing the text through that code page would lose it. The last character
    // is the escape kept for a single byte.
    const std::string held = "臺北马达" + TextOfCodePoint(kFirstByteEscape + 0x01);
    for (const LadderCommentKind kind :
         {LadderCommentKind::Element, LadderCommentKind::Block, LadderCommentKind::Output}) {
        SCOPED_TRACE(int(kind));
        auto dialog = Make(kind);
        dialog->SetComment(held);
        ASSERT_TRUE(ShowActive(*dialog));
        Click(*dialog, kIdOk);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->Comment(), held);

        // A fresh dialog, since the first one has already been accepted. This one gets a typed
        // change, so closing it has something to ask about.
        dialog = Make(kind);
        dialog->SetComment("old");
        ASSERT_TRUE(ShowActive(*dialog));
        test::TypeText(Edit(*dialog), QStringLiteral("new"));
        ui.shown.clear();
        // Answers are used in order: the first Esc gets Cancel and the dialog stays, the second
        // gets No and it closes as rejected.
        ui.answers = {MsgBox::IdCancel, MsgBox::IdNo};
        QTest::keyClick(Edit(*dialog), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(Edit(*dialog), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // Exactly two questions, one for each Esc, so staying in the dialog did not make it forget
        // the change.
        EXPECT_EQ(ui.shown, std::vector<std::string>(2, SaveChangesQuestion()));
    }
}

} // namespace
} // namespace qv
