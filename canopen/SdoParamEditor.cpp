/*
 * Keeps a slave's entries in m_objects and the texts of the listed rows in m_valueTexts:
 * CommitListValues turns texts into numbers, FillRows makes texts from numbers. Rows count only
 * the entries the filter lists, so EntryIndexOfRow translates a row before its entry is touched. A
 * command makes its own checks, then StartJob hands one job to the host, and m_busy holds back new
 * transactions until the answer. Sweeps and monitoring go round from timer tick to step to answer
 * to next tick, with m_mode telling which loop runs and m_progressRow where it stands.
 */
#include "canopen/SdoParamEditor.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace qv {

namespace {

constexpr uint32_t kReadSweepTimer = 1;
constexpr uint32_t kWriteSweepTimer = 2;
constexpr uint32_t kMonitorTimer = 3;

// Access types are compared in upper case, so "rw" and "RW" count alike. The cast is needed
// because toupper is undefined for a negative char.
std::string UpperAccess(const EdsObject& entry) {
    std::string access = entry.accessType;
    for (char& c : access)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return access;
}

} // namespace

SdoParamEditor::SdoParamEditor(SdoParamEditorHost& host, uint8_t nodeId, std::vector<EdsObject> objects,
                               std::vector<int32_t> indexes, std::vector<EdsObject> defaults, bool connected)
    : m_host(host), m_nodeId(nodeId), m_objects(std::move(objects)), m_indexes(std::move(indexes)),
      m_defaults(std::move(defaults)), m_connected(connected) {
    m_timers = MakeTimers([this](uint32_t id) { OnTimer(id); });
    FillRows();
}

SdoParamEditor::~SdoParamEditor() {
    *m_alive = false;
}

// ---- Rows -----------------------------------------------------------------------------------------

void SdoParamEditor::FillRows() {
    // Rebuilds the texts from the entries, so typed values not yet committed are lost. Filter 0
    // lists every entry, filter n those of m_indexes[n - 1]; the number of texts made here is also
    // the row count.
    m_valueTexts.clear();
    for (const EdsObject& entry : m_objects)
        if (m_filter == 0 || entry.index == m_indexes[size_t(m_filter - 1)])
            m_valueTexts.push_back(Format("%d", entry.value));
}

// Counts the matching entries until the row is reached. With entries of index 2000, 2001, 2000 and
// the filter on 2000, row 1 gives position 2. A row beyond the matches gives 0, which looks like a
// real position, so callers check the row first.
int32_t SdoParamEditor::EntryIndexOfRow(int32_t row) const {
    if (m_filter == 0) return row;
    int32_t match = 0;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].index != m_indexes[size_t(m_filter - 1)]) continue;
        if (match++ == row) return int32_t(i);
    }
    return 0;
}

std::string SdoParamEditor::CellText(int32_t row, int32_t column) const {
    if (row < 0 || row >= RowCount()) return {};
    const int32_t position = EntryIndexOfRow(row);
    if (size_t(position) >= m_objects.size()) return {};
    const EdsObject& entry = m_objects[size_t(position)];
    switch (column) {
    case 0:
        return Format("%X", entry.index);
    case 1:
        return Format("%X", entry.subIndex);
    case 2:
        return entry.parameterName;
    case 3:
        return m_valueTexts[size_t(row)];
    case 4:
        return entry.accessType;
    default:
        return {};
    }
}

void SdoParamEditor::SetValueText(int32_t row, const std::string& text) {
    if (row < 0 || row >= RowCount()) return;
    m_valueTexts[size_t(row)] = text == "-" ? "0" : text;
}

// Works on a copy, so the editor's own entries stay as they are. Rows without a text, and entries
// the filter hides, keep their values.
std::vector<EdsObject> SdoParamEditor::ObjectsWithValueTexts(const std::vector<std::string>& texts) const {
    std::vector<EdsObject> objects = m_objects;
    for (int32_t row = 0; row < RowCount() && size_t(row) < texts.size(); ++row) {
        const int32_t position = EntryIndexOfRow(row);
        if (size_t(position) < objects.size())
            objects[size_t(position)].value = AtoI(texts[size_t(row)] == "-" ? "0" : texts[size_t(row)]);
    }
    return objects;
}

