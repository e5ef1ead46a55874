#pragma once
// A sysfs tty tree for the serial-port tests, laid out as the kernel does:
// class/tty entries linking to their devices. Two standard ports present
// (ttyS0, ttyS9) and one absent (ttyS1, port type 0), a USB adapter
// (ttyUSB0, 1a86:7523, "USB Serial") and a virtual console without a device.
#include "support/TempDir.h"

#include <string>

namespace qv::test {

class SysfsTtyTree {
public:
    SysfsTtyTree();
    // The class/tty folder to list.
    std::string Tty() const { return m_dir.Path() + "/class/tty"; }

private:
    TempDir m_dir;
};

} // namespace qv::test
