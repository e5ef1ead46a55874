/*
 * Keeps undo and redo lists of whole chart states and puts a state back into the live chart.
 * Capture copies the elements and turns their blocks into bytes, sharing the reference state's
 * stored block where the fingerprint shows a ladder block unchanged. Restore keeps matching rows,
 * reuses live ladder blocks and reads the others from bytes. Each leaves its state as the new
 * reference, against which the next capture compares. A snapshot has to be taken before the edit
 * it covers, since Undo saves the present chart for Redo and then goes back to the snapshot.
 */
#include "editors/sfc/SfcUndoHistory.h"

#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/ProgramUndoSteps.h"
#include "platform/File.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace qv {

namespace {

// The highest number the step tool accepts.
constexpr int32_t kSfcHighestStepNumber = 1000;

} // namespace

// Collects change counters, sizes and addresses instead of the block's contents, so that comparing
// two states of a block stays cheap. An edit that moves none of these values goes unnoticed: a new
// field that is stored with the block needs a counter or an entry here.
void SfcLadderFingerprint(const CLadderProgram& block, std::vector<uint64_t>& print) {
    print.clear();
    print.push_back(block.bulkChangeCount);
    print.push_back(block.statementChangeCount);
    print.push_back(uint64_t(uint32_t(block.maxColumns)));
    print.push_back(uint64_t(uint32_t(block.rowCount)));
    print.push_back(uint64_t(uint32_t(block.sfcBlockType)));
    for (const int32_t flag : block.commentDisplayFlags)
        print.push_back(uint64_t(uint32_t(flag)));
    for (const auto& row : block.rows)
        print.push_back(row->version);
    // The count goes in before the entries, so that a list of another length cannot pass for the
    // values that follow it.
    print.push_back(block.networkRanges.size());
    for (const RowRange& range : block.networkRanges)
        print.push_back((uint64_t(uint32_t(range.firstRow)) << 32) | uint32_t(range.lastRow));
    print.push_back(block.compiledNetworks.size());
    for (const CompiledNetwork& network : block.compiledNetworks) {
        // The address of the text array stands for its contents, so a network compiled into a new
        // array counts as changed. It is compared and never followed.
        print.push_back(reinterpret_cast<uintptr_t>(network.statementTexts.data()));
        print.push_back(network.statementTexts.size());
        print.push_back((uint64_t(uint32_t(network.firstRow)) << 32) | uint32_t(network.lastRow));
        print.push_back((uint64_t(uint32_t(network.firstStep)) << 32) | uint32_t(network.lastStep));
    }
}

