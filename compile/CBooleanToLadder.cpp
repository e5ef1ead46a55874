// The converter object: the pass order, the last-network query and the
// release of the intermediate records.
#include "compile/CBooleanToLadder.h"

#include <utility>

namespace qv {

CBooleanToLadder::~CBooleanToLadder() = default;

int32_t CBooleanToLadder::Convert() {
    const int32_t result =
        SplitNetworks() && AttachLabels() && MeasureNetworks() && PlaceNetworks() && EmitRows();
    // The work copy is released next: the caller's lines take it over.
    if (result && statements) *statements = std::move(lines);
    FreeBlocks();
    return result;
}

int32_t CBooleanToLadder::CheckDrawable() {
    checking = true;
    const int32_t result = SplitNetworks() && AttachLabels() && MeasureNetworks() && PlaceNetworks();
    if (result) {
        CutRecordedComments();
        if (statements) *statements = std::move(lines);
    }
    // A chart is checked block by block: the rows of one check serve the next.
    for (auto& block : blocks)
        for (auto& row : block->blockRows)
            spareRows.push_back(std::move(row));
    checking = false;
    FreeBlocks();
    return result;
}

void CBooleanToLadder::ReleaseSpareRows() {
    spareRows.clear();
    spareRows.shrink_to_fit();
}

int32_t CBooleanToLadder::GetLastBlockStart(int32_t& start) {
    // Where the networks begin is settled by the cut alone: their steps and
    // nodes are not needed.
    CutNetworks();
    ResetNetworkWork();
    const bool any = !blocks.empty();
    if (any) start = blocks.size() == 1 ? 0 : blocks.back()->firstStatement;
    FreeBlocks();
    return any ? 1 : 0;
}

int32_t CBooleanToLadder::FreeBlocks() {
    blocks.clear();
    networkComments.clear();
    labels.clear();
    branchPairs.clear();
    layoutPairs.clear();
    // The copy of the lines is work data too: nothing of a conversion
    // outlives it.
    lines.clear();
    lines.shrink_to_fit();
    lineClasses.clear();
    lineClasses.shrink_to_fit();
    return 1;
}

} // namespace qv
