#pragma once
// Dialog 145: the output comment of an IL output statement on one line
// (control 1082, at most 64 bytes). The caller sets the comment, runs the
// dialog and, after OK, reads it back. (The ladder editor's output comment
// dialog is another one, 262.)
#include "controls/ui/EditsDialog.h"

#include <cstddef>
#include <string>

namespace qv {

class CILOutputCommentDlg : public EditsDialog {
public:
    static constexpr int kIdd = 145;
    static constexpr int kIdComment = 1082;
    static constexpr size_t kMaxCommentBytes = 64;

    explicit CILOutputCommentDlg(QWidget* parent = nullptr);

    void SetComment(std::string comment) { m_comment = std::move(comment); }
    const std::string& Comment() const { return m_comment; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    std::string m_comment;
};

} // namespace qv
