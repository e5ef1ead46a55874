#pragma once
// What the undo history knows of the live ladder program since it last
// matched a state: enough to tell the rows and statement lists it has not
// changed since without comparing their content.
#include "core/ladder/CLadderProgram.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class LadderSnapshot;

// The program as it was when it last matched a snapshot (right after the
// snapshot was taken from it or restored into it): the versions of its rows,
// one per row of that snapshot, and its count of unnoted changes.
struct LadderLiveRecord {
    const CLadderProgram* program = nullptr;
    const LadderSnapshot* state = nullptr;
    uint64_t bulkChanges = 0;
    uint64_t statementChanges = 0;
    std::vector<uint64_t> rowVersions;
    // Where each compiled network's statement list kept its texts, one per
    // network of that snapshot: without a compile in between, a list still
    // there with its size holds the same texts.
    std::vector<const std::string*> statementLists;

    // Records the program as matching 'matched'; 'versions' are those of its
    // rows when already known, else they are read from the rows.
    void Set(const CLadderProgram& live, const LadderSnapshot& matched, std::vector<uint64_t> versions = {});
    void Reset() { *this = {}; }
    // True when the program's rows may be matched to 'matched' by version.
    bool Holds(const CLadderProgram& live, const LadderSnapshot* matched) const;
    // True besides when no compile rewrote the statements since.
    bool HoldsStatements(const CLadderProgram& live) const {
        return statementChanges == live.statementChangeCount;
    }
    // Whether the program's network holds the statements of the matched
    // state's network 'index' (HoldsStatements given).
    bool SameStatementList(const CompiledNetwork& network, size_t index) const {
        return network.statementTexts.empty() || network.statementTexts.data() == statementLists[index];
    }
};

} // namespace qv
