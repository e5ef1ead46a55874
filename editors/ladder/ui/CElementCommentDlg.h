#pragma once
// Dialog 182: the comment of the device of a ladder element, captioned with
// the device name in brackets ("[X000]"). The caller sets the device and the comment, runs
// the dialog and, after OK, reads the comment.
#include "editors/ladder/ui/CommentEditDialog.h"

namespace qv {

class CElementCommentDlg : public CommentEditDialog {
public:
    static constexpr int kIdd = 182;
    static constexpr int kIdComment = 1071;

    explicit CElementCommentDlg(QWidget* parent = nullptr)
        : CommentEditDialog(LadderCommentKind::Element, kIdComment, parent) {}

    void SetDevice(std::string device) { m_device = std::move(device); }

protected:
    std::string Caption() const override;

private:
    std::string m_device;
};

} // namespace qv
