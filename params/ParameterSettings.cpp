#include "params/ParameterSettings.h"

#include "core/services/ProjectModified.h"
#include "document/LatchRangeDefaults.h"
#include "document/ProjectDocument.h"

#include <algorithm>

namespace qv {

int32_t ApplyCommentBlocks(ProjectDocument& doc, uint32_t blocks) {
    if (uint32_t(std::max(doc.programCapacity, 0) / 10) < blocks) return kMsgCommentsTooLarge;
    doc.commentCapacity = int32_t(blocks) * 10;
    NotifyProjectModified();
    return 0;
}

void RestoreParameterDefaults(ProjectDocument& doc, int32_t family) {
    doc.commentCapacity = 0;
    const LatchRanges latch = LatchRangeDefaults(family);
    doc.latchRanges.assign(latch.begin(), latch.end());
    doc.modules.clear();
    doc.parameters = ControllerParameters{};
    doc.ioSettings = IoAllocationSettings{};
    // The allocation ends follow the last module, here the base unit: the
    // document's own rule, so that a later write sends what the chain holds.
    doc.inputEnd = doc.baseUnit.xEnd;
    doc.outputEnd = doc.baseUnit.yEnd;
    NotifyProjectModified();
}

} // namespace qv
