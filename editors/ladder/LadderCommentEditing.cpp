#include "editors/ladder/LadderCommentEditing.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "core/services/ResourceStrings.h"
#include "core/statement/StatementText.h"
#include "document/CDeviceCommentStore.h"
#include "platform/ByteString.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kBlockCommentTitle = 62706;
constexpr int32_t kOutputCommentTitle = 62707;

// The preset of a block or output comment edit.
std::string PresetComment(const CLadderRow& row, const std::string* typedText) {
    if (typedText && *typedText != "Enter") {
        if (!typedText->empty() && (*typedText)[0] == ' ') return {};
        return *typedText;
    }
    if (!row.IsComment()) return {};
    const std::string& text = row.kind == RowBlockComment ? row.blockCommentText : row.outputCommentText;
    return text.empty() ? std::string() : Trim(std::string_view(text).substr(1));
}

} // namespace

int32_t CommentLengthError(LadderCommentKind kind, const std::string& text) {
    // Measured as the text will be written: a Chinese character takes two
    // bytes of the project's code page, whatever it takes in memory.
    const auto bytes = int32_t(EncodedLength(text, SystemCodePage()));
    switch (kind) {
    case LadderCommentKind::Element:
        return bytes > kElementCommentLimit ? 39 : 0;
    case LadderCommentKind::Block:
        return bytes > kBlockCommentLimit ? 40 : 0;
    case LadderCommentKind::Output:
        return bytes > kOutputCommentLimit ? 41 : 0;
    }
    return 0;
}

std::string FirstDeviceOperand(const std::string& statement) {
    std::vector<std::string> tokens;
    ParseOperandList(statement, tokens);
    for (const std::string& token : tokens) {
        if (token.size() < 2 || !std::strchr("CDMPSTVWXYZ", token[0])) continue;
        // A mnemonic such as MOV begins with a device letter too.
        if (token[1] >= '0' && token[1] <= '9') return token;
    }
    return {};
}

int32_t EditElementComment(CLadderCell& cell, CDeviceCommentStore& comments, const CommentDialogRunner& run) {
    const std::string device = FirstDeviceOperand(cell.text);
    if (device.empty() || device[0] == 'I') return 0;
    CommentDialogRequest request;
    request.kind = LadderCommentKind::Element;
    request.device = device;
    request.comment = comments.GetComment(device);
    const std::optional<std::string> typed = run(request);
    if (!typed) return 0;
    const std::string comment = Trim(*typed);
    if (!comments.SetComment(device, comment)) return 0;
    cell.commentText = comment;
    return 1;
}

int32_t EditBlockComment(CLadderProgram& program, int32_t rowNumber, bool insertMode,
                         const std::string* typedText, const CommentDialogRunner& run) {
    CLadderRow* row = program.GetRow(rowNumber);
    if (!row) return 0;
    // A network the ladder cannot draw keeps its statements, its comment
    // lines among them, only as long as no edit reaches it.
    if (program.RefusedOnUndrawnRow(*row)) return 0;
    CommentDialogRequest request;
    request.kind = LadderCommentKind::Block;
    request.title = ResourceString(kBlockCommentTitle);
    request.comment = PresetComment(*row, typedText);
    const std::optional<std::string> typed = run(request);
    if (!typed) return 0;
    const std::string comment = Trim(*typed);
    LadderEditScope scope(program);
    if (row->kind == RowBlockComment && !insertMode) {
        row->blockCommentText = "* " + comment;
        program.UpdateNetworkAfterEdit(rowNumber, RowEdit::BlockComment);
        program.NoteRowsChanged(rowNumber, rowNumber);
    } else if (row->IsComment()) {
        // A new block comment row goes in front of the comment row, which
        // stays (an output comment row is never turned into a block comment).
        program.InsertBlockCommentAtRow(rowNumber, comment);
        program.UpdateNetworkAfterEdit(rowNumber, RowEdit::BlockComment);
        program.NoteRowInserted(rowNumber);
    } else {
        if (!program.InsertBlockComment(rowNumber, comment)) return 0;
        program.NoteRowInserted(program.cursorRow);
    }
    return 1;
}

int32_t EditOutputComment(CLadderProgram& program, int32_t rowNumber, const std::string* typedText,
                          const CommentDialogRunner& run) {
    CLadderRow* row = program.GetRow(rowNumber);
    if (!row) return 0;
    CommentDialogRequest request;
    request.kind = LadderCommentKind::Output;
    request.title = ResourceString(kOutputCommentTitle);
    request.comment = PresetComment(*row, typedText);
    const std::optional<std::string> typed = run(request);
    if (!typed) return 0;
    const std::string comment = Trim(*typed);
    LadderEditScope scope(program);
    if (row->kind == RowOutputComment) {
        row->outputCommentText = "<" + comment;
        program.UpdateNetworkAfterEdit(rowNumber, RowEdit::OutputComment);
        program.NoteRowsChanged(rowNumber, rowNumber);
    } else if (row->kind == RowBlockComment) {
        // A block comment row has no output comment to edit.
        return 0;
    } else {
        // An output keeps one output comment row above it: an existing one is replaced.
        if (rowNumber > 0 && program.GetRow(rowNumber - 1)->kind == RowOutputComment) {
            program.RemoveRowAt(rowNumber - 1);
            program.NoteRowRemoved(rowNumber - 1);
            --rowNumber;
        }
        if (!program.InsertOutputComment(rowNumber, comment)) return 0;
        program.NoteRowInserted(rowNumber);
    }
    program.NoteRelayout();
    return 1;
}

} // namespace qv
