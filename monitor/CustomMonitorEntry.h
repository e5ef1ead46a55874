#pragma once
// The rules of the custom monitor's entry editor: the device kinds it
// offers, the devices of a kind the model has, which widths and formats
// suit a kind and a width, and the check of the device typed or chosen.
#include "monitor/MonitorDeviceLimits.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CControllerModel;

// Kinds in the order of the kind list; W only in the MV300 family.
namespace CustomMonitorKind {
enum : int32_t { X = 0, Y, M, S, D, T, C, Z, V, W };
}
inline constexpr std::string_view kCustomMonitorKindLetters = "XYMSDTCZVW";
inline constexpr int32_t kCustomMonitorKindsFixed = 9;

// The number of kinds offered for a model code (9, or 10 with W).
int32_t CustomMonitorKindCount(int32_t modelCode);
// The kind of a device text (trimmed; its first letter), or -1 for an
// empty text or a letter of no kind.
int32_t CustomMonitorKindOf(std::string_view device);

// The devices of a kind, in list order: X and Y as three octal digits,
// the others in decimal without leading zeros.
std::vector<std::string> CustomMonitorDevices(int32_t kind, const MonitorDeviceLimits& limits);

// Widths (bit, 16-bit, 32-bit) a kind may take.
std::array<bool, 3> CustomMonitorWidthsEnabled(int32_t kind);
// Formats (hexadecimal, unsigned, signed, floating point) a width may take.
std::array<bool, 4> CustomMonitorFormatsEnabled(int32_t width);
// A new kind's width and format: bit and hexadecimal for the bit kinds,
// 16-bit and unsigned decimal for the others.
void CustomMonitorKindDefaults(int32_t kind, int32_t& width, int32_t& format);

struct CustomMonitorEntryCheck {
    bool accepted = false;
    // The device as the row keeps it: upper case, X and Y with three digits.
    std::string device;
};
// The typed text against the model and the chosen kind's text (which
// begins with the kind's letter).
CustomMonitorEntryCheck CheckCustomMonitorEntry(std::string_view typed, std::string_view kindText,
                                                const CControllerModel& model);

} // namespace qv
