#pragma once
// One refresh of a device monitor: which devices the rows on screen show,
// the reads that fetch them from the controller (run on the online worker)
// or from the simulator's display image, and the values they give, kept per
// device so that no row depends on how the reads were cut.
#include "monitor/DeviceMonitorLayout.h"

#include <cstdint>
#include <vector>

namespace qv {

class OnlineState;
struct SimDisplayImage;

enum class DeviceMonitorBuffer : uint8_t { Bits, Words, SetValues };

struct DeviceMonitorRead {
    bool coils = false;
    DeviceMonitorBuffer target = DeviceMonitorBuffer::Bits;
    uint16_t address = 0;
    int32_t count = 0;
    // Index of the first value in the target: a device offset for bits, a
    // register offset for words and set values.
    int32_t at = 0;

    bool operator==(const DeviceMonitorRead&) const = default;
};

struct DeviceMonitorPlan {
    char letter = 0;
    // The devices read; -1 when no labelled row is on screen.
    int32_t start = -1;
    int32_t end = -1;
    // Registers per device (2 for 32-bit counters).
    int32_t width = 1;
    std::vector<DeviceMonitorRead> reads;

    bool Empty() const { return start < 0; }
    int32_t Count() const { return end - start + 1; }
};

// Coils one request may ask for.
inline constexpr int32_t kDeviceMonitorCoilsMax = 2000;
// The bit-device windows of M and S start at most this many rows higher so
// that a read ending at a block end covers whole bytes.
inline constexpr int32_t kDeviceMonitorAlignSteps = 3;

// The plan for the rows from topRow to topRow + pageRows + 1 (the last
// labelled one of them).
DeviceMonitorPlan PlanDeviceMonitorPoll(const DeviceMonitorBlock& block, int32_t topRow, int32_t pageRows,
                                        const MonitorDeviceLimits& limits);

// The values of one refresh, indexed from the plan's start device.
struct DeviceMonitorValues {
    char letter = 0;
    int32_t start = -1;
    int32_t end = -1;
    int32_t width = 1;
    // Per device: 0 or 1, -1 when not read.
    std::vector<int8_t> bits;
    // Per register (width per device); read marks each register read.
    std::vector<uint16_t> words;
    std::vector<uint16_t> setValues;
    std::vector<uint8_t> wordRead;

    bool Has(int32_t device) const { return device >= start && device <= end; }
    int32_t Bit(int32_t device) const { return Has(device) ? bits[size_t(device - start)] : -1; }
    bool WordRead(int32_t device, int32_t part = 0) const;
    uint16_t Word(int32_t device, int32_t part = 0) const;
    uint16_t SetValue(int32_t device, int32_t part = 0) const;
};

// Empty values sized for the plan.
DeviceMonitorValues MakeDeviceMonitorValues(const DeviceMonitorPlan& plan);

struct DeviceMonitorPollResult {
    // 0, or the message of the first failed read (nothing after it is read).
    int32_t message = 0;
    DeviceMonitorValues values;
};

// Runs the plan's reads on the controller (any thread: every read is one
// bounded exchange on the link of the online state).
DeviceMonitorPollResult ReadDeviceMonitorPlan(OnlineState& online, const DeviceMonitorPlan& plan);
// The same devices from the simulator's display image.
DeviceMonitorValues ReadDeviceMonitorSimulation(const SimDisplayImage& display, const DeviceMonitorPlan& plan,
                                                const DeviceMonitorBlock& block);

} // namespace qv
