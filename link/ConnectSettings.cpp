/*
 * Translates between the forms a link setting takes: port entries shown as "name : description",
 * dialog indexes, line parameters, the controller's format code and status texts. The index is the
 * common form: PrepareLinkSettings turns it into line parameters, IndexesOfFormat turns a found
 * format back, and FormatCode packs it for the controller. The functions keep no state, but they
 * share the two baud tables and must agree on what each index means.
 */
#include "link/ConnectSettings.h"

#include "core/services/ResourceStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qv {
namespace {

// Both tables are read with the same baud index and must keep the same order and length; the
// literal 5 in the functions below is that length.
constexpr uint32_t kBauds[] = {9600, 19200, 38400, 57600, 115200};
constexpr uint16_t kBaudCodes[] = {0x70, 0x80, 0x90, 0xA0, 0xB0};

std::string StripBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The number after "COM" in a name, -1 when it is no COM name.
int32_t ComNumber(const std::string& name) {
    // Four characters is the shortest name with a digit. "COM12" gives 12, while "COM" and
    // "COM12a" give -1.
    if (name.rfind("COM", 0) != 0 || name.size() < 4) return -1;
    int32_t value = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        value = value * 10 + (name[i] - '0');
        // Stops long digit strings before the multiplication can overflow.
        if (value > 100000) return -1;
    }
    return value;
}

// An index out of range gives the fallback, not the nearest end: Clamp(7, 5, 1) is 1.
int32_t Clamp(int32_t index, int32_t count, int32_t fallback) {
    return index >= 0 && index < count ? index : fallback;
}

} // namespace

// "USB Serial (COM3)" becomes "COM3 : USB Serial". The device name is kept when the parentheses
// hold no valid COM name, and without parentheses the whole friendly name is the description.
std::string PortEntryOf(const SerialPortInfo& port) {
    const std::string& friendly = port.friendlyName;
    const size_t open = friendly.find('(');
    const std::string description = StripBlanks(friendly.substr(0, open));
    std::string name = port.device;
    if (open != std::string::npos) {
        const size_t close = friendly.find(')', open);
        const std::string inside =
            friendly.substr(open + 1, close == std::string::npos ? close : close - open - 1);
        const size_t com = inside.find("COM");
        if (com != std::string::npos && ComNumber(StripBlanks(inside.substr(com))) >= 0)
            name = StripBlanks(inside.substr(com));
    }
    if (name.empty()) name = "/dev/" + port.name;
    return name + " : " + (description.empty() ? ResourceString(kMsgPortWithoutDescription) : description);
}

