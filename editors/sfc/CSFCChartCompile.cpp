// The compile of a chart into STL statements.
#include "editors/sfc/CSFCChart.h"

namespace qv {

// Placeholder until the compile lands: nothing compiles yet.
int32_t CSFCChart::Compile() {
    ResetCheckState();
    return 0;
}

int32_t CSFCChart::EmitBlock(CSFCElement*, const std::string&, int32_t) {
    return 0;
}

void CSFCChart::AppendStatement(const std::string&) {}

void CSFCChart::DropTrailingTran() {}

} // namespace qv
