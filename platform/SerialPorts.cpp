#include "platform/SerialPorts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

// The first line of a sysfs attribute file, without its line break.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

uint16_t HexAttribute(const fs::path& file) {
    const std::string text = ReadAttribute(file);
    try {
        return text.empty() ? 0 : uint16_t(std::stoul(text, nullptr, 16));
    } catch (...) {
        return 0;
    }
}

// A standard port (ttySn) whose hardware is absent reports the port type 0.
bool IsAbsentStandardPort(const fs::path& entry) {
    const fs::path type = entry / "type";
    std::error_code ec;
    return fs::exists(type, ec) && ReadAttribute(type) == "0";
}

// The USB device above the port's device: the nearest folder, at most three
// levels up, that names a vendor.
fs::path UsbDeviceOf(const fs::path& device) {
    fs::path p = device;
    for (int level = 0; level < 4 && !p.empty(); ++level) {
        std::error_code ec;
        if (fs::exists(p / "idVendor", ec)) return p;
        p = p.parent_path();
    }
    return {};
}

// What the hardware calls itself: a USB adapter's product text, else the
// interface text of the device; empty when it says nothing (a standard port,
// whose driver name, "serial8250" or "port", is no description).
std::string DescriptionOf(const fs::path& device, const fs::path& usb) {
    if (!usb.empty()) {
        const std::string product = ReadAttribute(usb / "product");
        if (!product.empty()) return product;
    }
    return ReadAttribute(device / "interface");
}

} // namespace

std::vector<SerialPortInfo> PresentSerialPorts(const std::string& root) {
    std::vector<SerialPortInfo> ports;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        std::error_code linkError;
        // Only terminals of a device are ports; the link may be relative.
        if (!fs::exists(entry / "device", linkError)) continue;
        if (IsAbsentStandardPort(entry)) continue;
        const fs::path device = fs::canonical(entry / "device", linkError);
        if (linkError) continue;
        SerialPortInfo port;
        port.name = entry.filename().string();
        port.device = "/dev/" + port.name;
        const fs::path usb = UsbDeviceOf(device);
        if (!usb.empty()) {
            port.vendorId = HexAttribute(usb / "idVendor");
            port.productId = HexAttribute(usb / "idProduct");
        }
        const std::string description = DescriptionOf(device, usb);
        port.friendlyName = (description.empty() ? "(" : description + " (") + port.device;
        if (port.name.rfind("ttyS", 0) == 0 && port.name.size() > 4 &&
            std::all_of(port.name.begin() + 4, port.name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            port.friendlyName += ", COM" + std::to_string(std::stoi(port.name.substr(4)) + 1);
        port.friendlyName += ")";
        ports.push_back(std::move(port));
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.name < b.name; });
    return ports;
}

} // namespace qv
