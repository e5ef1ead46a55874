#pragma once
// The connect dialog's choices as plain values: the port list built from the
// present serial ports, the link format of the radio indexes, the port index
// saved for an entry, the format code written into the controller's port and
// the status-bar text of a connection.
//
// Port entries read "<port> : <description>". Standard ports keep their COM
// name ("COM1 : Communication Port"); other serial devices keep their device
// path ("/dev/ttyUSB0 : USB-Serial Controller"), which the link opens as
// given. A port that gives no description of its own shows the program's
// word for a port, in the interface language.
// The controller's own USB device shows the description "PLC Device". The
// last entry is "TCPIP".
#include "link/CommFormat.h"
#include "link/StatusPaneTexts.h"
#include "platform/SerialPorts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kTcpIpEntry = "TCPIP";
inline constexpr const char* kPlcDeviceName = "PLC Device";

inline constexpr int32_t kMsgConnectionState = 61499; // "连接状态:"
inline constexpr int32_t kMsgDisconnected = 61681;    // "断开"
// Pane 4 without a controller, and the label before the connected
// controller's model name.
inline constexpr int32_t kMsgNoControllerModel = 62908;
inline constexpr int32_t kMsgConnectedModelLabel = 64508;
inline constexpr int32_t kMsgFindIp = 62919; // "Find IP..."
// The description of a port that gives none: "通信端口".
inline constexpr int32_t kMsgPortWithoutDescription = 64460;
// The module button while the module search runs.
inline constexpr int32_t kMsgSearchingModules = 64513;

// The radio indexes: baud 0-4 (9600 ... 115200), data bits 0 seven 1 eight,
// parity 0 even 1 odd 2 none, stop bits 0 one 1 two.
struct ConnectIndexes {
    int32_t baud = 1;
    int32_t dataBits = 1;
    int32_t parity = 2;
    int32_t stopBits = 1;
    friend bool operator==(const ConnectIndexes&, const ConnectIndexes&) = default;
};

// The entry of one present port: "COMn : description" for a port with a
// COM name, "<device> : description" otherwise; the description is the
// friendly name before its "(", or text kMsgPortWithoutDescription when
// there is nothing before it.
std::string PortEntryOf(const SerialPortInfo& port);
// The entries of the ports in list order: COM entries by their number (a
// number listed twice keeps its first), then the device paths by name, then
// "TCPIP".
std::vector<std::string> PortEntries(const std::vector<SerialPortInfo>& ports);
// The part before ":" (the whole entry without one), trimmed.
std::string PortEntryName(const std::string& entry);
// The part after ":", trimmed; empty without one.
std::string PortEntryDescription(const std::string& entry);
bool IsPlcDeviceEntry(const std::string& entry);
// The entry to select for a saved port index: the one named "COM" + (index
// + 1), or "TCPIP" for a negative index; else the first; -1 when empty.
int32_t SelectedPortEntry(const std::vector<std::string>& entries, int32_t savedPortIndex);
// The port index to save for an entry: 0 for an empty one, the COM number
// minus 1, -1 for "TCPIP"; any other text keeps current.
int32_t SavedPortIndexOf(const std::string& entry, int32_t current);

// The link format of the chosen entry and indexes. port: the entry's name
// before ":" (empty for an entry without one); COM names longer than 4
// characters get the prefix "\\.\".
struct LinkFormat {
    std::string port;
    uint32_t baud = 0;
    uint8_t dataBits = 0;
    uint8_t parity = 0; // 0 none, 1 odd, 2 even
    uint8_t stopBits = 0;
};
LinkFormat PrepareLinkSettings(const std::string& entry, const ConnectIndexes& indexes);
uint32_t BaudOfIndex(int32_t baudIndex);
int32_t BaudIndexOf(uint32_t baud);

// The indexes of a format found by the search (8 data bits).
ConnectIndexes IndexesOfFormat(const CommFormat& format, int32_t fallbackBaudIndex);
// The code of the controller's port-format register.
uint16_t FormatCode(const ConnectIndexes& indexes);
// "连接状态:" + name + ",19200,8,N,2".
std::string ConnectionStateText(const std::string& portName, const ConnectIndexes& indexes);
// "PLC版本:" + the version word as "2.3".
std::string PlcVersionText(int32_t versionWord);

} // namespace qv
