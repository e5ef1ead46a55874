#pragma once
// Dialog 149: the block comment above a network; the caller sets the title and the
// comment, runs the dialog and, after OK, reads the comment.
#include "editors/ladder/ui/CommentEditDialog.h"

namespace qv {

class CBlockCommentDlg : public CommentEditDialog {
public:
    static constexpr int kIdd = 149;
    static constexpr int kIdComment = 1072;

    explicit CBlockCommentDlg(QWidget* parent = nullptr)
        : CommentEditDialog(LadderCommentKind::Block, kIdComment, parent) {}

    void SetTitle(std::string title) { m_title = std::move(title); }

protected:
    std::string Caption() const override { return m_title; }

private:
    std::string m_title;
};

} // namespace qv
