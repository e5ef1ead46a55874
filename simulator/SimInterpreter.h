#pragma once
// Runs one statement of the statement list: drive condition, executor,
// edge memory and the result code's error relays and stop.
#include <cstdint>

namespace qv {

struct SimRunState;

// Executes the statement at *index (which executors may move) and returns
// the executor's result code, 0 when the statement has no executor.
int32_t InterpretStatement(SimRunState& state, int32_t* index);

// The statement list of one scan, from its first statement to its end, a
// stop on a missing operand token or the watchdog; the watchdog starts here.
void InterpretStatementList(SimRunState& state);

// The effect of a result code: error relay and register of its hundreds,
// and for every code but 0 and the 67xx operation errors a stop of the run
// with the index moved to the last statement.
void ApplyExecResult(SimRunState& state, int32_t code, int32_t* index);

} // namespace qv
