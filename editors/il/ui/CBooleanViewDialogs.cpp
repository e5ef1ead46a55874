// The IL view's dialogs: the ones the editor's rules ask for (statement
// entry, output, line and device comments) and the ones its commands open
// (error check, instruction help, list find, go to step, replace).
#include "editors/il/ui/CBooleanView.h"

#include "compile/ui/CErrorListDlg.h"
#include "controls/ui/CXListCtrl.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "document/ui/CDeviceCommentEditDlg.h"
#include "document/ui/CDeviceReplaceDlg.h"
#include "editors/il/ILListFind.h"
#include "editors/il/ILStepLocate.h"
#include "editors/il/ui/CILOutputCommentDlg.h"
#include "editors/il/ui/CLineCommentDlg.h"
#include "editors/ladder/EntryDialogExchange.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/CLocateDlg.h"
#include "platform/UiServices.h"
#include "platform/qt/QtText.h"

namespace qv {

std::optional<std::string> CBooleanView::RunStatementDialog(const std::string& text, bool setText) {
    const ProjectDocument* doc = Document();
    StatementEntryContext context;
    context.caller = EntryCaller::IlEditor;
    context.aliases = doc ? &doc->aliases : nullptr;
    CLadderIODlg dialog(context, this);
    // The ladder editor's caption: without one the window manager would
    // title the dialog with the program's file name.
    dialog.caption = ResourceString(kInstructionInputCaption);
    if (setText) dialog.statementText = text;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.statementText;
}

std::optional<std::string> CBooleanView::RunOutputCommentDialog(const std::string& text) {
    CILOutputCommentDlg dialog(this);
    dialog.SetComment(text);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Comment();
}

std::optional<std::string> CBooleanView::RunLineCommentDialog(const std::string& text) {
    CLineCommentDlg dialog(this);
    dialog.SetComment(text);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Comment();
}

std::optional<std::string> CBooleanView::RunDeviceCommentDialog(const std::string& caption,
                                                                const std::string& comment) {
    CDeviceCommentEditDlg dialog(this);
    dialog.SetCaption(caption);
    dialog.SetComment(comment);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Comment();
}

void CBooleanView::OnCheckProgram() {
    CBooleanProgram* program = Program();
    if (!program) return;
    const std::vector<std::string> texts = m_check.Run(*program, Document());
    if (texts.empty()) {
        Ui().MessageBox(ResourceString(kILCheckNoErrorsText));
        return;
    }
    // A click on an entry shows its statement; the dialog stays open.
    CErrorListDlg(
        texts, [this](int32_t index) { OnGotoError(index); }, this)
        .exec();
    m_check.Close();
}

void CBooleanView::OnGotoError(int32_t index) {
    SelectItemAtTop(m_check.ItemOfError(index, m_editor));
}

void CBooleanView::OnInstructionHelp() {
    // A sheet of its own each time; it deletes itself when closed.
    m_host.OpenInstructionHelp(ResourceString(kInstructionHelpCaption));
}

void CBooleanView::OnListFind() {
    TakeListSelection();
    const std::optional<std::string> text = ListFindText(m_editor, m_editor.FirstSelected());
    if (!text) return;
    m_host.OpenFindAll(*text);
}

void CBooleanView::OnLocate() {
    CLocateDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    TakeListSelection();
    const int32_t item = LocateItemOfStep(m_editor, dialog.step);
    if (item < 0) return;
    ILGridSelection& selection = m_editor.Selection();
    if (const int32_t first = m_editor.FirstSelected(); first >= 0) selection.Deselect(first);
    selection.Select(item);
    SelectionChanged();
    ScrollItemToTop(item);
    m_list->viewport()->update();
}

void CBooleanView::OnReplaceDialog() {
    TakeListSelection();
    // Only the first selected item stays selected: the replace works on it.
    if (!m_features.replace.OnReplaceDialog()) return;
    EditorHost* frame = &m_host;
    CDeviceReplaceDlg(
        ReplaceTargetSource([this]() -> ReplaceTarget* { return this; }),
        [frame] { frame->MarkProjectModified(); }, this)
        .exec();
}

} // namespace qv
