/*
 * Builds the dialog that fits the request's kind, fills it and runs it modally, all inside the
 * returned function; the parent pointer is captured, so the widget must outlive that function.
 */
#include "editors/ladder/ui/LadderCommentDialogRunner.h"

#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "editors/ladder/ui/CElementCommentDlg.h"
#include "editors/ladder/ui/COutputCommentDlg.h"

#include <memory>

namespace qv {

CommentDialogRunner MakeCommentDialogRunner(QWidget* parent) {
    return [parent](const CommentDialogRequest& request) -> std::optional<std::string> {
        std::unique_ptr<CommentEditDialog> dialog;
        if (request.kind == LadderCommentKind::Element) {
            auto element = std::make_unique<CElementCommentDlg>(parent);
            element->SetDevice(request.device);
            dialog = std::move(element);
        } else if (request.kind == LadderCommentKind::Block) {
            auto block = std::make_unique<CBlockCommentDlg>(parent);
            block->SetTitle(request.title);
            dialog = std::move(block);
        } else {
            auto output = std::make_unique<COutputCommentDlg>(parent);
            output->SetTitle(request.title);
            dialog = std::move(output);
        }
        // Comes after the kind's own setup, through the common base. A cancelled dialog gives
        // nullopt, which differs from an accepted empty comment, an empty string.
        dialog->SetComment(request.comment);
        if (dialog->exec() != QDialog::Accepted) return std::nullopt;
        return dialog->Comment();
    };
}

} // namespace qv
