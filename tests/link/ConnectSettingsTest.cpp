// The connect dialog's plain values: the port list from the present ports,
// the entry selected for a saved index, the link format and the port index
// of an entry, the controller's format code and the status texts.
#include "link/ConnectSettings.h"

#include "core/services/ResourceStrings.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Builds one present port the way the cases need it: the device is "/dev/" plus the name, and the
// friendly name ends in parentheses with the device path and, for some ports, a COM name.
SerialPortInfo Port(const char* name, const char* friendly) {
    SerialPortInfo port;
    port.name = name;
    port.device = std::string("/dev/") + name;
    port.friendlyName = friendly;
    return port;
}

TEST(ConnectSettings, PortListKeepsComNamesInOrderThenDevicePathsThenTcpIp) {
    // The input order differs from the expected one: COM10 stands before COM3 and ttyUSB0 before
    // ttyACM0. ttyX2 claims COM3 a second time and must not give a second entry.
    const std::vector<SerialPortInfo> ports = {
        Port("ttyUSB0", "USB Serial Port (/dev/ttyUSB0)"), Port("ttyS9", "serial8250 (/dev/ttyS9, COM10)"),
        Port("ttyS2", "serial8250 (/dev/ttyS2, COM3)"),    Port("ttyX2", "duplicate (/dev/ttyX2, COM3)"),
        Port("ttyACM0", "PLC Device (/dev/ttyACM0)"),
    };
    // COM names sort by number, so COM3 precedes COM10, which a plain text sort would reverse. The
    // parenthesised part of the friendly name is dropped.
    const std::vector<std::string> expected = {"COM3 : serial8250", "COM10 : serial8250",
                                               "/dev/ttyACM0 : PLC Device", "/dev/ttyUSB0 : USB Serial Port",
                                               "TCPIP"};
    const auto entries = PortEntries(ports);
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(IsPlcDeviceEntry(entries[2]));
    EXPECT_FALSE(IsPlcDeviceEntry(entries[3]));
    EXPECT_EQ(PortEntries({}), std::vector<std::string>{"TCPIP"});

    struct Case {
        int32_t saved;
        int32_t selected;
    };
    // A saved index is the COM number less one: 2 finds COM3 at entry 0 and 9 finds COM10 at entry
    // 1. -1 stands for TCPIP, the last entry. 4 would be COM5, which is absent, so the first entry
    // is taken.
    for (const Case c : {Case{2, 0}, Case{9, 1}, Case{-1, 4}, Case{4, 0}})
        EXPECT_EQ(SelectedPortEntry(entries, c.saved), c.selected) << c.saved;
    EXPECT_EQ(SelectedPortEntry({}, 0), -1);
}

TEST(ConnectSettings, LinkFormatAndSavedIndexOfAnEntry) {
    struct Case {
        const char* entry;
        const char* port;
        // The result when the index saved before was 7. A device path has no COM number and keeps
        // that 7, while an empty entry gives 0.
        int32_t savedIndex; // from 7
    };
    const Case cases[] = {
        {"COM3 : USB Serial Port", "COM3", 2},
        {"COM12 : USB Serial Port", "\\\\.\\COM12", 11},
        {"/dev/ttyUSB0 : USB Serial Port", "/dev/ttyUSB0", 7},
        {"TCPIP", "", -1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrepareLinkSettings(c.entry, {}).port, c.port) << c.entry;
        EXPECT_EQ(SavedPortIndexOf(c.entry, 7), c.savedIndex) << c.entry;
    }
    // The indexes are baud, data bits, parity and stop bits, in that order.
    const LinkFormat format = PrepareLinkSettings("COM1 : x", {3, 0, 0, 0});
    EXPECT_EQ(format.baud, 57600u);
    EXPECT_EQ(format.dataBits, 7);
    EXPECT_EQ(format.parity, 2); // even
    EXPECT_EQ(format.stopBits, 1);
    // Default indexes are not all zero: they give 19200 8 N 2, whereas four zeros mean 9600 7 E 1.
    const LinkFormat defaults = PrepareLinkSettings("COM1 : x", {});
    EXPECT_EQ(defaults.baud, 19200u);
    EXPECT_EQ(defaults.dataBits, 8);
    EXPECT_EQ(defaults.parity, 0);
    EXPECT_EQ(defaults.stopBits, 2);
}

TEST(ConnectSettings, FormatCodes) {
    // The high digit follows the baud rate. In the low digit bit 0 is set for 8 data bits and bit
    // 3 for two stop bits, with the parity between them: 8 N 1 gives 1 and 8 N 2 gives 9.
    EXPECT_EQ(FormatCode({3, 1, 0, 0}), 0xA7); // 57600 8 E 1
    EXPECT_EQ(FormatCode({1, 1, 2, 1}), 0x89); // 19200 8 N 2
    EXPECT_EQ(FormatCode({0, 0, 1, 0}), 0x72); // 9600 7 O 1
    EXPECT_EQ(FormatCode({4, 1, 2, 0}), 0xB1); // 115200 8 N 1
    // A found format: even parity takes one stop bit.
    EXPECT_EQ(IndexesOfFormat({9600, 8, 2, 1}, 1), (ConnectIndexes{0, 1, 0, 0}));
    EXPECT_EQ(IndexesOfFormat({115200, 8, 0, 2}, 1), (ConnectIndexes{4, 1, 2, 1}));
}

TEST(ConnectSettings, StatusTexts) {
    // The provider is shared by the whole process, so the test ends by setting an empty one.
    SetResourceStringProvider([](int32_t id) { return id == kMsgConnectionState ? "S:" : "V:"; });
    EXPECT_EQ(ConnectionStateText("COM3", {1, 1, 2, 1}), "S:COM3,19200,8,N,2");
    EXPECT_EQ(ConnectionStateText("/dev/ttyUSB0", {0, 0, 0, 0}), "S:/dev/ttyUSB0,9600,7,E,1");
    // The last decimal digit goes behind the point.
    EXPECT_EQ(PlcVersionText(23), "V:2.3");
    EXPECT_EQ(PlcVersionText(15), "V:1.5");
    SetResourceStringProvider({});
}

} // namespace
} // namespace qv::test
