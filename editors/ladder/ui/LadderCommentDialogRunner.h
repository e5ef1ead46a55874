#pragma once
// Runs the comment dialog a comment edit asks for (LadderCommentEditing.h)
// modally over the view.
#include "editors/ladder/LadderCommentEditing.h"

class QWidget;

namespace qv {

CommentDialogRunner MakeCommentDialogRunner(QWidget* parent);

} // namespace qv
