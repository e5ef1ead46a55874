#pragma once
// Where program-flow statements go: the searches their executors make in
// the statement list and label tables, and the pass of the preparation that
// makes them once for every statement whose target cannot change.
#include <cstdint>

namespace qv {

struct SimRunState;

// CJ P63 jumps to the end of the program. No label row can carry P63.
inline constexpr int32_t kSimEndPointer = 63;

// Statement index of pointer label P<number>, -1 when the table has none.
int32_t FindSimPointerLabel(const SimRunState& state, int32_t number);
// Where CJ to P<number> continues: the last statement of the list for the
// end pointer (the scan ends as at END), else the label's statement.
int32_t FindSimJumpTarget(const SimRunState& state, int32_t number);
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
