#pragma once
// The states of the parameter editor of one slave: its manufacturer entries
// as rows (all, or those of one index), values typed in place within the
// entry's limits, single reads and writes by SDO, read and write sweeps over
// the listed rows and the monitoring of the ten rows from the first visible
// one, each sweep or monitor step on a 100 ms one-shot timer.
//
// Every exchange runs on the online worker (the host's Run); its result
// comes back on the UI thread. A step re-arms its timer only once its
// transaction has answered, so steps never overlap; a step whose link was
// closed sends nothing and ends the sweep. No entry is written with a data
// size of 0 or above 8 bytes.
#include "canopen/SdoJob.h"
#include "document/EdsRecords.h"
#include "platform/Timers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgSdoDefaultsQuestion = 62980;
inline constexpr int32_t kMsgSdoNoRowSelected = 62982;
inline constexpr int32_t kMsgSdoWriteNoAnswer = 62985;
inline constexpr int32_t kMsgSdoWriteOnly = 63007;
inline constexpr int32_t kMsgSdoReadOnly = 63008;
inline constexpr int32_t kMsgSdoMonitorCaption = 63012;
inline constexpr int32_t kMsgSdoStopMonitorCaption = 63013;
inline constexpr uint32_t kSdoStepMs = 100;
inline constexpr int32_t kSdoMonitorRows = 10;

class SdoParamEditorHost {
public:
    virtual ~SdoParamEditorHost() = default;
    // A message box with the text; the editor goes on at once.
    virtual void ShowText(const std::string& text) = 0;
    virtual bool AskYesNo(int32_t messageId) = 0;
    // Runs the job on the worker; done is called on the UI thread with its
    // result (or never, once the dialog is gone).
    virtual void Run(const SdoJob& job, std::function<void(SdoResult)> done) = 0;
    // The list's first visible row, and scrolling a row into view.
    virtual int32_t TopRow() const = 0;
    virtual void ScrollToRow(int32_t row) = 0;
    // Rows, values, selection or controls changed.
    virtual void Refresh() = 0;
};

class SdoParamEditor {
public:
    enum class Mode { Idle, ReadSweep, WriteSweep, Monitoring };
    enum Scope : int32_t { AllValues = 0, SelectedValue = 1 };

    struct Controls {
        bool filter = true;
        bool read = false;
        bool write = false;
        bool monitor = false;
        bool defaults = true;
        bool scope = true;
        int32_t monitorCaption = kMsgSdoMonitorCaption;
    };

    // objects: the node's working list; indexes: its distinct indices;
    // defaults: the entries as the EDS file gives them.
    SdoParamEditor(SdoParamEditorHost& host, uint8_t nodeId, std::vector<EdsObject> objects,
                   std::vector<int32_t> indexes, std::vector<EdsObject> defaults, bool connected);
    ~SdoParamEditor();
    SdoParamEditor(const SdoParamEditor&) = delete;
    SdoParamEditor& operator=(const SdoParamEditor&) = delete;

    // ---- Rows --------------------------------------------------------------------
    int32_t RowCount() const { return int32_t(m_valueTexts.size()); }
    // Index "%X", sub-index "%X", name, value text, access type.
    std::string CellText(int32_t row, int32_t column) const;
    // The in-place editor's accepted text of a Value cell ("-" alone is 0).
    void SetValueText(int32_t row, const std::string& text);
    // The entries as OK would take them with these texts in the rows'
    // Value cells.
    std::vector<EdsObject> ObjectsWithValueTexts(const std::vector<std::string>& texts) const;
    // The object-list position of a row under the filter (0 when none).
    int32_t EntryIndexOfRow(int32_t row) const;
    const std::vector<EdsObject>& Objects() const { return m_objects; }

    // ---- Filter ------------------------------------------------------------------
    // The index filter's items after "All Parameters": the indices, "%X".
    std::vector<std::string> IndexItems() const;
    int32_t Filter() const { return m_filter; }
    void SelectFilter(int32_t filter);

    // ---- Selection and in-place edit ----------------------------------------------
    // A press on a cell: true when the in-place edit of its Value cell
    // starts. A press outside every row (row -1) does nothing.
    bool Click(int32_t row, int32_t column);
    // The in-place editor's check of a value against the edited row's limits.
    bool IsValueInRange(int32_t value);
    int32_t SelectedRow() const { return m_selectedRow; }
    int32_t ProgressRow() const { return m_progressRow; }
    // Index, sub-index, maximum, minimum, default and current value of the
    // selected row; empty texts when none.
    std::array<std::string, 6> ValueInfo() const;

    // ---- Commands ------------------------------------------------------------------
    void Read(int32_t scope);
    void Write(int32_t scope);
    void ToggleMonitor();
    void DefaultValues();
    // The list was scrolled: monitoring starts its cycle again at the top row.
    void Scrolled();
    // OK: the Value column into the entries.
    void Commit();

    Mode GetMode() const { return m_mode; }
    // A transaction (or the checks) is under way.
    bool Busy() const { return m_busy; }
    Controls ControlStates() const;

private:
    void FillRows();
    void CommitListValues();
    void StartJob(const SdoJob& job, std::function<void(const SdoResult&)> done);
    SdoJob TransactionJob(SdoJob::Kind kind, const EdsObject& entry) const;
    void ShowOutcome(const SdoResult& result, bool withAbortCode, int32_t noAnswerMessage);
    // A read or write sweep over every listed entry once the controller's
    // checks pass, one entry per tick of its timer.
    void StartSweep(Mode sweep);
    void OnTimer(uint32_t id);
    void ReadStep();
    void WriteStep();
    void MonitorStep();
    // The next row of a sweep: re-armed while rows remain, else the end.
    void NextSweepRow(uint32_t timer);
    void NextMonitorRow();
    void EndSweep();
    void StopMonitoring();
    void StartMonitoring();

    SdoParamEditorHost& m_host;
    uint8_t m_nodeId;
    std::vector<EdsObject> m_objects;
    std::vector<int32_t> m_indexes;
    std::vector<EdsObject> m_defaults;
    bool m_connected;
    std::vector<std::string> m_valueTexts;
    int32_t m_filter = 0;
    int32_t m_selectedRow = -1;
    int32_t m_progressRow = 0;
    int32_t m_editedRow = -1;
    bool m_valueAccepted = true;
    Mode m_mode = Mode::Idle;
    bool m_busy = false;
    bool m_restartAtTop = false;
    std::unique_ptr<Timers> m_timers;
    // Results that come back after the editor is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace qv
