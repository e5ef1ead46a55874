#pragma once
// The controller's Modbus coil and register addresses of every device: the
// one map behind every monitor read and write (the monitor cycle, the reads
// of composite operands, the device monitor and the set-value dialog). The
// addresses are the same for every user; which device numbers a user
// accepts differs, so the user is an argument and each keeps its own ranges.
#include "core/controller/ControllerModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class AddressMapUse {
    Cycle,         // the plain areas of the monitor cycle
    Composite,     // 32-bit, indexed and grouped operands of the cycle
    DeviceMonitor, // the device monitor's poll (its device-name ranges)
    SetValue,      // the set-value dialog's writes
    Controller,    // every device the controller of the model has
};

// The model a monitor works with: the family 0-5 and the device ranges of
// the current model, which families 4 and 5 follow. A plain value, so a job
// on the link worker carries its own copy.
struct MonitorModel {
    int32_t family = 0;
    DeviceRanges ranges{};
};
MonitorModel MonitorModelOf(const CControllerModel& model);
// The fixed ranges of a family (for families 4 and 5 those of its models).
MonitorModel MonitorModelOfFamily(int32_t family);

// One device: its letter and number; for X and Y the value of the octal
// digits (X17 is number 15).
struct DeviceRef {
    char letter = 0;
    int32_t number = -1;
    bool operator==(const DeviceRef&) const = default;
};

// Reads "X17", "D100": an upper-case letter and up to five digits (octal
// for X and Y). Longer numbers are refused rather than wrapped.
bool ParseDeviceText(std::string_view text, DeviceRef& device);
// The device's text: X and Y as three octal digits ("%.3o"), others "%d".
std::string DeviceText(const DeviceRef& device);

// Whether the user accepts the device number (bit or word device alike).
bool DeviceInUseRanges(AddressMapUse use, const MonitorModel& model, const DeviceRef& device);
// The coil of an X, Y, M, S, T or C device that the user accepts.
bool CoilAddress(AddressMapUse use, const MonitorModel& model, const DeviceRef& device, int32_t& address);
// The register of the value of a T, C, D, V, Z or W device that the user
// accepts (for counters from C200 the low word of a pair). The device
// monitor reads V and Z as one block and gets its start, 25720.
bool RegisterAddress(AddressMapUse use, const MonitorModel& model, const DeviceRef& device, int32_t& address);
// The register of the set value of a timer or counter (the device monitor).
bool SetValueRegisterAddress(const MonitorModel& model, const DeviceRef& device, int32_t& address);
// Registers of a device's value: 2 for the 32-bit counters (C200 up), else 1.
int32_t ValueRegisterCount(const DeviceRef& device);

// A 32-bit read of this device would run into the next area, so the
// composite reads take one register of it.
bool IsLastOfArea(const MonitorModel& model, const DeviceRef& device);
// A 32-bit or float write to this device would need a register the
// controller lacks, so the set-value dialog refuses it.
bool RefusesRegisterPair(const MonitorModel& model, const DeviceRef& device);

// The device at a coil address ("" when no device has it), as the cycle
// names its records: X and Y in three octal digits, others decimal.
std::string CoilDeviceName(int32_t address);
// The device whose value starts at a register address: T, C, D, V, Z or W;
// false for addresses of no value or the high word of a counter pair.
bool RegisterDevice(int32_t address, DeviceRef& device);

// The controller's address space: ascending, disjoint, non-adjacent spans.
struct AddressSpan {
    int32_t start = 0;
    int32_t count = 0;
    int32_t End() const { return start + count; }
    bool operator==(const AddressSpan&) const = default;
};
std::vector<AddressSpan> ModelCoilSpans(const MonitorModel& model);
// Values, set values of timers and counters, index and W registers.
std::vector<AddressSpan> ModelRegisterSpans(const MonitorModel& model);
// Both, made once per monitoring session (a cycle's planning takes them).
struct ModelAddressSpace {
    std::vector<AddressSpan> coils;
    std::vector<AddressSpan> registers;
};
ModelAddressSpace ModelAddressSpaceOf(const MonitorModel& model);
// Whether [start, start + count) lies inside one span.
bool SpansCover(const std::vector<AddressSpan>& spans, int32_t start, int32_t count);

} // namespace qv
