#pragma once
// Dialog 144: the line comment above a network, several lines in one edit
// (control 1082). The caller sets the comment, runs the dialog and, after
// OK, reads it back with "\r\n" between its lines.
#include "controls/ui/EditsDialog.h"

#include <string>

namespace qv {

class CLineCommentDlg : public EditsDialog {
public:
    static constexpr int kIdd = 144;
    static constexpr int kIdComment = 1082;
    // Characters the edit takes, a line break counting as one.
    static constexpr int kMaxCharacters = 900;

    explicit CLineCommentDlg(QWidget* parent = nullptr);

    void SetComment(std::string comment) { m_comment = std::move(comment); }
    const std::string& Comment() const { return m_comment; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    std::string m_comment;
};

} // namespace qv