// Rows are translated with the current filter, so this must run before m_filter changes or the
// texts are rebuilt.
void SdoParamEditor::CommitListValues() {
    for (int32_t row = 0; row < RowCount(); ++row) {
        const int32_t position = EntryIndexOfRow(row);
        if (size_t(position) < m_objects.size())
            m_objects[size_t(position)].value = AtoI(m_valueTexts[size_t(row)]);
    }
}

void SdoParamEditor::Commit() {
    CommitListValues();
}

// ---- Filter --------------------------------------------------------------------------------------

std::vector<std::string> SdoParamEditor::IndexItems() const {
    std::vector<std::string> items;
    for (int32_t index : m_indexes)
        items.push_back(Format("%X", index));
    return items;
}

void SdoParamEditor::SelectFilter(int32_t filter) {
    // The size itself is a valid filter, since 0 stands for all entries and the indices start at
    // 1.
    if (filter < 0 || filter > int32_t(m_indexes.size()) || m_mode != Mode::Idle) return;
    // The old filter must still be set here: under the new one the texts would go to other
    // entries, and FillRows then discards them.
    CommitListValues();
    m_filter = filter;
    FillRows();
    m_host.Refresh();
}

// ---- Selection and in-place edit ---------------------------------------------------------------------

bool SdoParamEditor::Click(int32_t row, int32_t column) {
    if (row < 0 || row >= RowCount()) return false;
    m_selectedRow = row;
    // While the last checked value is refused, or monitoring runs, a press only moves the
    // selection. m_editedRow stays on the row whose value was refused, and the monitoring cycle
    // keeps its place.
    if (!m_valueAccepted || m_mode == Mode::Monitoring) {
        m_host.Refresh();
        return false;
    }
    m_progressRow = row;
    const std::string access = UpperAccess(m_objects[size_t(EntryIndexOfRow(row))]);
    const bool edit = column == 3 && (access == "RW" || access == "WO");
    m_editedRow = m_selectedRow;
    m_host.Refresh();
    return edit;
}

namespace {

// Whether a value fits the entry's data bytes, read as a signed or as an
// unsigned number: the write sends those bytes alone, so a larger value
// would arrive cut short, whatever limits the file gives.
bool FitsDataBytes(int32_t value, int32_t size) {
    // A 32-bit value fits 4 bytes or more, and a shift by 32 bits would be undefined. Sizes below
    // 1 pass here because the write commands refuse them.
    if (size < 1 || size >= 4) return true;
    const int32_t bits = 8 * size;
    // One byte takes -128 to 255 and two bytes take -32768 to 65535, the signed and unsigned
    // ranges joined.
    return value >= -(int32_t(1) << (bits - 1)) && value < (int32_t(1) << bits);
}

} // namespace

// The result is also kept in m_valueAccepted, which Click reads: after a refusal no other cell can
// be edited until a later check passes. Without an edited row the value is accepted, which lifts
// that block.
bool SdoParamEditor::IsValueInRange(int32_t value) {
    if (m_editedRow < 0 || m_editedRow >= RowCount()) return m_valueAccepted = true;
    const EdsObject& entry = m_objects[size_t(EntryIndexOfRow(m_editedRow))];
    return m_valueAccepted =
               entry.lowLimit <= value && value <= entry.highLimit && FitsDataBytes(value, entry.size);
}

std::array<std::string, 6> SdoParamEditor::ValueInfo() const {
    if (m_selectedRow < 0 || m_selectedRow >= RowCount()) return {};
    const EdsObject& entry = m_objects[size_t(EntryIndexOfRow(m_selectedRow))];
    // The last text is the entry's number, which can lag behind the cell's text until the list is
    // committed.
    return {Format("%X", entry.index),    Format("%X", entry.subIndex),     Format("%d", entry.highLimit),
            Format("%d", entry.lowLimit), Format("%d", entry.defaultValue), Format("%d", entry.value)};
}

// ---- Commands ----------------------------------------------------------------------------------------

SdoParamEditor::Controls SdoParamEditor::ControlStates() const {
    Controls controls;
    const bool online = m_connected && !m_objects.empty();
    const bool idle = m_mode == Mode::Idle && !m_busy;
    controls.filter = controls.defaults = controls.scope = idle;
    controls.read = controls.write = online && idle;
    // Monitoring stays switchable while one of its reads is under way, otherwise the user could
    // not stop it between answers.
    controls.monitor = online && (idle || (m_mode == Mode::Monitoring));
    if (m_mode == Mode::Monitoring) controls.monitorCaption = kMsgSdoStopMonitorCaption;
    return controls;
}

