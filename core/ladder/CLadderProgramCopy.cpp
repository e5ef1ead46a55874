// The deep copy of a ladder program that undo snapshots and SFC element
// copies take: nothing is shared with the source afterwards.
#include "core/ladder/CLadderProgram.h"

namespace qv {

void CLadderProgram::CopyFrom(const CLadderProgram& source) {
    if (&source == this) return;
    NoteAllRowsChanged();
    ClearNetworkLists();
    DeleteAllRows();
    headerImage = source.headerImage;
    CopyRows(source.rows, rows);
    for (auto& row : rows)
        row->ownerProgram = this;
    rowCount = int32_t(rows.size());
    compiledNetworks = source.compiledNetworks;
    networkRanges = source.networkRanges;
    rowGroups = source.rowGroups;
    commentDisplayFlags = source.commentDisplayFlags;
    maxColumns = source.maxColumns;
}

} // namespace qv
