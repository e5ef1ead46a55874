// The ladder editor's dialogs and popup menu in the three interface
// languages.
#include "core/services/ResourceStrings.h"
#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "editors/ladder/ui/CElementCommentDlg.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/CLocateDlg.h"
#include "editors/ladder/ui/CMaxColumnsDlg.h"
#include "editors/ladder/ui/COutputCommentDlg.h"
#include "editors/ladder/ui/LadderPopupMenu.h"
#include "editors/ui/EditorWindowLanguages.h"
#include "platform/qt/QtControls.h"
#include "support/ResourceLibrary.h"

#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EditorWindow;

// Builds the ladder editor's windows one by one and hands each to a shared check, or reads the
// entry dialog's details as text. A window is described by a name and a function that makes and
// shows it, so its texts are fetched when that function runs and not when the table is set up.
// This helper shows a finished dialog and passes its ownership on as a plain QWidget, so dialogs
// of different types fit one table; anything the dialog needs, such as a device or title, has to
// be set before it is passed in.
template <typename Dialog> std::unique_ptr<QWidget> ShownLadderDialog(std::unique_ptr<Dialog> dialog) {
    dialog->show();
    return dialog;
}

std::unique_ptr<QWidget> OpenEntryDialogForLanguages() {
    auto dialog = std::make_unique<CLadderIODlg>();
    // Four operand rows with bit groups and index registers, and the details
    // below them: every label of the dialog.
    dialog->statementText = "ZCP K4X000 D0Z0 K2Y000 M0";
    // Caption and statement are in place before show(), and the details are opened only on the
    // visible dialog.
    dialog->caption = ResourceString(62704);
    dialog->show();
    dialog->ToggleDetails();
    return dialog;
}

TEST(LadderWindowLanguages, EveryWindowShowsItsLanguageUncut) {
    test::UseResourceLibrary();
    // The makers capture nothing and return a new window on each call, so they can be run
    // repeatedly without one run affecting the next.
    const std::vector<EditorWindow> windows = {
        {"entry_dialog", OpenEntryDialogForLanguages},
        {"max_columns_dialog", [] { return ShownLadderDialog(std::make_unique<CMaxColumnsDlg>(10, 5)); }},
        {"locate_dialog", [] { return ShownLadderDialog(std::make_unique<CLocateDlg>()); }},
        {"element_comment_dialog",
         [] {
             auto dialog = std::make_unique<CElementCommentDlg>();
             // The device is set before the dialog is handed over, because the helper shows it at
             // once.
             dialog->SetDevice("X000");
             return ShownLadderDialog(std::move(dialog));
         }},
        {"block_comment_dialog",
         [] {
             auto dialog = std::make_unique<CBlockCommentDlg>();
             dialog->SetTitle(ResourceString(62706));
             return ShownLadderDialog(std::move(dialog));
         }},
        {"output_comment_dialog",
         [] {
             auto dialog = std::make_unique<COutputCommentDlg>();
             dialog->SetTitle(ResourceString(62707));
             return ShownLadderDialog(std::move(dialog));
         }},
        {"ladder_popup_menu",
         [] {
             LadderPopupStates states;
             // One enabled and one checked entry, so the menu is not seen with its default states
             // alone.
             states.undoEnabled = true;
             states.commentsChecked = true;
             return test::PoppedUp(BuildLadderPopupMenu(states, nullptr));
         }},
    };
    test::LookAtWindowsInEveryLanguage(windows);
}

// The details of the entry dialog describe each operand in the interface
// language: in English no Chinese is left, and in traditional Chinese every
// character is there (a simplified-only character would show as '?').
TEST(LadderWindowLanguages, EntryDialogDescribesTheOperandsInItsLanguage) {
    test::UseResourceLibrary();
    // The statement below has two operands, matched in order: K1 is the source and D0 the
    // destination.
    const struct {
        int32_t language;
        QString firstOperand, secondOperand;
    } cases[] = {
        {GlossiaEnglish, QStringLiteral("Source data (16-bit)"),
         QStringLiteral("Destination device (16-bit)")},
        {GlossiaTraditionalChinese, QStringLiteral("源資料(16位元)"), QStringLiteral("目標元件(16位元)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog is constructed, so that every text it loads is in this language.
        // The dialog is declared later and so destroyed first, while the scope still holds.
        const test::InterfaceLanguageScope scope(c.language);
        CLadderIODlg dialog;
        dialog.statementText = "MOV K1 D0";
        dialog.show();
        // The operand descriptions are read from the details box, so it is opened before its text
        // is taken.
        dialog.ToggleDetails();
        const auto* details = FindControl<QPlainTextEdit>(dialog, CLadderIODlg::kDetailTextId);
        // A missing control must stop the test here, as the next line dereferences the pointer.
        ASSERT_NE(details, nullptr);
        const QString text = details->toPlainText();
        EXPECT_TRUE(text.contains(c.firstOperand)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.secondOperand)) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
        // Only the English case can ask for no Chinese at all; in the other case the expected
        // texts are Chinese themselves.
        if (c.language == GlossiaEnglish) {
            EXPECT_FALSE(test::HoldsChineseText(text)) << text.toStdString();
        }
    }
}

} // namespace
} // namespace qv