// Leaves the job without model or running checks. A single read or write adds them to its job;
// sweeps and monitoring make them once at the start, and their steps go without.
SdoJob SdoParamEditor::TransactionJob(SdoJob::Kind kind, const EdsObject& entry) const {
    SdoJob job;
    job.kind = kind;
    job.node = m_nodeId;
    job.index = uint16_t(entry.index);
    job.subIndex = uint8_t(entry.subIndex);
    job.length = entry.size;
    job.value = entry.value;
    return job;
}

// The callback tests m_alive before it touches the editor, because the answer may come after the
// destructor ran.
void SdoParamEditor::StartJob(const SdoJob& job, std::function<void(const SdoResult&)> done) {
    m_busy = true;
    m_host.Refresh();
    std::weak_ptr<bool> alive = m_alive;
    m_host.Run(job, [this, alive, done = std::move(done)](SdoResult result) {
        if (alive.expired() || !*alive.lock()) return;
        // Cleared before done runs, so that a refresh made inside it, as in EndSweep, already
        // shows the controls as idle.
        m_busy = false;
        done(result);
        m_host.Refresh();
    });
}

// A noAnswerMessage of 0 leaves the wording of a missing answer to SdoOutcomeText.
void SdoParamEditor::ShowOutcome(const SdoResult& result, bool withAbortCode, int32_t noAnswerMessage) {
    if (result.outcome == SdoOutcome::NoAnswer && noAnswerMessage != 0) {
        m_host.ShowText(ResourceString(noAnswerMessage));
        return;
    }
    m_host.ShowText(SdoOutcomeText(result, withAbortCode));
}

void SdoParamEditor::Read(int32_t scope) {
    if (m_busy || m_mode != Mode::Idle || m_objects.empty()) return;
    // Typed values must reach the entries first, because the answer rebuilds all texts from them.
    CommitListValues();
    if (scope == SelectedValue) {
        if (m_selectedRow < 0 || m_selectedRow >= RowCount()) {
            m_host.ShowText(ResourceString(kMsgSdoNoRowSelected));
            return;
        }
        const size_t position = size_t(EntryIndexOfRow(m_selectedRow));
        if (UpperAccess(m_objects[position]) == "WO") {
            m_host.ShowText(ResourceString(kMsgSdoWriteOnly));
            return;
        }
        SdoJob job = TransactionJob(SdoJob::Kind::Read, m_objects[position]);
        job.modelRefusal = kMsgSdoReadNotCan;
        job.checkRunning = true;
        // The entry's position is captured, not its row: SelectFilter does not look at m_busy, so
        // the rows may stand for other entries when the answer comes.
        StartJob(job, [this, position](const SdoResult& result) {
            if (result.outcome == SdoOutcome::Done)
                m_objects[position].value = SdoValueFromBytes(result.data);
            else
                ShowOutcome(result, true, 0);
            // After a refused check or a missing answer the texts stay as they are.
            if (result.outcome == SdoOutcome::Done || result.outcome == SdoOutcome::Failed ||
                result.outcome == SdoOutcome::Aborted)
                FillRows();
        });
        return;
    }
    StartSweep(Mode::ReadSweep);
}

void SdoParamEditor::Write(int32_t scope) {
    if (m_busy || m_mode != Mode::Idle || m_objects.empty()) return;
    // The job takes its value from the entry, so without this the value before the edit would be
    // sent.
    CommitListValues();
    if (scope == SelectedValue) {
        if (m_selectedRow < 0 || m_selectedRow >= RowCount()) {
            m_host.ShowText(ResourceString(kMsgSdoNoRowSelected));
            return;
        }
        const EdsObject& entry = m_objects[size_t(EntryIndexOfRow(m_selectedRow))];
        if (UpperAccess(entry) == "RO") {
            m_host.ShowText(ResourceString(kMsgSdoReadOnly));
            return;
        }
        if (entry.size < 1 || entry.size > kSdoMaxDataBytes) {
            m_host.ShowText(ResourceString(kMsgSdoBadLength));
            return;
        }
        SdoJob job = TransactionJob(SdoJob::Kind::Write, entry);
        job.modelRefusal = kMsgSdoWriteNotCan;
        job.checkRunning = true;
        StartJob(job, [this](const SdoResult& result) {
            if (result.outcome != SdoOutcome::Done) ShowOutcome(result, false, 0);
        });
        return;
    }
    StartSweep(Mode::WriteSweep);
}

