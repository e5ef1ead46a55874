// Undo and redo states of an FBD program, kept in memory and shared
// network by network.
#include "editors/fbd/FBDUndoHistory.h"
#include "core/fbd/CFBDProgram.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/ProgramUndoSteps.h"
#include "platform/File.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace qv {
namespace {

std::string NetworkRecordBytes(CFBDNetwork& network) {
    CMemFile memory;
    CScrambledFile file(memory);
    ElementRecordWriter writer(file);
    network.Write(writer);
    return memory.Data();
}

// Every text of the network through the conversion.
void ConvertNetworkTexts(CFBDNetwork& network, DisplayTextConversionScope::Conversion conversion) {
    // The conversion is not passed to the call below; it applies through this scope object, which
    // must therefore be alive before that call and until it returns.
    DisplayTextConversionScope scope(std::move(conversion));
    std::unordered_map<std::string, std::string> converted;
    network.ConvertDisplayTexts(converted);
}

// The network as a state keeps it: written with its texts as tokens, which
// it then takes back (the record it carries stays).
std::shared_ptr<const FBDStoredNetwork> StoreNetwork(CFBDNetwork& network) {
    // The texts are converted in the live network itself, so the record it came with is held here
    // and put back at the end. Matches depends on this: it stores networks only to compare them
    // and must leave them carrying what they carried.
    const std::shared_ptr<const FBDStoredNetwork> carried = network.m_savedRecord;
    auto stored = std::make_shared<FBDStoredNetwork>();
    TextTokenTable& texts = stored->texts;
    // The order matters: this pass puts tokens in place of texts and fills the table, the record
    // is then written from the tokens, and the second pass turns them back into texts. An empty
    // table means there are no tokens to turn back.
    ConvertNetworkTexts(network,
                        [&texts](std::string_view text, const TextPlace&) { return texts.Written(text); });
    stored->record = NetworkRecordBytes(network);
    if (!texts.Empty())
        ConvertNetworkTexts(network, [&texts](std::string_view text, const TextPlace&) {
            // A text the table cannot resolve stays as it stands.
            return texts.Read(text).value_or(std::string(text));
        });
    network.m_savedRecord = carried;
    return stored;
}

// Fails when the network cannot be read, when the reader reports an error, or when a text has no
// entry in the stored table. The network may be partly filled by then, so the caller must discard
// it.
bool ReadNetworkRecord(const FBDStoredNetwork& stored, CFBDNetwork& network) {
    CMemFile memory(stored.record);
    CScrambledFile file(memory);
    ElementRecordReader reader(file);
    if (!network.Read(reader) || !reader.Ok()) return false;
    if (stored.texts.Empty()) return true;
    bool unknown = false;
    ConvertNetworkTexts(network, [&](std::string_view text, const TextPlace&) {
        std::optional<std::string> held = stored.texts.Read(text);
        // The conversion has no way to stop halfway, so one miss is remembered and later hits do
        // not clear it.
        unknown = unknown || !held;
        return held.value_or(std::string(text));
    });
    return !unknown;
}

// The compiled flag a network record starts with (a plain little-endian int32).
int32_t RecordCompiledFlag(const std::string& record) {
    // A record too short to hold the flag gives -1. The bytes 01 00 00 00 give 1. Each byte goes
    // through uint8_t first, as a negative char would otherwise set the higher bits too.
    if (record.size() < 4) return -1;
    return int32_t(uint32_t(uint8_t(record[0])) | uint32_t(uint8_t(record[1])) << 8 |
                   uint32_t(uint8_t(record[2])) << 16 | uint32_t(uint8_t(record[3])) << 24);
}

// Joins the eight tables into one list without separators. SetDeviceTables cuts it up again by the
// table sizes alone, so both functions must name the tables in the same order.
std::vector<int32_t> DeviceTablesOf(const CFBDProgram& p) {
    std::vector<int32_t> tables;
    tables.reserve(p.m_xUsage.size() + p.m_yUsage.size() + p.m_mUsage.size() + p.m_sUsage.size() +
                   p.m_tUsage.size() + p.m_cUsage.size() + p.m_pUsage.size() + p.m_iUsage.size());
    auto add = [&tables](const auto& table) { tables.insert(tables.end(), table.begin(), table.end()); };
    add(p.m_xUsage);
    add(p.m_yUsage);
    add(p.m_mUsage);
    add(p.m_sUsage);
    add(p.m_tUsage);
    add(p.m_cUsage);
    add(p.m_pUsage);
    add(p.m_iUsage);
    return tables;
}

// Takes as many values for each table as that table already holds; the list must be as long as all
// eight together.
void SetDeviceTables(CFBDProgram& p, const std::vector<int32_t>& tables) {
    auto from = tables.begin();
    auto take = [&from](auto& table) {
        std::copy(from, from + std::ptrdiff_t(table.size()), table.begin());
        from += std::ptrdiff_t(table.size());
    };
    take(p.m_xUsage);
    take(p.m_yUsage);
    take(p.m_mUsage);
    take(p.m_sUsage);
    take(p.m_tUsage);
    take(p.m_cUsage);
    take(p.m_pUsage);
    take(p.m_iUsage);
}

} // namespace

