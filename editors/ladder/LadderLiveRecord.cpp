/*
 * Notes the row versions and the address of each network's statement texts when the live program
 * matches a snapshot, so that Holds can later allow rows to be matched by version instead of by
 * content.
 */
#include "editors/ladder/LadderLiveRecord.h"

#include "editors/ladder/LadderSnapshot.h"

#include <utility>

namespace qv {

void LadderLiveRecord::Set(const CLadderProgram& live, const LadderSnapshot& matched,
                           std::vector<uint64_t> versions) {
    program = &live;
    state = &matched;
    bulkChanges = live.bulkChangeCount;
    statementChanges = live.statementChangeCount;
    statementLists.resize(live.compiledNetworks.size());
    for (size_t i = 0; i < statementLists.size(); ++i)
        statementLists[i] = live.compiledNetworks[i].statementTexts.data();
    // A list of the wrong length is dropped and the versions are read from the rows, so
    // rowVersions ends with one entry per live row.
    if (versions.size() != live.rows.size()) {
        versions.resize(live.rows.size());
        for (size_t i = 0; i < live.rows.size(); ++i)
            versions[i] = live.rows[i]->version;
    }
    rowVersions = std::move(versions);
}

bool LadderLiveRecord::Holds(const CLadderProgram& live, const LadderSnapshot* matched) const {
    return matched != nullptr && program == &live && state == matched &&
           bulkChanges == live.bulkChangeCount && rowVersions.size() == matched->RowCount() &&
           statementLists.size() == matched->NetworkCount();
}

} // namespace qv