// Sends a job of checks alone first. The mode changes and the timer starts only when they pass, so
// a refusal leaves the editor idle with nothing to undo.
void SdoParamEditor::StartSweep(Mode sweep) {
    const bool read = sweep == Mode::ReadSweep;
    SdoJob check;
    check.modelRefusal = read ? kMsgSdoReadNotCan : kMsgSdoWriteNotCan;
    check.checkRunning = true;
    StartJob(check, [this, sweep, read](const SdoResult& result) {
        if (result.outcome != SdoOutcome::Done) return ShowOutcome(result, read, 0);
        m_mode = sweep;
        m_progressRow = 0;
        m_timers->SetTimer(read ? kReadSweepTimer : kWriteSweepTimer, kSdoStepMs);
        if (read) FillRows();
    });
}

void SdoParamEditor::ToggleMonitor() {
    // Stopping is allowed even while a read is under way; its answer then finds another mode and
    // is dropped. Starting again waits until m_busy is clear, so an old answer cannot enter a new
    // cycle.
    if (m_mode == Mode::Monitoring) {
        StopMonitoring();
        m_host.Refresh();
        return;
    }
    if (m_busy || m_mode != Mode::Idle || m_objects.empty()) return;
    SdoJob check;
    // No model refusal is set here, so monitoring checks the running state alone.
    check.checkRunning = true;
    StartJob(check, [this](const SdoResult& result) {
        if (result.outcome != SdoOutcome::Done) return ShowOutcome(result, true, 0);
        StartMonitoring();
    });
}

void SdoParamEditor::StartMonitoring() {
    m_mode = Mode::Monitoring;
    m_restartAtTop = false;
    m_progressRow = m_host.TopRow();
    m_timers->SetTimer(kMonitorTimer, kSdoStepMs);
}

// Does not refresh the host: ToggleMonitor does so itself, and after a failed step StartJob's
// callback does.
void SdoParamEditor::StopMonitoring() {
    m_mode = Mode::Idle;
    m_timers->KillTimer(kMonitorTimer);
}

void SdoParamEditor::DefaultValues() {
    if (m_busy || m_mode != Mode::Idle) return;
    if (!m_host.AskYesNo(kMsgSdoDefaultsQuestion)) return;
    // Replaces whole entries, limits and access types included, not just their values. Nothing is
    // sent to the node.
    m_objects = m_defaults;
    for (EdsObject& entry : m_objects)
        entry.value = entry.defaultValue;
    FillRows();
    m_host.Refresh();
}

void SdoParamEditor::Scrolled() {
    if (m_mode != Mode::Monitoring) return;
    if (m_busy) {
        // The step under way re-arms the cycle at the top row once it answers.
        m_restartAtTop = true;
        return;
    }
    m_progressRow = m_host.TopRow();
    // Restarts the full 100 ms delay from the last scroll, so fast scrolling sends no read for
    // each position passed.
    m_timers->KillTimer(kMonitorTimer);
    m_timers->SetTimer(kMonitorTimer, kSdoStepMs);
}

// ---- Sweeps and monitoring ---------------------------------------------------------------------------

void SdoParamEditor::OnTimer(uint32_t id) {
    // Killing the timer first makes it a one-shot; the step or its answer arms the next tick. The
    // mode tests below let a late tick of an ended loop pass without effect.
    m_timers->KillTimer(id);
    if (m_busy) return;
    if (id == kReadSweepTimer && m_mode == Mode::ReadSweep)
        ReadStep();
    else if (id == kWriteSweepTimer && m_mode == Mode::WriteSweep)
        WriteStep();
    else if (id == kMonitorTimer && m_mode == Mode::Monitoring)
        MonitorStep();
}

void SdoParamEditor::EndSweep() {
    m_mode = Mode::Idle;
    m_timers->KillTimer(kReadSweepTimer);
    m_timers->KillTimer(kWriteSweepTimer);
    m_host.Refresh();
}

void SdoParamEditor::NextSweepRow(uint32_t timer) {
    ++m_progressRow;
    if (m_progressRow < RowCount())
        m_timers->SetTimer(timer, kSdoStepMs);
    else
        EndSweep();
}

