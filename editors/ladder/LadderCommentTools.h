#pragma once
// The comment tools of the ladder editor and their display switches: each
// comment tool shows its kind of comment while it is current, and "show all
// comments" switches every kind on or off for the whole project.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

class CLadderProgram;

// The view's current tool numbers of the comment tools (0 is the select tool).
enum LadderCommentTool : int32_t {
    kToolSelect = 0,
    kToolElementComment = 15,
    kToolBlockComment = 16,
    kToolOutputComment = 17,
};

// Indices of CLadderProgram::commentDisplayFlags.
enum LadderCommentSwitch : std::size_t {
    kShowElementComments = 0,
    kShowBlockComments = 1,
    kShowOutputComments = 2,
    kShowAllComments = 3,
};

// The cursor resource a comment tool loads; 0 (the arrow) for any other tool.
int32_t CommentToolCursor(int32_t tool);
// The display switch of a comment tool.
LadderCommentSwitch CommentToolSwitch(int32_t tool);

struct CommentToolResult {
    int32_t tool = kToolSelect; // the tool current afterwards
    bool invalidate = false;    // a display switch changed
};

// The tool command of a comment tool while currentTool is current: toggles
// the tool and, unless all comments are shown, its display switch with it.
CommentToolResult ChooseCommentTool(CLadderProgram& program, int32_t currentTool, int32_t tool);

// Show all comments: switches the four display switches of the program
// together; returns the new "all shown" value, which the caller passes to
// every program of the project (ProjectDocument::ShowAllComments). The tool
// goes back to select.
int32_t ToggleAllComments(CLadderProgram& program);

} // namespace qv