namespace {

// Every comment of the block through the conversion.
template <typename Block>
void SfcConvertBlockTexts(Block& block, DisplayTextConversionScope::Conversion conversion) {
    // The conversion is handed to a scope object that lives until the end of the function, so
    // ConvertRowTexts has to run while it exists.
    DisplayTextConversionScope scope(std::move(conversion));
    block.ConvertRowTexts();
}

// A comment as a stored block holds it: an ASCII text as it is; else its
// first character kept when ASCII (the mark ';', '<' or '*' that tells a
// compiled comment statement from others) and the rest as a token.
std::string SfcStoredText(TextTokenTable& table, std::string_view text) {
    if (text.size() > 1 && static_cast<unsigned char>(text[0]) < 0x80) {
        // When the rest is plain ASCII it yields no token, and the text goes through the table
        // whole below.
        const std::string rest = table.Written(text.substr(1));
        if (TextTokenTable::IsToken(rest)) return text[0] + rest;
    }
    return table.Written(text);
}

// The comment a field of a stored block gives back (the field itself when
// it holds no token of the table).
std::string SfcHeldText(const TextTokenTable& table, std::string_view field) {
    // Five bytes are the kept first character and a four-byte token. If the table does not know
    // the token, the field is tried whole and at last returned as it stands.
    if (field.size() == 5 && TextTokenTable::IsToken(field.substr(1)))
        if (const std::optional<std::string> rest = table.Read(field.substr(1))) return field[0] + *rest;
    return table.Read(field).value_or(std::string(field));
}

// Writes the block with its comments as tokens of a new table, which the
// block then takes back; the table, or null when every text is ASCII.
template <typename Block, typename Write>
std::shared_ptr<const TextTokenTable> SfcWriteWithTokens(Block& block, Write write) {
    // The live block itself carries the tokens while it is written, so the steps must stay in this
    // order: tokens in, write, texts back. An empty table means no text was replaced, and the way
    // back is skipped. Otherwise the table must be kept with the bytes, which cannot give the
    // comments back without it.
    auto table = std::make_shared<TextTokenTable>();
    SfcConvertBlockTexts(
        block, [&table](std::string_view text, const TextPlace&) { return SfcStoredText(*table, text); });
    write();
    if (table->Empty()) return nullptr;
    SfcConvertBlockTexts(
        block, [&table](std::string_view text, const TextPlace&) { return SfcHeldText(*table, text); });
    return table;
}

// Gives a block read from stored bytes its comments back.
template <typename Block> void SfcTakeTextsBack(Block& block, const SfcStoredBlock& stored) {
    if (!stored.texts) return;
    const TextTokenTable& table = *stored.texts;
    SfcConvertBlockTexts(
        block, [&table](std::string_view text, const TextPlace&) { return SfcHeldText(table, text); });
}

std::shared_ptr<const SfcStoredBlock> SfcStoreLadder(CLadderProgram& block) {
    auto stored = std::make_shared<SfcStoredBlock>();
    CMemFile memory;
    CScrambledFile file(memory);
    stored->texts = SfcWriteWithTokens(block, [&] { block.Write(file); });
    stored->ladder = 1;
    stored->ladderKind = int32_t(block.programKind);
    stored->sfcBlockType = block.sfcBlockType;
    stored->bytes = std::make_shared<const std::string>(memory.Data());
    // Serves as the identity of the live object when blocks are looked up; this code compares the
    // address and does not read through it.
    stored->source = &block;
    // Taken last, after the comments are back in the block, so that it describes the block as it
    // stays in the chart and not as it was during the write.
    SfcLadderFingerprint(block, stored->fingerprint);
    return stored;
}

// An IL block gets no fingerprint. It is therefore stored anew by each capture, and a row that
// holds one is rebuilt by each restore.
std::shared_ptr<const SfcStoredBlock> SfcStoreIL(CBooleanProgram& block) {
    auto stored = std::make_shared<SfcStoredBlock>();
    CMemFile memory;
    stored->texts = SfcWriteWithTokens(block, [&] { block.WritePlain(memory); });
    stored->ladder = 0;
    stored->bytes = std::make_shared<const std::string>(memory.Data());
    stored->source = &block;
    return stored;
}

} // namespace

bool SfcUndoHistory::Matches(const CLadderProgram& block, const SfcStoredBlock& stored) {
    if (stored.ladder != 1 || stored.source != &block) return false;
    // The member vector is a scratch buffer, which saves an allocation for each block compared.
    SfcLadderFingerprint(block, m_print);
    return m_print == stored.fingerprint;
}

// Finds the stored form of a live ladder block in the reference state, or null when the block is
// new or changed and has to be written again.
std::shared_ptr<const SfcStoredBlock> SfcUndoHistory::KnownBlock(const CLadderProgram& block, size_t index) {
    if (!m_reference) return nullptr;
    const auto& elements = m_reference->elements;
    // While no element was added or removed before it, the block stands at the same index as last
    // time. A changed block found here gives null at once, without a search of the map.
    if (index < elements.size() && elements[index].block && elements[index].block->source == &block)
        return Matches(block, *elements[index].block) ? elements[index].block : nullptr;
    // The map by address is built on the first miss and then serves the whole capture. Whoever
    // replaces m_reference has to clear m_referenceIndexed, or blocks of the former state would be
    // found.
    if (!m_referenceIndexed) {
        m_referenceBlocks.clear();
        for (const SfcStoredElement& element : elements)
            if (element.block && element.block->ladder == 1)
                m_referenceBlocks[element.block->source] = element.block;
        m_referenceIndexed = true;
    }
    const auto it = m_referenceBlocks.find(&block);
    return it != m_referenceBlocks.end() && Matches(block, *it->second) ? it->second : nullptr;
}