// COM ports come first in numeric order, so COM2 precedes COM10, and of several with one number
// the first is kept. The others follow alphabetically. The TCP/IP entry is added last, so the list
// is never empty.
std::vector<std::string> PortEntries(const std::vector<SerialPortInfo>& ports) {
    std::vector<std::pair<int32_t, std::string>> com;
    std::vector<std::string> others;
    for (const SerialPortInfo& port : ports) {
        std::string entry = PortEntryOf(port);
        const int32_t number = ComNumber(PortEntryName(entry));
        if (number < 0) {
            others.push_back(std::move(entry));
            continue;
        }
        if (std::none_of(com.begin(), com.end(), [number](const auto& c) { return c.first == number; }))
            com.emplace_back(number, std::move(entry));
    }
    std::stable_sort(com.begin(), com.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(others.begin(), others.end());
    std::vector<std::string> entries;
    for (auto& c : com)
        entries.push_back(std::move(c.second));
    for (auto& o : others)
        entries.push_back(std::move(o));
    entries.push_back(kTcpIpEntry);
    return entries;
}

std::string PortEntryName(const std::string& entry) {
    // Without a colon find gives npos, and the whole entry is the name.
    return StripBlanks(entry.substr(0, entry.find(':')));
}

std::string PortEntryDescription(const std::string& entry) {
    const size_t colon = entry.find(':');
    return colon == std::string::npos ? std::string() : StripBlanks(entry.substr(colon + 1));
}

bool IsPlcDeviceEntry(const std::string& entry) {
    return PortEntryDescription(entry) == kPlcDeviceName;
}

int32_t SelectedPortEntry(const std::vector<std::string>& entries, int32_t savedPortIndex) {
    // Saved indexes count from zero, so 2 looks for "COM3", and a negative one means TCP/IP.
    // Widening to 64 bits keeps the addition from overflowing at the largest index.
    const std::string target =
        savedPortIndex < 0 ? std::string(kTcpIpEntry) : "COM" + std::to_string(int64_t(savedPortIndex) + 1);
    for (size_t i = 0; i < entries.size(); ++i)
        if (PortEntryName(entries[i]) == target) return int32_t(i);
    return entries.empty() ? -1 : 0;
}

// The counterpart of SelectedPortEntry: "COM3 : USB Serial" gives 2, as atoi stops at the blank. A
// port without a COM number leaves the saved index as it was.
int32_t SavedPortIndexOf(const std::string& entry, int32_t current) {
    if (entry.empty()) return 0;
    if (entry == kTcpIpEntry) return -1;
    const size_t com = entry.find("COM");
    if (com != std::string::npos) return std::atoi(entry.c_str() + com + 3) - 1;
    return current;
}

uint32_t BaudOfIndex(int32_t baudIndex) {
    // An invalid index means 19200.
    return kBauds[Clamp(baudIndex, 5, 1)];
}

int32_t BaudIndexOf(uint32_t baud) {
    for (int32_t i = 0; i < 5; ++i)
        if (kBauds[i] == baud) return i;
    return -1;
}

LinkFormat PrepareLinkSettings(const std::string& entry, const ConnectIndexes& indexes) {
    LinkFormat format;
    if (entry.find(':') != std::string::npos) format.port = PortEntryName(entry);
    // Windows opens ports from COM10 up only through this device prefix, so names longer than four
    // characters get it.
    if (format.port.size() > 4 && ComNumber(format.port) >= 0) format.port = "\\\\.\\" + format.port;
    format.baud = BaudOfIndex(indexes.baud);
    format.dataBits = indexes.dataBits == 0 ? 7 : 8;
    // Parity index 0 is even, 1 is odd and anything else is none, while the line value is 2, 1 and
    // 0.
    format.parity = indexes.parity == 0 ? 2 : indexes.parity == 1 ? 1 : 0;
    format.stopBits = indexes.stopBits == 0 ? 1 : 2;
    return format;
}

// The result has the index for 8 data bits whatever the format holds, and with parity the index
// for one stop bit. A baud rate missing from the table keeps the caller's index.
ConnectIndexes IndexesOfFormat(const CommFormat& format, int32_t fallbackBaudIndex) {
    ConnectIndexes indexes;
    const int32_t baud = BaudIndexOf(format.baud);
    indexes.baud = baud >= 0 ? baud : fallbackBaudIndex;
    indexes.dataBits = 1;
    indexes.parity = format.parity == 0 ? 2 : format.parity == 1 ? 1 : 0;
    indexes.stopBits = format.stopBits == 1 ? 0 : 1;
    if (indexes.parity != 2) indexes.stopBits = 0;
    return indexes;
}

// The low four bits hold data bits, parity and stop bits, and the high four the baud rate. For
// 9600,8,N,2 that is 1 + 8 + 0x70 = 0x79. The low part reaches 15 at most, so it never carries
// into the baud code.
uint16_t FormatCode(const ConnectIndexes& indexes) {
    uint16_t code = indexes.dataBits == 0 ? 0 : 1;
    if (indexes.parity == 1) code += 2;
    if (indexes.parity == 0) code += 6;
    if (indexes.stopBits == 1) code += 8;
    return uint16_t(code + kBaudCodes[Clamp(indexes.baud, 5, 1)]);
}

// Uses the same index meanings as PrepareLinkSettings, giving for instance "COM3,19200,8,E,1"
// after the label.
std::string ConnectionStateText(const std::string& portName, const ConnectIndexes& indexes) {
    std::string text = ResourceString(kMsgConnectionState) + portName;
    text += ',';
    text += std::to_string(BaudOfIndex(indexes.baud));
    text += indexes.dataBits == 0 ? ",7" : ",8";
    text += indexes.parity == 0 ? ",E" : indexes.parity == 1 ? ",O" : ",N";
    text += indexes.stopBits == 0 ? ",1" : ",2";
    return text;
}

std::string PlcVersionText(int32_t versionWord) {
    return ResourceString(kMsgPlcVersion) + std::to_string(versionWord / 10) + "." +
           std::to_string(versionWord % 10);
}

} // namespace qv
