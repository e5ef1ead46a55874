#pragma once
// Dialog 262: the output comment above an output; the caller sets the title and the
// comment, runs the dialog and, after OK, reads the comment.
#include "editors/ladder/ui/CommentEditDialog.h"

namespace qv {

class COutputCommentDlg : public CommentEditDialog {
public:
    static constexpr int kIdd = 262;
    static constexpr int kIdComment = 1024;

    explicit COutputCommentDlg(QWidget* parent = nullptr)
        : CommentEditDialog(LadderCommentKind::Output, kIdComment, parent) {}

    void SetTitle(std::string title) { m_title = std::move(title); }

protected:
    std::string Caption() const override { return m_title; }

private:
    std::string m_title;
};

} // namespace qv
