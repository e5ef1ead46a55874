#pragma once
// The values of the IL grid while the controller is monitored or the
// simulator runs: one value row under each statement per watched device,
// the watch lists of the visible statements for the monitor engine, and the
// values written into the visible value rows when they arrive (or, while
// simulating, read from the simulated image).
#include "editors/il/ILEditor.h"
#include "editors/il/ILWatchText.h"
#include "editors/ladder/MonitorValueLists.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ILMonitorHost;

// Stops monitoring when the program turns out to have errors.
inline constexpr int32_t kILProgramErrorsStopText = 62750;

class ILValueDisplay : public ILValueRowsHook {
public:
    // Installs itself as the editor's value-rows hook for its lifetime.
    ILValueDisplay(ILEditor& editor, ILMonitorHost& host);
    ~ILValueDisplay() override;
    ILValueDisplay(const ILValueDisplay&) = delete;
    ILValueDisplay& operator=(const ILValueDisplay&) = delete;

    // 1 inserts the value rows of the whole grid (device-comment items of
    // a statement carry its first values while comments are shown), 0
    // removes them and puts the device comments back into column 2.
    void UpdateMonitorCells(int32_t insert) override;
    // Rebuilds the watch lists of the visible statements for the engine; a
    // program with errors stops monitoring instead (62750).
    void RefreshMonitorValues() override;
    // Values arrived: writes them into the visible value rows (simulating:
    // reads them from the simulated image instead).
    void OnMonitorValues(const std::vector<MonitorValueRecord>& values);
    // The simulator started or stopped.
    void OnSimulationDisplay();
    // Clears the monitoring flag and removes the value rows (a multiple
    // selection falls back to item 0 first).
    void StopMonitoring();

    // The watched devices of the statement shown at 'item', in operand
    // order (at most 20); nothing for other items.
    std::vector<std::string> GetRowDevices(int32_t item) const;
    // Adds the watch texts of the visible statements to the caller's lists
    // (an SFC frame watching an IL block): plain texts and index registers
    // to the first, indexed operands and bit groups to the second.
    void CollectVisibleDevices(std::vector<std::string>& first, std::vector<std::string>& second) const;
    // The simulated value of a watch text; false when it cannot be read.
    bool ReadSimulatedValue(const std::string& watchText, int32_t& value, bool wide) const;

    // The label of a value row for a device.
    std::string ValueRowLabel(const std::string& device) const;

private:
    // The items the list shows whole, widened upwards to the statement that
    // owns a value row at the top.
    void VisibleRange(int32_t& first, int32_t& end) const;
    bool IsStatementItem(int32_t item) const;
    bool IsValueLabelItem(int32_t item) const;
    void InsertValueRows();
    void RemoveValueRows();
    void WriteValue(int32_t item, const std::string& watchText, const std::string& mnemonic, int32_t value);

    ILEditor& m_editor;
    ILMonitorHost& m_host;
    MonitorValueLists m_values;
};

} // namespace qv
