#pragma once
// Go to a step and jump to an error, on the results of the last compile of
// the shown program: its statement list (one entry per statement, with its
// step count) and its compiled networks (rows and steps). Each answer is the
// place the cursor goes to; nothing is found when the compiled lists do not
// hold the step or statement (edits since the compile are not known).
#include "core/ladder/CLadderProgram.h"

#include <cstdint>
#include <optional>

namespace qv {

struct LadderCursorPlace {
    int32_t row = 0;
    int32_t column = -1;
    LadderRowKind rowKind = RowNormal;
    bool operator==(const LadderCursorPlace&) const = default;
};

// The first row of the compiled network whose step range holds the step; -1
// when none does.
int32_t LadderStepToRow(const CLadderProgram& program, int32_t step);
// The step of statement n: the steps of the statements before it (entries
// without steps, such as comments, count 0); -1 when n is past the end.
int32_t LadderStatementStep(const CLadderProgram& program, int32_t n);

struct StatementOccurrence {
    int32_t count = 0;    // statements with the same text before n in its network
    int32_t network = -1; // the compiled network holding n; -1 none
};
StatementOccurrence LadderStatementOccurrence(const CLadderProgram& program, int32_t n);

// Go to: the first row of the network that holds the step, label column.
std::optional<LadderCursorPlace> LocateLadderStep(const CLadderProgram& program, int32_t step);
// What go to says when no network holds the step ("%s": the step).
inline constexpr int32_t kNoSuchStepText = 65500;

// Jump to error: the cell that produced statement n. Labels and statements
// of no single cell (stack and block statements, statements without
// operand) go to their network's first element row; outputs are looked up
// in the output column (outputColumn, the view's last used column); any
// other statement is found by converting the statement list with that
// statement changed and comparing the result with the shown program.
std::optional<LadderCursorPlace> LocateLadderStatement(const CLadderProgram& program, int32_t n,
                                                       int32_t outputColumn);

// The conversion step alone: where a program converted from the statement
// list with statement n's first operand changed differs from the shown one.
std::optional<LadderCursorPlace> LocateLadderStatementByConversion(const CLadderProgram& program, int32_t n);

// Jump to a compile error, which names a row and a cell index (-1: the row
// as a whole): the cursor stands on that cell's column (index - 1), on the
// label column for the whole row, within the row's cells, and on a comment
// row as a whole. Nothing when the row is gone.
std::optional<LadderCursorPlace> LocateCompileError(const CLadderProgram& program, int32_t row,
                                                    int32_t cellIndex);

} // namespace qv
