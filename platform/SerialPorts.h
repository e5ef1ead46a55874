#pragma once
// The serial ports present on the system, from sysfs: each terminal under
// /sys/class/tty that belongs to a device (virtual consoles and pseudo-
// terminals do not), less the standard ports whose hardware is absent.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kSysfsTtyRoot = "/sys/class/tty";

struct SerialPortInfo {
    std::string name;   // the kernel name, "ttyUSB0"
    std::string device; // "/dev/ttyUSB0"
    // What a user recognises the port by: the adapter's product text (or the
    // device's interface text) followed by the device path in parentheses,
    // and for the standard ports ttySn also their COM name: "USB-Serial
    // Controller (/dev/ttyUSB0)". A port that gives no text of its own has
    // the parentheses alone: "(/dev/ttyS0, COM1)".
    std::string friendlyName;
    uint16_t vendorId = 0; // of a USB adapter, else 0
    uint16_t productId = 0;
};

// The ports under root (kSysfsTtyRoot on the system; tests build a tree of
// their own), sorted by name. Empty when root cannot be read.
std::vector<SerialPortInfo> PresentSerialPorts(const std::string& root = kSysfsTtyRoot);

} // namespace qv
