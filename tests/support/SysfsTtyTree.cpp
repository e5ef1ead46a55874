/*
 * Builds a small folder tree with symbolic links inside a temporary directory, all in the
 * constructor. Folders are made before the links and files placed in them, since neither creates
 * its parent.
 */
#include "support/SysfsTtyTree.h"

#include <filesystem>
#include <fstream>

namespace qv::test {

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
}

} // namespace

SysfsTtyTree::SysfsTtyTree() {
    const fs::path root = m_dir.Path();
    const fs::path tty = Tty();
    const fs::path platform = root / "devices/platform/serial8250";
    fs::create_directories(root / "bus/platform/drivers/serial8250");
    fs::create_directories(platform);
    fs::create_symlink(root / "bus/platform/drivers/serial8250", platform / "driver");
    // The three ports link to one device folder, so only their type files tell them apart.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS9"}) {
        fs::create_directories(tty / name);
        fs::create_symlink(platform, tty / name / "device");
    }
    WriteText(tty / "ttyS0/type", "4");
    WriteText(tty / "ttyS1/type", "0");
    WriteText(tty / "ttyS9/type", "4");

    const fs::path usb = root / "devices/pci0000:00/usb1/1-1";
    fs::create_directories(usb / "1-1:1.0/ttyUSB0");
    WriteText(usb / "idVendor", "1a86");
    WriteText(usb / "idProduct", "7523");
    WriteText(usb / "product", "USB Serial");
    fs::create_directories(tty / "ttyUSB0");
    // Links to the port's own folder; the ID files are two levels further up.
    fs::create_symlink(usb / "1-1:1.0/ttyUSB0", tty / "ttyUSB0/device");

    // Gets no device link, unlike the ports above.
    fs::create_directories(tty / "tty0");
}

} // namespace qv::test
