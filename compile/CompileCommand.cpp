#include "compile/CompileCommand.h"

namespace qv {

namespace {

CompileCommandResult Failure(int32_t messageId) {
    CompileCommandResult result;
    result.ok = 0;
    result.messageId = messageId;
    return result;
}

// Runs the document's compile; a missing one compiles nothing.
int32_t RunCompile(const CompileCommandContext& context, std::string& errorText) {
    return context.compile ? (context.compile(errorText) ? 1 : 0) : 0;
}

} // namespace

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
    if (relayout) program.RelayoutAllNetworks(program.compileErrorRow, program.compileErrorColumn);
    program.SetErrorMark(program.compileErrorRow, program.compileErrorColumn);
    requestedColumns = program.maxColumns;
}

CompileCommandResult CompileOffline(CLadderProgram& program, CompileCommandContext& context) {
    std::string errorText;
    const int32_t ok = RunCompile(context, errorText);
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
    const int32_t ok = RunCompile(context, errorText);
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