// Write-only rows are passed over but still cost one tick. The first outcome other than Done ends
// the sweep, and values read until then stay in the entries.
void SdoParamEditor::ReadStep() {
    if (m_progressRow >= RowCount()) return EndSweep();
    const size_t position = size_t(EntryIndexOfRow(m_progressRow));
    if (UpperAccess(m_objects[position]) == "WO") return NextSweepRow(kReadSweepTimer);
    StartJob(TransactionJob(SdoJob::Kind::Read, m_objects[position]),
             [this, position](const SdoResult& result) {
                 if (m_mode != Mode::ReadSweep) return;
                 if (result.outcome != SdoOutcome::Done) {
                     ShowOutcome(result, true, 0);
                     return EndSweep();
                 }
                 m_objects[position].value = SdoValueFromBytes(result.data);
                 const int32_t top = m_host.TopRow();
                 // Scrolls only when the row is outside the ten from the top: with top row 5, rows
                 // 5 to 14 stay put and row 15 scrolls.
                 if (m_progressRow < top || m_progressRow >= top + kSdoMonitorRows)
                     m_host.ScrollToRow(m_progressRow);
                 m_selectedRow = m_progressRow;
                 m_valueTexts[size_t(m_progressRow)] = Format("%d", m_objects[position].value);
                 NextSweepRow(kReadSweepTimer);
             });
}

// Read-only rows are skipped, while a bad data size ends the sweep before anything is sent for
// that row. Rows written earlier are not taken back.
void SdoParamEditor::WriteStep() {
    if (m_progressRow >= RowCount()) return EndSweep();
    const EdsObject& entry = m_objects[size_t(EntryIndexOfRow(m_progressRow))];
    if (UpperAccess(entry) == "RO") return NextSweepRow(kWriteSweepTimer);
    if (entry.size < 1 || entry.size > kSdoMaxDataBytes) {
        m_host.ShowText(ResourceString(kMsgSdoBadLength));
        return EndSweep();
    }
    StartJob(TransactionJob(SdoJob::Kind::Write, entry), [this](const SdoResult& result) {
        if (m_mode != Mode::WriteSweep) return;
        if (result.outcome != SdoOutcome::Done) {
            ShowOutcome(result, false, kMsgSdoWriteNoAnswer);
            return EndSweep();
        }
        const int32_t top = m_host.TopRow();
        if (m_progressRow < top || m_progressRow >= top + kSdoMonitorRows) m_host.ScrollToRow(m_progressRow);
        m_selectedRow = m_progressRow;
        NextSweepRow(kWriteSweepTimer);
    });
}

// Goes round the ten rows from the top visible one, or fewer at the list's end. With top row 20,
// row 29 is followed by 20; in a list of 25 rows, row 24 is. The exchange clears the restart
// request, so it acts once.
void SdoParamEditor::NextMonitorRow() {
    const int32_t top = m_host.TopRow();
    if (std::exchange(m_restartAtTop, false)) {
        m_progressRow = top;
    } else {
        ++m_progressRow;
        if (m_progressRow >= top + kSdoMonitorRows || m_progressRow >= RowCount()) m_progressRow = top;
    }
    m_timers->SetTimer(kMonitorTimer, kSdoStepMs);
}

void SdoParamEditor::MonitorStep() {
    // A row that is gone or write-only sends nothing, but the timer is armed again so that the
    // cycle does not die.
    if (m_progressRow < 0 || m_progressRow >= RowCount()) return NextMonitorRow();
    const size_t position = size_t(EntryIndexOfRow(m_progressRow));
    if (UpperAccess(m_objects[position]) == "WO") return NextMonitorRow();
    const int32_t row = m_progressRow;
    StartJob(TransactionJob(SdoJob::Kind::Read, m_objects[position]),
             [this, position, row](const SdoResult& result) {
                 if (m_mode != Mode::Monitoring) return;
                 if (result.outcome != SdoOutcome::Done) {
                     ShowOutcome(result, true, 0);
                     StopMonitoring();
                     return;
                 }
                 m_objects[position].value = SdoValueFromBytes(result.data);
                 m_valueTexts[size_t(row)] = Format("%d", m_objects[position].value);
                 NextMonitorRow();
             });
}

} // namespace qv