std::shared_ptr<const SfcChartState> SfcUndoHistory::Capture(CSFCProgram& program) {
    auto state = std::make_shared<SfcChartState>();
    CSFCChart* chart = program.GetChart();
    // Without a chart the state is empty, and the reference stays as it was.
    if (!chart) return state;
    state->cursorRow = chart->cursorRow;
    state->cursorColumn = chart->cursorColumn;
    if (m_reference) state->elements.reserve(m_reference->elements.size() + 8);
    for (const CSFCRow* row : chart->Rows())
        for (const auto& element : row->Elements()) {
            SfcStoredElement stored{row->number,       element->column,       element->kind,
                                    element->flowRole, element->attachedKind, element->questionMark,
                                    element->number,   element->comment,      nullptr};
            // A step's name is the project's, which the element's copy
            // follows only when drawn.
            std::string name;
            if (SfcKind::IsStep(element->kind) && chart->GetStepComment("S" + element->number, name))
                stored.comment = name;
            if (CLadderProgram* ladder = element->GetLadderBlock()) {
                // The present size of the list is the index this element is about to get, which
                // KnownBlock tries first.
                stored.block = KnownBlock(*ladder, state->elements.size());
                if (!stored.block) stored.block = SfcStoreLadder(*ladder);
            } else if (CBooleanProgram* il = element->GetILBlock()) {
                stored.block = SfcStoreIL(*il);
            }
            state->elements.push_back(std::move(stored));
        }
    // Has to run before m_reference changes: it reads the steps just collected and compares with
    // the comments of the state before.
    CaptureRelayComments(*chart, *state);
    m_reference = state;
    m_referenceIndexed = false;
    return state;
}

void SfcUndoHistory::CaptureRelayComments(const CSFCChart& chart, SfcChartState& state) const {
    // A step placed later may take any relay up to the highest step number.
    int32_t last = kSfcHighestStepNumber;
    for (const SfcStoredElement& stored : state.elements)
        if (SfcKind::IsStep(stored.kind)) last = std::max(last, std::atoi(stored.number.c_str()));
    auto comments = std::make_shared<std::map<int32_t, std::string>>();
    std::string text;
    for (int32_t number = 0; number <= last; ++number) {
        // If a comment cannot be had, relayComments stays null and Restore leaves the relays
        // without a step alone.
        if (!chart.GetStepComment("S" + std::to_string(number), text)) return;
        // Empty comments are left out; Restore takes a missing number as an empty comment.
        if (!text.empty()) comments->emplace(number, text);
    }
    // Unchanged comments share the map of the state taken before.
    if (m_reference && m_reference->relayComments && *m_reference->relayComments == *comments)
        state.relayComments = m_reference->relayComments;
    else
        state.relayComments = std::move(comments);
}

namespace {

// The elements of one row of a state: [first, last).
struct SfcStoredRow {
    // An end of 0 marks a range not yet begun, since a used one ends at 1 or more.
    size_t first = 0;
    size_t last = 0;
};

// Copies the fields that may differ in a kept row; kind, column, flow role and attached kind are
// compared or set by Restore itself. Selection and highlight are not part of a state and are
// cleared.
void SfcCopyFields(CSFCElement& element, const SfcStoredElement& stored) {
    element.number = stored.number;
    element.comment = stored.comment;
    element.questionMark = stored.questionMark;
    element.selected = 0;
    element.highlight = 0;
}

} // namespace