// Besides building the state, this leaves each network carrying the record stored for it. Undo and
// Redo rely on that: a Restore that follows can recognise the unchanged networks.
std::shared_ptr<const FBDProgramState> FBDUndoHistory::Take(CFBDProgram& program) {
    auto state = std::make_shared<FBDProgramState>();
    state->commentsShown = program.m_commentsShown;
    state->lineCommentsShown = program.m_lineCommentsShown;
    state->elementCommentsShown = program.m_elementCommentsShown;
    std::vector<int32_t> tables = DeviceTablesOf(program);
    // Tables are compared by value. A difference makes a new list rather than changing the old
    // one, which earlier states may still hold.
    if (!m_lastTables || *m_lastTables != tables)
        m_lastTables = std::make_shared<const std::vector<int32_t>>(std::move(tables));
    state->deviceTables = m_lastTables;
    state->networks.reserve(program.m_networks.size());
    for (CFBDNetwork& network : program.m_networks) {
        // A change that cleared the compiled flag without MarkChanged still
        // shows in the flag the record starts with.
        if (network.m_savedRecord && RecordCompiledFlag(network.m_savedRecord->record) != network.m_compiled)
            network.m_savedRecord.reset();
        if (!network.m_savedRecord) network.m_savedRecord = StoreNetwork(network);
        state->networks.push_back(network.m_savedRecord);
    }
    return state;
}

bool FBDUndoHistory::Restore(CFBDProgram& program, const FBDProgramState& state, std::vector<bool>* rebuilt) {
    // Live networks are looked up by the address of their record, not by its content. If two carry
    // the same record, emplace keeps the first.
    std::unordered_map<const FBDStoredNetwork*, size_t> live;
    live.reserve(program.m_networks.size());
    for (size_t i = 0; i < program.m_networks.size(); ++i)
        if (const FBDStoredNetwork* record = program.m_networks[i].m_savedRecord.get())
            live.emplace(record, i);

    // First the networks that must be read back, so that a failure changes
    // nothing; a live network is taken at most once.
    constexpr size_t kReadBack = size_t(-1);
    std::vector<size_t> keptFrom(state.networks.size(), kReadBack);
    std::vector<CFBDNetwork> readBack;
    for (size_t k = 0; k < state.networks.size(); ++k) {
        // With live records A, B, C and a state of A, X, C, keptFrom becomes 0, kReadBack, 2: X is
        // read back and B is dropped. Erasing a match means a record that occurs twice in the
        // state cannot claim the same live network twice.
        auto it = live.find(state.networks[k].get());
        if (it != live.end()) {
            keptFrom[k] = it->second;
            live.erase(it);
            continue;
        }
        CFBDNetwork network;
        // Nothing has been moved out of the program yet, and rebuilt is still untouched, so
        // returning here needs no clean-up.
        if (!ReadNetworkRecord(*state.networks[k], network)) return false;
        // The new network carries the state's own record, so the next Take can share it instead of
        // storing it again.
        network.m_savedRecord = state.networks[k];
        readBack.push_back(std::move(network));
    }
    std::vector<CFBDNetwork> networks;
    networks.reserve(state.networks.size());
    if (rebuilt) rebuilt->assign(state.networks.size(), false);
    // readBack was filled in state order, so a running index is enough to pair its networks with
    // the gaps.
    size_t next = 0;
    for (size_t k = 0; k < state.networks.size(); ++k) {
        if (keptFrom[k] != kReadBack) {
            networks.push_back(std::move(program.m_networks[keptFrom[k]]));
        } else {
            networks.push_back(std::move(readBack[next++]));
            if (rebuilt) (*rebuilt)[k] = true;
        }
    }
    // The clipboard list may point at elements of the networks dropped here.
    program.m_clipNetworks.clear();
    program.m_networks = std::move(networks);
    program.m_commentsShown = state.commentsShown;
    program.m_lineCommentsShown = state.lineCommentsShown;
    program.m_elementCommentsShown = state.elementCommentsShown;
    // A state without tables leaves the program's own as they are; Matches treats such a state as
    // different.
    if (state.deviceTables) SetDeviceTables(program, *state.deviceTables);
    return true;
}

