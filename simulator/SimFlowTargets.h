#pragma once
// Where program-flow statements go: the searches their executors make in
// the statement list and label tables, and the pass of the preparation that
// makes them once for every statement whose target cannot change.
#include <cstdint>

namespace qv {

struct SimRunState;

// Statement index of pointer label P<number>, -1 when the table has none.
int32_t FindSimPointerLabel(const SimRunState& state, int32_t number);
// The first statement after from whose text is exactly "JCR", else the last
// statement of the list.
int32_t FindSimJcr(const SimRunState& state, int32_t from);
// The NEXT that closes the FOR at from (nested FOR and NEXT counted), -1
// when the list ends first.
int32_t FindSimNext(const SimRunState& state, int32_t from);
// Where a skipped STL block of step <step> at statement from continues:
// the statement before the next entry of the step-label table, -1 when the
// table has no entry for it.
int32_t FindSimStepSkip(const SimRunState& state, int32_t step, int32_t from);
// The statement before from is an STL statement.
bool SimFollowsStl(const SimRunState& state, int32_t from);

// Fills the targets of the decoded statements of CJ and CALL with a label
// operand, JCS, FOR and STL.
void ResolveSimFlowTargets(SimRunState& state);

} // namespace qv
