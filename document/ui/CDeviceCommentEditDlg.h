#pragma once
// Dialog 143: the comment of one device on a single line. The caller sets
// the caption (naming the device) and the current comment, shows the dialog
// and, after OK, reads the edited comment.
#include "controls/ui/EditsDialog.h"
#include "document/CDeviceCommentTable.h"

#include <cstddef>
#include <string>

namespace qv {

class CDeviceCommentEditDlg : public EditsDialog {
public:
    static constexpr int kIdd = 143;
    static constexpr int kIdComment = 1082;
    static constexpr size_t kMaxCommentBytes = kMaxTypedCommentBytes;

    // The caption starts as the device comment caption and the comment empty.
    explicit CDeviceCommentEditDlg(QWidget* parent = nullptr);

    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    void SetComment(std::string comment) { m_comment = std::move(comment); }
    // After OK: the comment as typed.
    const std::string& Comment() const { return m_comment; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    std::string m_comment;
    std::string m_caption;
};

} // namespace qv
