// The IL editor's dialogs and context menu in the three interface languages.
#include "editors/il/ui/CILOutputCommentDlg.h"
#include "editors/il/ui/CLineCommentDlg.h"
#include "editors/il/ui/ILPopupMenu.h"
#include "editors/ui/EditorWindowLanguages.h"
#include "support/ResourceLibrary.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EditorWindow;

// Hands the dialog back already shown, as a plain QWidget owned by the caller, so that both dialog
// classes fit the one kind of function the table takes.
template <typename Dialog> std::unique_ptr<QWidget> ShownILDialog() {
    auto dialog = std::make_unique<Dialog>();
    dialog->show();
    return dialog;
}

TEST(ILWindowLanguages, EveryWindowShowsItsLanguageUncut) {
    test::UseResourceLibrary();
    // Pairs of a name and a function, not finished windows: no dialog or menu exists until its
    // function is called, and by then the resource library is in place.
    const std::vector<EditorWindow> windows = {
        {"il_output_comment_dialog", ShownILDialog<CILOutputCommentDlg>},
        {"il_line_comment_dialog", ShownILDialog<CLineCommentDlg>},
        {"il_popup_menu",
         [] {
             ILPopupStates states;
             states.view.editable = true;
             states.view.clipboardHasText = true;
             states.commentsShown = true;
             return test::PoppedUp(BuildILPopupMenu(states, nullptr));
         }},
    };
    test::LookAtWindowsInEveryLanguage(windows);
}

} // namespace
} // namespace qv