// Works in three passes: sort the live rows into kept and dropped, rebuild the missing rows, then
// put comments and cursor back. Ladder blocks that did not change remain the same objects
// throughout, so later captures still recognise them.
void SfcUndoHistory::Restore(CSFCProgram& program, const SfcChartState& state) {
    CSFCChart* chart = program.GetChart();
    if (!chart) return;
    // Kept rows take their numbers back field by field.
    chart->NoteEdit();
    // The step relays of the chart as it is: a relay that no step of the
    // state holds takes back the comment it had in the state.
    std::vector<std::string> liveRelays;
    for (const CSFCRow* row : chart->Rows())
        for (const auto& element : row->Elements())
            if (SfcKind::IsStep(element->kind)) liveRelays.push_back("S" + element->number);
    // A copy, because blocks read from bytes get new records below, while the given state may
    // still be held elsewhere and stays as it is.
    auto reference = std::make_shared<SfcChartState>(state);
    std::map<int32_t, SfcStoredRow> rows;
    for (size_t i = 0; i < state.elements.size(); ++i) {
        // Relies on the elements of a row standing together in the state, as Capture writes them
        // row by row.
        SfcStoredRow& row = rows[state.elements[i].row];
        if (row.last == 0) row.first = i;
        row.last = i + 1;
    }
    // A live row is kept when it holds the same elements with the same
    // blocks unchanged; every other row gives its blocks to the pool.
    std::unordered_map<const void*, std::unique_ptr<CLadderProgram>> pool;
    std::vector<int32_t> dropped;
    for (CSFCRow* row : chart->Rows()) {
        const auto it = rows.find(row->number);
        bool keep = it != rows.end() && it->second.last - it->second.first == row->Elements().size();
        for (size_t k = 0; keep && k < row->Elements().size(); ++k) {
            const CSFCElement& element = *row->Elements()[k];
            const SfcStoredElement& stored = state.elements[it->second.first + k];
            // A row is kept only if each element agrees in shape and its ladder block still
            // matches. An IL block on either side forces a rebuild, as nothing tells whether it
            // changed.
            keep =
                element.column == stored.column && element.kind == stored.kind &&
                element.flowRole == stored.flowRole && element.attachedKind == stored.attachedKind &&
                !element.GetILBlock() && (stored.block ? stored.block->ladder == 1 : true) &&
                (element.GetLadderBlock() ? stored.block && Matches(*element.GetLadderBlock(), *stored.block)
                                          : !stored.block);
        }
        if (keep) {
            for (size_t k = 0; k < row->Elements().size(); ++k)
                SfcCopyFields(*row->Elements()[k], state.elements[it->second.first + k]);
            // What remains in the map after the loop are the rows to build.
            rows.erase(it);
            continue;
        }
        for (const auto& element : row->Elements())
            if (element->GetLadderBlock()) {
                // Taken out of the element before its row is removed, so that the block outlives
                // the row and can be placed again, perhaps in another one.
                std::unique_ptr<CLadderProgram> block = element->ReleaseLadderBlock();
                const void* key = block.get();
                pool.emplace(key, std::move(block));
            }
        dropped.push_back(row->number);
    }
    // Rows are removed after the loop, so that the list is not changed while it is walked.
    for (const int32_t number : dropped)
        chart->RemoveRow(number);
    // The rows left to build.
    for (const auto& [number, range] : rows) {
        CSFCRow* row = chart->GetOrCreateRow(number);
        for (size_t i = range.first; i < range.last; ++i) {
            const SfcStoredElement& stored = state.elements[i];
            auto element = std::make_unique<CSFCElement>(row);
            element->kind = stored.kind;
            element->column = stored.column;
            element->flowRole = stored.flowRole;
            element->attachedKind = stored.attachedKind;
            SfcCopyFields(*element, stored);
            if (const SfcStoredBlock* block = stored.block.get()) {
                if (block->ladder == 1) {
                    std::unique_ptr<CLadderProgram> ladder;
                    const auto it = pool.find(block->source);
                    // A block that was already handed out leaves a null pointer in the pool. A
                    // second element that names the same source is then read from the bytes.
                    if (it != pool.end() && it->second && Matches(*it->second, *block)) {
                        ladder = std::move(it->second);
                    } else {
                        ladder = std::make_unique<CLadderProgram>(LadderProgramKind(block->ladderKind));
                        CMemFile memory(*block->bytes);
                        CScrambledFile file(memory);
                        ladder->Read(file);
                        SfcTakeTextsBack(*ladder, *block);
                        // Set apart from the bytes, and before the fingerprint below, which
                        // includes it.
                        ladder->sfcBlockType = block->sfcBlockType;
                        // The new object's record shares the bytes.
                        auto renewed = std::make_shared<SfcStoredBlock>(*block);
                        // Without the new address and fingerprint the next capture would not know
                        // the block and would write it again. Older states still name the former
                        // object and go back to the bytes when they are restored.
                        renewed->source = ladder.get();
                        SfcLadderFingerprint(*ladder, renewed->fingerprint);
                        reference->elements[i].block = std::move(renewed);
                    }
                    element->AdoptLadderBlock(std::move(ladder));
                } else {
                    auto il = std::make_unique<CBooleanProgram>();
                    CMemFile memory(*block->bytes);
                    // The bytes come from WritePlain in SfcStoreIL and not from a project file, so
                    // the current format version applies.
                    il->ReadPlain(memory, kCurrentFileFormatVersion);
                    SfcTakeTextsBack(*il, *block);
                    element->AdoptILBlock(std::move(il));
                }
            }
            row->InsertElement(std::move(element));
        }
    }
    // The steps' names go back into the project, and the comments of the
    // relays the chart held steps of before (only where they differ).
    for (const SfcStoredElement& stored : state.elements)
        if (SfcKind::IsStep(stored.kind)) chart->SetStepComment("S" + stored.number, stored.comment);
    // If step 20 was placed after the snapshot, undoing it leaves S20 without a step. Its comment
    // goes back to the one in the state, or to an empty text if there was none.
    if (state.relayComments) {
        std::set<std::string> held;
        for (const SfcStoredElement& stored : state.elements)
            if (SfcKind::IsStep(stored.kind)) held.insert("S" + stored.number);
        for (const std::string& relay : liveRelays) {
            // Relays with a step in the state got their comment in the loop above.
            if (held.count(relay)) continue;
            // The number starts after the "S" of the relay name.
            const auto it = state.relayComments->find(std::atoi(relay.c_str() + 1));
            chart->SetStepComment(relay, it == state.relayComments->end() ? std::string() : it->second);
        }
    }
    chart->cursorRow = state.cursorRow;
    chart->cursorColumn = state.cursorColumn;
    program.SyncBlocks();
    // The live chart now equals this state, so the next capture can share its blocks.
    m_reference = std::move(reference);
    m_referenceIndexed = false;
}

