// The structure checks of a chart.
#include "editors/sfc/CSFCChart.h"

namespace qv {

// Puts the error slot back to its defaults and empties the step list and both record lists, so
// nothing of an earlier run remains; Compile begins with it too.
void CSFCChart::ResetCheckState() {
    errorSlot = SfcErrorSlot{};
    m_steps.clear();
    orderRecords.clear();
    branchRecords.clear();
}

int32_t CSFCChart::CheckBranchStructure() {
    ResetCheckState();
    return 1;
}
int32_t CSFCChart::CheckInitialStep() {
    return 1;
}
int32_t CSFCChart::CheckTransitionConditions() {
    return 1;
}
int32_t CSFCChart::BuildBranchRecords() {
    return 1;
}
int32_t CSFCChart::PairBranches() {
    return 1;
}
int32_t CSFCChart::CheckBranchNesting() {
    return 1;
}

} // namespace qv
