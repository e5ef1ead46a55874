#include "editors/sfc/SfcUndoHistory.h"

#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "editors/sfc/CSFCChart.h"
#include "editors/sfc/CSFCElement.h"
#include "editors/sfc/CSFCProgram.h"
#include "editors/sfc/CSFCRow.h"
#include "platform/File.h"

namespace qv {

std::vector<uint64_t> SfcLadderFingerprint(const CLadderProgram& block) {
    std::vector<uint64_t> print;
    print.reserve(block.rows.size() + block.compiledNetworks.size() * 2 + 16);
    print.push_back(block.bulkChangeCount);
    print.push_back(block.statementChangeCount);
    print.push_back(uint64_t(uint32_t(block.maxColumns)));
    print.push_back(uint64_t(uint32_t(block.rowCount)));
    print.push_back(uint64_t(uint32_t(block.sfcBlockType)));
    for (const int32_t flag : block.commentDisplayFlags)
        print.push_back(uint64_t(uint32_t(flag)));
    for (const auto& row : block.rows)
        print.push_back(row->version);
    print.push_back(block.networkRanges.size());
    for (const RowRange& range : block.networkRanges)
        print.push_back((uint64_t(uint32_t(range.firstRow)) << 32) | uint32_t(range.lastRow));
    print.push_back(block.compiledNetworks.size());
    for (const CompiledNetwork& network : block.compiledNetworks) {
        print.push_back(reinterpret_cast<uintptr_t>(network.statementTexts.data()));
        print.push_back(network.statementTexts.size());
        print.push_back((uint64_t(uint32_t(network.firstRow)) << 32) | uint32_t(network.lastRow));
        print.push_back((uint64_t(uint32_t(network.firstStep)) << 32) | uint32_t(network.lastStep));
    }
    return print;
}

namespace {

std::shared_ptr<const SfcStoredBlock> SfcStoreLadder(CLadderProgram& block) {
    auto stored = std::make_shared<SfcStoredBlock>();
    CMemFile memory;
    CScrambledFile file(memory);
    block.Write(file);
    stored->ladder = 1;
    stored->ladderKind = int32_t(block.programKind);
    stored->sfcBlockType = block.sfcBlockType;
    stored->bytes = std::make_shared<const std::string>(memory.Data());
    stored->source = &block;
    stored->fingerprint = SfcLadderFingerprint(block);
    return stored;
}

std::shared_ptr<const SfcStoredBlock> SfcStoreIL(const CBooleanProgram& block) {
    auto stored = std::make_shared<SfcStoredBlock>();
    CMemFile memory;
    block.WritePlain(memory);
    stored->ladder = 0;
    stored->bytes = std::make_shared<const std::string>(memory.Data());
    stored->source = &block;
    return stored;
}

} // namespace

std::shared_ptr<const SfcChartState> SfcUndoHistory::Capture(CSFCProgram& program) {
    auto state = std::make_shared<SfcChartState>();
    CSFCChart* chart = program.GetChart();
    if (!chart) return state;
    state->cursorRow = chart->cursorRow;
    state->cursorColumn = chart->cursorColumn;
    std::unordered_map<const void*, std::shared_ptr<const SfcStoredBlock>> known;
    for (const CSFCRow* row : chart->Rows())
        for (const auto& element : row->Elements()) {
            SfcStoredElement stored{row->number,       element->column,       element->kind,
                                    element->flowRole, element->attachedKind, element->questionMark,
                                    element->number,   element->comment,      nullptr};
            if (CLadderProgram* ladder = element->GetLadderBlock()) {
                const auto it = m_known.find(ladder);
                if (it != m_known.end() && it->second->ladder == 1 &&
                    it->second->fingerprint == SfcLadderFingerprint(*ladder))
                    stored.block = it->second;
                else
                    stored.block = SfcStoreLadder(*ladder);
                known[ladder] = stored.block;
            } else if (const CBooleanProgram* il = element->GetILBlock()) {
                stored.block = SfcStoreIL(*il);
            }
            state->elements.push_back(std::move(stored));
        }
    m_known = std::move(known);
    return state;
}

void SfcUndoHistory::Restore(CSFCProgram& program, const SfcChartState& state) {
    CSFCChart* chart = program.GetChart();
    if (!chart) return;
    // The live ladder blocks, by object, so that unchanged ones are kept.
    std::unordered_map<const void*, std::unique_ptr<CLadderProgram>> live;
    for (const CSFCRow* row : chart->Rows())
        for (const auto& element : row->Elements())
            if (element->GetLadderBlock()) {
                std::unique_ptr<CLadderProgram> block = element->ReleaseLadderBlock();
                const void* key = block.get();
                live.emplace(key, std::move(block));
            }
    chart->DeleteAllRows();
    std::unordered_map<const void*, std::shared_ptr<const SfcStoredBlock>> known;
    CSFCRow* row = nullptr;
    for (const SfcStoredElement& stored : state.elements) {
        if (!row || row->number != stored.row) row = chart->GetOrCreateRow(stored.row);
        auto element = std::make_unique<CSFCElement>(row);
        element->kind = stored.kind;
        element->column = stored.column;
        element->flowRole = stored.flowRole;
        element->attachedKind = stored.attachedKind;
        element->questionMark = stored.questionMark;
        element->number = stored.number;
        element->comment = stored.comment;
        if (const SfcStoredBlock* block = stored.block.get()) {
            if (block->ladder == 1) {
                std::unique_ptr<CLadderProgram> ladder;
                const auto it = live.find(block->source);
                if (it != live.end() && it->second &&
                    SfcLadderFingerprint(*it->second) == block->fingerprint) {
                    ladder = std::move(it->second);
                    known[ladder.get()] = stored.block;
                } else {
                    ladder = std::make_unique<CLadderProgram>(LadderProgramKind(block->ladderKind));
                    ladder->sfcBlockType = block->sfcBlockType;
                    CMemFile memory(*block->bytes);
                    CScrambledFile file(memory);
                    ladder->Read(file);
                    ladder->sfcBlockType = block->sfcBlockType;
                    // The new object gets its own record, sharing the bytes.
                    auto renewed = std::make_shared<SfcStoredBlock>(*block);
                    renewed->source = ladder.get();
                    renewed->fingerprint = SfcLadderFingerprint(*ladder);
                    known[ladder.get()] = std::move(renewed);
                }
                element->AdoptLadderBlock(std::move(ladder));
            } else {
                auto il = std::make_unique<CBooleanProgram>();
                CMemFile memory(*block->bytes);
                il->ReadPlain(memory, kCurrentFileFormatVersion);
                element->AdoptILBlock(std::move(il));
            }
        }
        row->InsertElement(std::move(element));
    }
    m_known = std::move(known);
    chart->cursorRow = state.cursorRow;
    chart->cursorColumn = state.cursorColumn;
    program.SyncBlocks();
}

void SfcUndoHistory::Push(std::deque<State>& list, State state) {
    if (list.size() >= kMaxStates) list.pop_front();
    list.push_back(std::move(state));
}

void SfcUndoHistory::TakeSnapshot(CSFCProgram& program) {
    m_redo.clear();
    Push(m_undo, Capture(program));
}

bool SfcUndoHistory::Undo(CSFCProgram& program) {
    if (m_undo.empty()) return false;
    Push(m_redo, Capture(program));
    const State state = m_undo.back();
    m_undo.pop_back();
    Restore(program, *state);
    return true;
}

bool SfcUndoHistory::Redo(CSFCProgram& program) {
    if (m_redo.empty()) return false;
    Push(m_undo, Capture(program));
    const State state = m_redo.back();
    m_redo.pop_back();
    Restore(program, *state);
    return true;
}

void SfcUndoHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
    m_known.clear();
}

} // namespace qv
