#pragma once
// What the SFC painter asks while it draws steps: whether the program is
// monitored or simulated, the latest monitored value of a device and the
// simulated value of an operand. The chart view answers from its value list
// and the frame's online state; without a source no step is shown active.
#include <cstdint>
#include <string>

namespace qv {

class SfcLiveValues {
public:
    virtual ~SfcLiveValues() = default;
    virtual bool IsMonitoring() const = 0;
    virtual bool IsSimulating() const = 0;
    // The value under that exact device name in the latest monitor list;
    // -1 when the list has none.
    virtual int32_t GetMonitoredValue(const std::string& device) const = 0;
    // Reads an operand from the simulation's display image; false when it
    // could not be read.
    virtual bool GetSimulatedValue(const std::string& operand, int32_t& value, int32_t width) const = 0;
};

} // namespace qv
