/*
 * Maps the comment tools to their cursors and display switches, and changes the program's flags
 * when a tool is chosen. While the "show all" flag is set, choosing a tool changes no flag.
 */
#include "editors/ladder/LadderCommentTools.h"

#include "core/ladder/CLadderProgram.h"

namespace qv {

int32_t CommentToolCursor(int32_t tool) {
    switch (tool) {
    case kToolElementComment:
        return 158;
    case kToolBlockComment:
        return 159;
    case kToolOutputComment:
        return 160;
    default:
        return 0;
    }
}

LadderCommentSwitch CommentToolSwitch(int32_t tool) {
    if (tool == kToolBlockComment) return kShowBlockComments;
    if (tool == kToolOutputComment) return kShowOutputComments;
    return kShowElementComments;
}

CommentToolResult ChooseCommentTool(CLadderProgram& program, int32_t currentTool, int32_t tool) {
    const bool wasCurrent = currentTool == tool;
    CommentToolResult result;
    // Choosing the current tool again returns to select: 16 while 16 is current gives tool 0 and,
    // unless all are shown, clears flag 1.
    result.tool = wasCurrent ? kToolSelect : tool;
    if (program.commentDisplayFlags[kShowAllComments] == 0) {
        program.commentDisplayFlags[CommentToolSwitch(tool)] = wasCurrent ? 0 : 1;
        result.invalidate = true;
    }
    return result;
}

int32_t ToggleAllComments(CLadderProgram& program) {
    const int32_t shown = program.commentDisplayFlags[kShowAllComments] ? 0 : 1;
    program.commentDisplayFlags.fill(shown);
    return shown;
}

} // namespace qv
