#pragma once
// The three comment edits of the ladder editor: the element comment (kept by
// device in the project's comment store), the block comment above a network
// and the output comment above an output. Each asks a dialog for the text
// through CommentDialogRunner and returns 1 when the comment was changed
// (the view then takes an undo snapshot and redraws), else 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qv {

class CDeviceCommentStore;
class CLadderCell;
class CLadderProgram;

enum class LadderCommentKind : int32_t { Element = 0, Block = 1, Output = 2 };

// The byte limits of the three kinds and the ladder errors of a longer text.
inline constexpr int32_t kElementCommentLimit = 50;
inline constexpr int32_t kBlockCommentLimit = 900;
inline constexpr int32_t kOutputCommentLimit = 64;
// 0 when the text, as written in the project's code page, fits its kind,
// else the ladder error code: 39 element, 40 block, 41 output.
int32_t CommentLengthError(LadderCommentKind kind, const std::string& text);

// What the dialog shows: for an element comment the device (the caption is
// built from it), otherwise the title; and the preset comment.
struct CommentDialogRequest {
    LadderCommentKind kind = LadderCommentKind::Element;
    std::string title;
    std::string device;
    std::string comment;
};
// Runs the dialog modally: the text on OK, nothing on Cancel.
using CommentDialogRunner = std::function<std::optional<std::string>(const CommentDialogRequest&)>;

// The device whose comment an element shows: the first operand of its text
// that is a device of the letters C D M P S T V W X Y Z followed by a digit;
// "" when there is none.
std::string FirstDeviceOperand(const std::string& statement);

int32_t EditElementComment(CLadderCell& cell, CDeviceCommentStore& comments, const CommentDialogRunner& run);

// typedText: the text typed to start the edit ("Enter" for the Enter key),
// null when it was not started by a key.
int32_t EditBlockComment(CLadderProgram& program, int32_t row, bool insertMode, const std::string* typedText,
                         const CommentDialogRunner& run);
int32_t EditOutputComment(CLadderProgram& program, int32_t row, const std::string* typedText,
                          const CommentDialogRunner& run);

} // namespace qv
