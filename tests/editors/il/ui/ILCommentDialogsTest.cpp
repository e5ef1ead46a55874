// The IL view's comment dialogs as the editor's rules run them: the output
// comment (dialog 145) and the line comment (dialog 144), typed into with
// real keys, with their limits, and Cancel.
#include "ILViewFixture.h"

#include "core/services/ResourceStrings.h"
#include "document/ui/CDeviceCommentEditDlg.h"
#include "editors/il/ui/CILOutputCommentDlg.h"
#include "editors/il/ui/CLineCommentDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/ui/Screenshot.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ILCommentDialogs = ILViewWindow;

// Types the text as the keyboard does: ASCII key by key, other characters
// as an input method commits them.
void Type(QWidget* edit, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(ch));
            continue;
        }
        // One event per character lets the edit apply its limit after each of them, as with keys.
        // The loop goes by UTF-16 unit, so a character outside the basic plane would be split over
        // two events.
        QInputMethodEvent event;
        event.setCommitString(QString(ch));
        QApplication::sendEvent(edit, &event);
    }
}

TEST_F(ILCommentDialogs, TheOutputCommentIsTypedOnOneLineUpTo64Bytes) {
    struct Case {
        const char* name;
        QString typed;
        std::string expected; // the characters kept
    };
    // The limit counts code page bytes, not characters: of 70 ASCII letters 64 stay, while of 40
    // double-byte characters (80 bytes) 32 stay, which again fill 64 bytes.
    const Case cases[] = {
        {"short", QStringLiteral("pump on"), "pump on"},
        {"long ASCII", QString(70, QLatin1Char('a')), std::string(64, 'a')},
        {"double-byte", QStringLiteral("泵").repeated(40), ToCodePage(QStringLiteral("泵").repeated(32))},
    };
    for (const Case& c : cases) {
        bool shown = false;
        // The handler has to be set up before the dialog is run, because the Run call gives its
        // result once the handler has closed the dialog. It may hold c by reference since it runs
        // within the same pass of the loop.
        WhenModal<CILOutputCommentDlg>(
            [&c](CILOutputCommentDlg& dialog) {
                EXPECT_EQ(dialog.windowTitle(), ToQString(ResourceString(62707)));
                auto* edit = FindControl<QLineEdit>(dialog, CILOutputCommentDlg::kIdComment);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->text(), QStringLiteral("old"));
                // With the old text selected the first character typed replaces it; otherwise
                // "old" would use up three of the 64 bytes.
                edit->selectAll();
                Type(edit, c.typed);
                if (std::string(c.name) == "double-byte")
                    SaveScreenshot(dialog, QStringLiteral("il_output_comment_dialog"));
                QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
            },
            &shown);
        const std::optional<std::string> result = IL()->RunOutputCommentDialog("old");
        EXPECT_TRUE(shown) << c.name;
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(*result, c.expected) << c.name;
    }
    // Cancel with a typed comment asks; No drops it.
    ui.answers = {MsgBox::IdNo};
    WhenModal<CILOutputCommentDlg>([](CILOutputCommentDlg& dialog) {
        // The extra letter makes the text differ from the "old" it was opened with, so Cancel has
        // a change to ask about.
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CILOutputCommentDlg::kIdComment), "x");
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
    });
    // Cancel returns no value at all, which a caller can tell apart from a comment confirmed with
    // OK.
    EXPECT_EQ(IL()->RunOutputCommentDialog("old"), std::nullopt);
    EXPECT_TRUE(ui.answers.empty()) << "the question was asked";
}

TEST_F(ILCommentDialogs, TheLineCommentKeepsItsLinesAndStopsAt900Characters) {
    bool shown = false;
    WhenModal<CLineCommentDlg>(
        [](CLineCommentDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), ToQString(ResourceString(62706)));
            auto* edit = FindControl<QPlainTextEdit>(dialog, CLineCommentDlg::kIdComment);
            ASSERT_NE(edit, nullptr);
            // The comment is passed in with CR LF between its lines, but the edit holds each break
            // as a single line feed.
            EXPECT_EQ(edit->toPlainText(), QStringLiteral("start motor\nthen pump"));
            // The caret starts after the text: typing goes on below it.
            QTest::keyClick(edit, Qt::Key_Return);
            Type(edit, QStringLiteral("第三行"));
            SaveScreenshot(dialog, QStringLiteral("il_line_comment_dialog"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        },
        &shown);
    std::optional<std::string> result = IL()->RunLineCommentDialog("start motor\r\nthen pump");
    EXPECT_TRUE(shown);
    ASSERT_TRUE(result.has_value());
    // On OK the breaks become CR LF again, the typed one included, and the text is converted to
    // the code page.
    EXPECT_EQ(*result, "start motor\r\nthen pump\r\n" + ToCodePage(QStringLiteral("第三行")));

    // Typing past the limit adds nothing; a line break counts as one.
    WhenModal<CLineCommentDlg>([](CLineCommentDlg& dialog) {
        auto* edit = FindControl<QPlainTextEdit>(dialog, CLineCommentDlg::kIdComment);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        // The inserted text takes 890 + 1 = 891 of the 900 characters, which leaves room for nine.
        // Of the 13 letters typed next, b to j go in and k to n are dropped.
        edit->insertPlainText(QString(890, QLatin1Char('a')) + QStringLiteral("\n"));
        QTest::keyClicks(edit, QStringLiteral("bcdefghijklmn"));
        EXPECT_EQ(edit->toPlainText().size(), CLineCommentDlg::kMaxCharacters);
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    });
    result = IL()->RunLineCommentDialog("");
    ASSERT_TRUE(result.has_value());
    // The limit holds for the text in the edit, not for the result: with the break written as CR
    // LF this string is 890 + 2 + 9 = 901 characters long.
    EXPECT_EQ(*result, std::string(890, 'a') + "\r\nbcdefghij");

    // Rejecting the dialog directly must also return no value, not the "kept" it was opened with.
    WhenModal<CLineCommentDlg>([](CLineCommentDlg& dialog) { dialog.reject(); });
    EXPECT_EQ(IL()->RunLineCommentDialog("kept"), std::nullopt);
}

TEST_F(ILCommentDialogs, TheDeviceCommentDialogShowsTheCaptionAndTheComment) {
    bool shown = false;
    WhenModal<CDeviceCommentEditDlg>(
        [](CDeviceCommentEditDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("X000"));
            auto* edit = FindControl<QLineEdit>(dialog, CDeviceCommentEditDlg::kIdComment);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QStringLiteral("old"));
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("start button"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        },
        &shown);
    // The first argument becomes the window title and the second the text to edit. Comparing with
    // an optional checks in one step that OK gave a value and that it is the typed text.
    EXPECT_EQ(IL()->RunDeviceCommentDialog("X000", "old"), std::optional<std::string>("start button"));
    // The expectations inside the handler count for nothing if it never ran, so this makes sure
    // that the dialog did appear.
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace qv::test