bool FBDUndoHistory::Matches(CFBDProgram& program, const FBDProgramState& state) {
    if (program.m_commentsShown != state.commentsShown ||
        program.m_lineCommentsShown != state.lineCommentsShown ||
        program.m_elementCommentsShown != state.elementCommentsShown)
        return false;
    if (!state.deviceTables || *state.deviceTables != DeviceTablesOf(program)) return false;
    if (program.m_networks.size() != state.networks.size()) return false;
    for (size_t i = 0; i < state.networks.size(); ++i) {
        // Stores the network afresh instead of trusting the record it carries, since that record
        // is what is being checked.
        const std::shared_ptr<const FBDStoredNetwork> now = StoreNetwork(program.m_networks[i]);
        // Equal record bytes are not enough: the same token can stand for different texts in two
        // tables.
        if (now->record != state.networks[i]->record ||
            now->texts.Serialized() != state.networks[i]->texts.Serialized())
            return false;
    }
    return true;
}

// The newest entry is at the back. Room is made before adding, so an 18th state pushes out the
// oldest and 17 remain.
void FBDUndoHistory::Push(std::deque<Entry>& list, Entry entry) {
    while (list.size() >= kMaxStates)
        list.pop_front();
    list.push_back(std::move(entry));
}

void FBDUndoHistory::StartWithSteps(CFBDProgram& program,
                                    const std::vector<std::shared_ptr<ProgramUndoStep>>& steps) {
    // The callback saves with keepRedo false, so a replay also empties the redo list.
    ReplayUndoSteps(steps, [&] { SaveUndo(program); });
}

void FBDUndoHistory::SaveUndo(CFBDProgram& program, bool keepRedo) {
    SaveUndo(Take(program), keepRedo);
}

void FBDUndoHistory::SaveUndo(std::shared_ptr<const FBDProgramState> state, bool keepRedo) {
    if (!keepRedo) m_redo.clear();
    // The entry starts without a companion; AttachToLastState can add one once the edit is made.
    Push(m_undo, {std::move(state), {}});
}

void FBDUndoHistory::AttachToLastState(Companion companion) {
    // Must be called before the next save, or the companion lands on the wrong entry. With an
    // empty undo list it is dropped.
    if (!m_undo.empty()) m_undo.back().companion = std::move(companion);
}

bool FBDUndoHistory::Undo(CFBDProgram& program, std::vector<bool>* rebuilt) {
    if (m_undo.empty()) return false;
    // A copy, because the entry must stay in the list if Restore fails.
    Entry target = m_undo.back();
    // Must come before Restore, which overwrites the content that Redo will need.
    State present = Take(program);
    if (!Restore(program, *target.state, rebuilt)) return false;
    m_undo.pop_back();
    // The companion moves along with the edit, so a later Redo can call it with false. It is
    // called after both lists are up to date.
    Push(m_redo, {std::move(present), target.companion});
    if (target.companion) target.companion(true);
    return true;
}

bool FBDUndoHistory::Redo(CFBDProgram& program, std::vector<bool>* rebuilt) {
    if (m_redo.empty()) return false;
    Entry target = m_redo.back();
    State present = Take(program);
    if (!Restore(program, *target.state, rebuilt)) return false;
    m_redo.pop_back();
    // Uses Push, not SaveUndo, which would drop the companion and by default clear the redo states
    // still waiting.
    Push(m_undo, {std::move(present), target.companion});
    if (target.companion) target.companion(false);
    return true;
}

} // namespace qv
