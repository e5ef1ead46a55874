// The compile of one block (rung): the junction graph and its checks, the
// branch expression, its rewrites and postfix form, and the IL lines.
#include "compile/CLadderCompiler.h"

namespace qv {

namespace {
constexpr int32_t kBranchBeforeStackError = 24;
} // namespace

// Reports the error at blockFirstRow, so it is meaningful only after CompileBlock has set that for
// the current block.
int32_t CLadderCompiler::FailExpression(int32_t code) {
    return Fail(code, blockFirstRow, 0);
}

void CLadderCompiler::FreeCompileWork() {
    // The emptied node lists keep their room for the next block.
    for (Junction& junction : junctions) {
        // Clearing before the move drops the old nodes but keeps the list's capacity, which the
        // spare list then holds.
        junction.clear();
        m_spareJunctions.push_back(std::move(junction));
    }
    junctions.clear();
    RecycleSegments();
    reached.clear();
    reachedAt.clear();
    m_pathTextCount = 0;
    infix.clear();
    postfix.clear();
    operatorStack.clear();
    stackRecord.clear();
    openDepth = 0;
    groupRecords.clear();
    joinRecords.clear();
    m_nodeAt.clear();
    m_indexRows = 0;
}

// Returns 1 for a compiled block and also for one whose rows are all empty, which adds no
// statements; 0 means that a step failed. The flag for collected notes is lowered first and raised
// only at the end, so it stays false after an empty or failed block.
int32_t CLadderCompiler::CompileBlock(const LadderBlock& block, CompiledNetwork& network) {
    FreeCompileWork();
    m_blockNotesCollected = false;
    bool allEmpty = true;
    for (int32_t w = block.firstWorkRow; w <= block.lastWorkRow && allEmpty; ++w)
        allEmpty = IsRowEmpty(w);
    if (allEmpty) return 1;
    blockFirstRow = workRows[size_t(block.firstWorkRow)].rowNumber;

    // The chain stops at the first step that fails, so each step can count on the ones before it.
    const bool built = BuildJunctionLists(block) && SortJunctionLists() && TokenizeSegments() &&
                       CheckJunctions() && MergeJunctionLists();
    if (!built) return 0;
    // Has to wait for the junction lists, since SetStlBefore reads the first node of junctions[0].
    SetStlBefore(block);
    if (!CheckBranches()) return 0;
    EnumeratePaths();
    if (!BuildStackRecord()) return 0;
    for (int32_t node = 0; node < int32_t(junctions[0].size()); ++node)
        if (!BuildExpression(0, node)) return 0;
    if (!CheckBranchBeforeMarker()) return 0;
    ResolveGroups();
    PlaceStackMarkers();
    if (!EmitBlockStatements(network)) return 0;
    CollectNotePairs(network);
    m_blockNotesCollected = true;
    return 1;
}

// Looks at neighbouring marks only: a "|" directly followed by "^" or "#" fails the block with
// error 24. An expression of fewer than two marks passes.
int32_t CLadderCompiler::CheckBranchBeforeMarker() {
    for (size_t i = 0; i + 1 < infix.size(); ++i)
        if (infix[i] == ExprMark{'|'} && (infix[i + 1] == ExprMark{'^'} || infix[i + 1] == ExprMark{'#'}))
            return FailExpression(kBranchBeforeStackError);
    return 1;
}

// A block starting at work row 0 where IsSfcBlock(2) holds gets 1 without a look at the rows
// above; otherwise the row of the first node in junctions[0], which must not be empty, decides.
void CLadderCompiler::SetStlBefore(const LadderBlock& block) {
    if (IsSfcBlock(2) && block.firstWorkRow == 0) {
        stlBefore = 1;
        return;
    }
    stlBefore = StlBoxAbove(junctions[0].front().row) ? 1 : 0;
}

} // namespace qv
