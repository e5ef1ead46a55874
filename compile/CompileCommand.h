#pragma once
// The compile command's work on a ladder program, without its view: compile
// the program and keep its columns, check that the code fits the controller
// and, while on-line synchronous update is on and the editor recorded changed
// rows, plan the update that sends only the changed stretch. Failures come
// back as a message number (or the compile's own text) for the command to
// show; nothing here shows anything or talks to the controller.
#include "compile/OnlineUpdatePlan.h"
#include "core/ladder/CLadderProgram.h"
#include "core/program/RowRange.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// Messages of the compile command.
namespace CompileMessage {
enum : int32_t {
    None = 0,                  // success, or the compile's own error text
    UpdateFailed = 61587,      // "同步更新出错!"
    TooManySteps = 61588,      // "更改步数大于120,同步更新失败!退出同步更新"
    RangesNotAdjacent = 61589, // "更改块必须相邻!"
    OverCapacity = 61590,      // "工程大于PLC容量!"
    Unavailable = 62772,       // "指令%s不可用!" with the statement
};
}

// The document's compile of the active program: the program compiled and, on
// success, its ladder rebuilt from the statements (so that the compiled
// networks hold step numbers); 1 on success, 0 with the error text set.
using ActiveProgramCompile = std::function<int32_t(std::string& errorText)>;

// What the command reads and updates besides the ladder program.
struct CompileCommandContext {
    ActiveProgramCompile compile;
    int32_t requestedColumns = 0;      // the column count asked for; 0 or less: none
    int32_t programCapacity = 0;       // the most code words a program may hold
    int32_t syncUpdate = 0;            // on-line synchronous update is on
    std::vector<RowRange> changedRows; // recorded by the editor, in row order
    int32_t programPosition = 0;       // the edited program's position in the project
    ControllerPrograms controller;
};

struct CompileCommandResult {
    int32_t ok = 1;
    int32_t messageId = CompileMessage::None;
    std::string errorText;        // the compile's text when it failed
    std::string refusedStatement; // the statement of message 62772
    int32_t endSyncUpdate = 0;    // synchronous update must end
    int32_t sendUpdate = 0;       // the plan is to be sent
    OnlineUpdatePlan plan;
};

// The ladder compile of the command: the on-line path when synchronous update
// is on and changed rows were recorded, the off-line path otherwise.
CompileCommandResult RunLadderCompile(CLadderProgram& program, CompileCommandContext& context);

// Compile, column upkeep or error position, then the capacity check.
CompileCommandResult CompileOffline(CLadderProgram& program, CompileCommandContext& context);

// Adjacency of the changed ranges, compile, column upkeep or error position,
// then the plan of the update with its code; on success the compiled networks
// take the NOP padding of a stretch that became shorter.
CompileCommandResult CompileOnline(CLadderProgram& program, CompileCommandContext& context);

// What the editor shows of a ladder program that a compile rebuilds from
// its statements: the cursor and the comment display switches.
struct LadderViewState {
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
    LadderRowKind cursorRowKind = RowNormal;
    std::array<int32_t, 4> commentDisplayFlags{};
};

LadderViewState SaveLadderViewState(const CLadderProgram& program);

// Puts the comment display back and, when keepCursor is set, the cursor, as
// near to where it was as the rebuilt rows allow: on the last row when the
// program became shorter, within the columns of its row.
void RestoreLadderViewState(CLadderProgram& program, const LadderViewState& state, bool keepCursor);

// After a successful compile (maxUsedColumns read right after it): a
// requested column count becomes the column count and widens every normal
// row; rows wider than the column count are laid out again.
void KeepColumnsAfterCompile(CLadderProgram& program, int32_t requestedColumns, int32_t maxUsedColumns);

// After a failed compile: the compile's error position, laid out again with
// the networks when relayout is set, becomes the error mark; the column
// count becomes the requested one.
void MarkCompileError(CLadderProgram& program, int32_t& requestedColumns, bool relayout);

// The code words of the statements (kind 1) of a step list.
int64_t CountStatementWords(const std::vector<TextEntry>& steps);

} // namespace qv
