/*
 * Finds the chart element that a step-list address belongs to by walking rows and elements in
 * chart order. The walk counts the blocks it has entered and turns the address into one local to
 * the latest block, so the chart order of block starts has to agree with the program's block list.
 * SfcErrorBlockPosition then adapts the position found for the ladder view.
 */
#include "editors/sfc/SfcErrorTarget.h"

#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "core/sfc/SfcTypes.h"

namespace qv {

namespace {

// The step-list entries of the first count blocks of the block list.
int32_t SfcEntriesOfFirstBlocks(const CSFCProgram& program, int32_t count) {
    int32_t entries = 0;
    const auto& blocks = program.Blocks();
    // A count beyond the list stops at its end, and an entry without an object adds nothing.
    for (int32_t i = 0; i < count && size_t(i) < blocks.size(); ++i)
        if (const CProgramUnit* unit = blocks[size_t(i)].object) entries += int32_t(unit->m_steps.size());
    return entries;
}

} // namespace

SfcErrorTarget FindSfcErrorTarget(const CSFCProgram& program, const CSFCChart& chart, int32_t address) {
    SfcErrorTarget target;
    target.position = address;
    int32_t blocks = 0;
    int32_t local = address;
    for (const CSFCRow* row : chart.Rows()) {
        for (const auto& element : row->Elements()) {
            const int32_t kind = element->GetType();
            bool found = false;
            int32_t position = 0;
            if (kind == SfcKind::LadderBlockNode || kind == SfcKind::InitialStep) {
                // Subtracts the entries of the blocks before this one. With blocks of 10 and 20
                // entries, address 14 is local 14 at the first block start and 4 at the second.
                local = address - SfcEntriesOfFirstBlocks(program, blocks);
                ++blocks;
                const CLadderProgram* ladder = element->GetLadderBlock();
                if (kind == SfcKind::LadderBlockNode && ladder && local >= 0 &&
                    local < int32_t(ladder->m_steps.size())) {
                    found = true;
                    position = local;
                }
            }
            // Elements after a block start are compared by that block's local address. It is
            // negative when the address lies in an earlier block, and then matches nothing.
            if (!found && element->firstStatementIndex >= 0 && element->firstStatementIndex <= local &&
                local <= element->lastStatementIndex) {
                found = true;
                position = local - element->firstStatementIndex;
            }
            if (found) {
                target.row = row->number;
                target.column = element->column;
                target.position = position;
                target.found = true;
                target.kind = kind;
                return target;
            }
        }
    }
    // Without a match the target keeps row 1, column 1 and the address as it was given.
    return target;
}

int32_t SfcErrorBlockPosition(const SfcErrorTarget& target) {
    if (target.kind == SfcKind::InitialStep || target.kind == SfcKind::Step) return target.position - 1;
    return target.position;
}

} // namespace qv