void SfcUndoHistory::Push(std::deque<Entry>& list, Entry entry) {
    // A full list loses its oldest entry.
    if (list.size() >= kMaxStates) list.pop_front();
    list.push_back(std::move(entry));
}

// Saves the chart ahead of an edit and empties the redo list. What the snapshot displaces, the
// redo list and the oldest undo entry, is set aside so that DiscardSnapshot can bring it back.
void SfcUndoHistory::TakeSnapshot(CSFCProgram& program) {
    m_redoBeforeSnapshot = std::move(m_redo);
    m_redo.clear();
    m_droppedBySnapshot.reset();
    // Must be copied before Push, which drops this entry from a full list.
    if (m_undo.size() >= kMaxStates) m_droppedBySnapshot = m_undo.front();
    Push(m_undo, {Capture(program), {}});
    m_snapshotTaken = true;
}

// Works once for each snapshot; Undo, Redo, StartWithSteps and Clear also end the chance. With a
// full list A, B, C a snapshot gives B, C, D, and discarding it gives A, B, C again.
void SfcUndoHistory::DiscardSnapshot() {
    if (!m_snapshotTaken || m_undo.empty()) return;
    m_snapshotTaken = false;
    m_undo.pop_back();
    if (m_droppedBySnapshot) m_undo.push_front(std::move(*m_droppedBySnapshot));
    m_droppedBySnapshot.reset();
    m_redo = std::move(m_redoBeforeSnapshot);
    m_redoBeforeSnapshot.clear();
}

void SfcUndoHistory::AttachToLastSnapshot(Companion companion) {
    // Replaces a companion the entry already has; with an empty undo list nothing is attached.
    if (!m_undo.empty()) m_undo.back().companion = std::move(companion);
}

void SfcUndoHistory::StartWithSteps(CSFCProgram& program,
                                    const std::vector<std::shared_ptr<ProgramUndoStep>>& steps) {
    ReplayUndoSteps(steps, [&] { TakeSnapshot(program); });
    // The replayed snapshots belong to earlier steps, so DiscardSnapshot must not take the last of
    // them away.
    m_snapshotTaken = false;
}

void SfcUndoHistory::OfferRedo(CSFCProgram& program, std::shared_ptr<ProgramUndoStep> step) {
    // The lambda shares ownership of the step, which thus lives as long as an entry carries it.
    // Redo passes false to it and a following Undo passes true.
    Push(m_redo, {Capture(program), [step](bool undo) { step->ApplyStep(undo); }});
}

bool SfcUndoHistory::Undo(CSFCProgram& program) {
    m_snapshotTaken = false;
    if (m_undo.empty()) return false;
    Entry entry = std::move(m_undo.back());
    m_undo.pop_back();
    // The present chart has to be captured before Restore overwrites it. The companion goes along,
    // so that Redo can apply it in the other direction.
    Push(m_redo, {Capture(program), entry.companion});
    Restore(program, *entry.state);
    // Runs after the chart is back in its earlier state.
    if (entry.companion) entry.companion(true);
    return true;
}

bool SfcUndoHistory::Redo(CSFCProgram& program) {
    m_snapshotTaken = false;
    if (m_redo.empty()) return false;
    Entry entry = std::move(m_redo.back());
    m_redo.pop_back();
    // Goes straight to Push and not through TakeSnapshot, which would empty the redo entries that
    // are left.
    Push(m_undo, {Capture(program), entry.companion});
    Restore(program, *entry.state);
    if (entry.companion) entry.companion(false);
    return true;
}

void SfcUndoHistory::Clear() {
    m_undo.clear();
    m_redo.clear();
    m_redoBeforeSnapshot.clear();
    m_droppedBySnapshot.reset();
    m_snapshotTaken = false;
    // The reference and its map share ownership of stored blocks, so both have to go for the
    // memory to be freed.
    m_reference.reset();
    m_referenceBlocks.clear();
    m_referenceIndexed = false;
}

} // namespace qv
