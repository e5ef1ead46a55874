#pragma once
// The base of the ladder editor's three comment dialogs: one edit line with
// the comment, OK and Cancel. OK refuses a comment longer than the kind's
// byte limit with the kind's ladder error and keeps the dialog open.
#include "controls/ui/EditsDialog.h"
#include "editors/ladder/LadderCommentEditing.h"

#include <cstdint>
#include <string>

namespace qv {

class CommentEditDialog : public EditsDialog {
public:
    // After OK: the comment as typed.
    const std::string& Comment() const { return m_comment; }
    void SetComment(std::string comment) { m_comment = std::move(comment); }
    // The ladder error of the last refused OK; 0 when none.
    int32_t ErrorCode() const { return m_errorCode; }
    int EditId() const { return m_editId; }

protected:
    CommentEditDialog(LadderCommentKind kind, int editId, QWidget* parent);

    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // The caption the dialog shows.
    virtual std::string Caption() const = 0;

private:
    LadderCommentKind m_kind;
    int m_editId;
    std::string m_comment;
    int32_t m_errorCode = 0;
};

} // namespace qv
