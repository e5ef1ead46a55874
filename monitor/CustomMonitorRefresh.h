#pragma once
// One refresh of a custom monitor window: the rows' devices read from the
// controller with the fewest requests (the read planner's windows, run on
// the link worker) or from the simulator's display image, and the value
// texts they give by each row's width and format. A failed coil read stops
// the window; a failed register read empties only the rows it covered.
// Rows whose device has no address, or whose letter is not monitored, keep
// their text.
#include "monitor/CCustomMonitorList.h"
#include "monitor/DeviceAddressMap.h"
#include "monitor/MonitorReadPlanner.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class OnlineState;
struct SimDisplayImage;

enum class CustomMonitorRead : uint8_t { Skip, Bit, Word };

// How a row is read: X, Y, M and S (and T and C at width 0) as one coil;
// D, W, V and Z (and T and C at widths 1 and 2) as one register, two at
// width 2 (the first the low word). Other letters are skipped.
CustomMonitorRead CustomMonitorReadOf(const CustomMonitorRow& row);

struct CustomMonitorRowPlan {
    CustomMonitorRead read = CustomMonitorRead::Skip;
    int32_t address = 0;
    int32_t count = 0; // registers: 1 or 2
};

struct CustomMonitorPlan {
    std::vector<CustomMonitorRowPlan> rows; // one per row
    std::vector<ReadWindow> windows;        // the coil windows first
};

// Rows whose device the controller of the model lacks are skipped.
CustomMonitorPlan PlanCustomMonitorRefresh(const std::vector<CustomMonitorRow>& rows,
                                           const MonitorModel& model, const ModelAddressSpace& space);

struct CustomMonitorReading {
    enum State : uint8_t { Keep, Failed, Read };
    State state = Keep;
    bool bit = false;
    // A coil's 0 or 1; a register's 16 bits, or the 32 bits of a pair.
    uint32_t value = 0;
    bool operator==(const CustomMonitorReading&) const = default;
};

struct CustomMonitorRefreshResult {
    // A coil read failed (or the link is gone: kMonitorNotConnected) and
    // nothing was read after it.
    int32_t stopMessage = 0;
    // The message of the first failed register read; the reads went on.
    int32_t registerMessage = 0;
    std::vector<CustomMonitorReading> rows;
};

// Runs the plan's reads on the controller (on the link worker).
CustomMonitorRefreshResult ReadCustomMonitorPlan(OnlineState& online, const CustomMonitorPlan& plan);
// The rows from the simulator's display image; no request is sent.
std::vector<CustomMonitorReading> ReadCustomMonitorSimulation(const SimDisplayImage& display,
                                                              const std::vector<CustomMonitorRow>& rows);

// A register value as its row shows it: 0 "%X", 1 "%u", 2 "%d" (a single
// 16-bit register sign-extended, the controller's and the simulator's
// alike), 3 the 32 bits as a float in "%.5e". False for another format code
// (the text stays).
bool CustomMonitorWordText(int32_t width, int32_t format, uint32_t value, std::string& text);

// Writes the readings into the rows' value texts: a bit "%d", a register
// by its format, a failed register read empty; a kept row is left alone.
void ApplyCustomMonitorReadings(CCustomMonitorList& list, const std::vector<CustomMonitorReading>& readings);

} // namespace qv
