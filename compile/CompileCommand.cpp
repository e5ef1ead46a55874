#include "compile/CompileCommand.h"

#include <algorithm>

namespace qv {

namespace {

CompileCommandResult Failure(int32_t messageId) {
    CompileCommandResult result;
    result.ok = 0;
    result.messageId = messageId;
    return result;
}

// Runs the document's compile; a missing one compiles nothing. A compiled
// program is rebuilt from its statements, which puts the cursor on the first
// row and the comments out of sight: the user's view of it is kept.
int32_t RunCompile(CLadderProgram& program, const CompileCommandContext& context, std::string& errorText) {
    const LadderViewState view = SaveLadderViewState(program);
    const int32_t ok = context.compile ? (context.compile(errorText) ? 1 : 0) : 0;
    RestoreLadderViewState(program, view, ok != 0);
    return ok;
}

} // namespace

LadderViewState SaveLadderViewState(const CLadderProgram& program) {
    return {program.cursorRow, program.cursorColumn, program.cursorRowKind, program.commentDisplayFlags};
}

void RestoreLadderViewState(CLadderProgram& program, const LadderViewState& state, bool keepCursor) {
    program.commentDisplayFlags = state.commentDisplayFlags;
    if (!keepCursor || program.rowCount <= 0) return;
    const int32_t row = std::clamp(state.cursorRow, 0, program.rowCount - 1);
    const CLadderRow& at = *program.rows[size_t(row)];
    program.cursorRow = row;
    program.cursorRowKind = at.kind;
    program.cursorColumn =
        at.IsNormal() ? std::clamp(state.cursorColumn, -1, std::max(at.CellCount() - 2, -1)) : -2;
}

int64_t CountStatementWords(const std::vector<TextEntry>& steps) {
    int64_t words = 0;
    for (const TextEntry& step : steps)
        if (step.kind == TextEntryKind::Statement) words += step.stepCount;
    return words;
}

void KeepColumnsAfterCompile(CLadderProgram& program, int32_t requestedColumns, int32_t maxUsedColumns) {
    if (requestedColumns > 0) {
        program.maxColumns = requestedColumns;
        program.PadRowsToColumns(requestedColumns);
    }
    if (maxUsedColumns + 1 > program.maxColumns) {
        program.LayoutNetworks();
        program.RebuildRowGroups();
    }
}

void MarkCompileError(CLadderProgram& program, int32_t& requestedColumns, bool relayout) {
    if (relayout) program.RelayoutAllNetworksAtCell(program.compileErrorRow, program.compileErrorColumn);
    program.SetErrorMark(program.compileErrorRow, program.compileErrorColumn);
    requestedColumns = program.maxColumns;
}

CompileCommandResult CompileOffline(CLadderProgram& program, CompileCommandContext& context) {
    std::string errorText;
    const int32_t ok = RunCompile(program, context, errorText);
    const int32_t maxUsed = program.GetMaxUsedColumns();
    if (!ok) {
        // Rows joined by the compile are wider than the column count; the
        // error position follows them when they are laid out again.
        MarkCompileError(program, context.requestedColumns, maxUsed + 1 > program.maxColumns);
        CompileCommandResult result = Failure(CompileMessage::None);
        result.errorText = std::move(errorText);
        return result;
    }
    KeepColumnsAfterCompile(program, context.requestedColumns, maxUsed);
    // Only a new step list is measured: after a failed compile the list is
    // the previous one, and the compile's own error is the one to report.
    if (CountStatementWords(program.m_steps) > context.programCapacity)
        return Failure(CompileMessage::OverCapacity);
    return {};
}

CompileCommandResult CompileOnline(CLadderProgram& program, CompileCommandContext& context) {
    RowRange changed;
    if (!JoinChangedRanges(context.changedRows, changed)) return Failure(CompileMessage::RangesNotAdjacent);

    std::string errorText;
    const int32_t ok = RunCompile(program, context, errorText);
    const int32_t maxUsed = program.GetMaxUsedColumns();
    if (!ok) {
        MarkCompileError(program, context.requestedColumns, true);
        CompileCommandResult result = Failure(CompileMessage::None);
        result.errorText = std::move(errorText);
        return result;
    }
    KeepColumnsAfterCompile(program, context.requestedColumns, maxUsed);

    CompileCommandResult result;
    result.plan =
        PlanOnlineUpdate(program.compiledNetworks, changed, context.controller, context.programPosition);
    if (result.plan.status != UpdatePlanStatus::Ready) {
        result.ok = 0;
        result.messageId = result.plan.status == UpdatePlanStatus::TooManySteps
                               ? CompileMessage::TooManySteps
                               : CompileMessage::UpdateFailed;
        result.endSyncUpdate = 1;
        return result;
    }
    // The code is made before anything changes, so that a statement without
    // code leaves the compiled networks and the controller as they were.
    int32_t failed = -1;
    const int32_t encoded = EncodeUpdateCode(result.plan, failed);
    if (encoded != EncodeStatus::Encoded) {
        result.ok = 0;
        if (encoded == EncodeStatus::Refused) {
            result.messageId = CompileMessage::Unavailable;
            result.refusedStatement = result.plan.statements[size_t(failed)].text;
        } else {
            result.messageId = CompileMessage::OverCapacity;
        }
        return result;
    }
    PadStretchWithNop(program.compiledNetworks, result.plan);
    result.sendUpdate = 1;
    return result;
}

CompileCommandResult RunLadderCompile(CLadderProgram& program, CompileCommandContext& context) {
    if (context.syncUpdate == 1 && !context.changedRows.empty()) return CompileOnline(program, context);
    return CompileOffline(program, context);
}

} // namespace qv
