#pragma once
// What a failed compile needs to put a ladder drawing back after its
// continued rows were joined. Only the rows the join can change are copied:
// those of a row group or network that holds a connector, or of a group
// whose rows the join pads to the group's width. Every other row is kept by
// its identity, since the join leaves it as it is, so a compile of a large
// program does not copy all of it on the way.
#include "core/ladder/CLadderProgram.h"

#include <memory>
#include <vector>

namespace qv {

class LadderDrawingBackup {
public:
    explicit LadderDrawingBackup(CLadderProgram& program);

    // Puts the rows, lists and column count back as they were when the
    // backup was taken. The rows kept by identity must still be in the
    // program; the others it holds now are deleted.
    void Restore(CLadderProgram& program);

private:
    std::vector<const CLadderRow*> m_order;            // every row of the drawing, in order
    std::vector<std::unique_ptr<CLadderRow>> m_copies; // per row: its copy, or null when kept
    std::vector<RowRange> m_networkRanges;
    std::vector<RowRange> m_rowGroups;
    std::vector<CompiledNetwork> m_compiledNetworks;
    int32_t m_maxColumns = 0;
};

} // namespace qv
