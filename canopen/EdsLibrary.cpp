/*
 * Builds the library tree from the installed devices and finds the catalogue entry behind a tree
 * item. Filling the tree reloads the catalogue, then names each entry from its EDS file: first by
 * a line scan for the product name, else by a full parse. The lookup and the removal list work on
 * what the last load left, so a load has to come first.
 */
#include "canopen/EdsLibrary.h"

#include "canopen/EdsCatalogue.h"
#include "canopen/EdsDeviceName.h"
#include "canopen/EdsFileParser.h"
#include "canopen/EdsValues.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/File.h"

#include <string_view>

namespace qv {

namespace {

namespace TreeText {
enum : int32_t { Root = 62990, MasterGroup = 62972, MasterEntry = 63032, SlaveFolder = 62991 };
}

// The name of the device whose EDS file names no product, made from what
// the file does say; false for a file that describes no device.
bool MadeDeviceName(const std::string& path, std::string& name) {
    EdsDevice device;
    if (!EdsFileParser(device, path).Ok() || !DescribesDevice(device)) return false;
    name = EdsDeviceName(device);
    return true;
}

} // namespace

bool ReadEdsProductName(const std::string& path, std::string& productName) {
    std::string read;
    if (!ReadWholeFile(path, read)) return false;
    const std::string bytes = DecodeEdsFileText(read);
    bool inDeviceInfo = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line feed runs to the end of the text; start then becomes size + 1
        // and the loop ends.
        if (end == std::string::npos) end = bytes.size();
        const std::string line = Trim(EdsLineText(std::string_view(bytes).substr(start, end - start)));
        start = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            // Any other section header clears the flag, so a ProductName outside [DeviceInfo] is
            // passed over.
            inDeviceInfo = ToUpper(line) == "[DEVICEINFO]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inDeviceInfo || equals == std::string::npos) continue;
        if (ToUpper(Trim(std::string_view(line).substr(0, equals))) == "PRODUCTNAME") {
            // Only the first equals sign splits the line: "ProductName=A=B" gives "A=B". An empty
            // value counts as found too, so the caller judges the text.
            productName = Trim(std::string_view(line).substr(equals + 1));
            return true;
        }
    }
    return false;
}

void EdsLibrary::LoadEdsCatalogue() {
    m_unreadable.clear();
    // Without the qualifier the name would find this member, which hides the free function.
    m_catalogue = qv::LoadEdsCatalogue(m_programDir, &m_unreadable);
}

void EdsLibrary::FillEdsTree() {
    m_treeItems = {
        {ResourceString(TreeText::Root), EdsTreeData::Root, -1, true},
        {ResourceString(TreeText::MasterGroup), EdsTreeData::MasterGroup, EdsTreeData::Root, true},
        {ResourceString(TreeText::MasterEntry), EdsTreeData::MasterEntry, EdsTreeData::MasterGroup, false},
        {ResourceString(TreeText::SlaveFolder), EdsTreeData::SlaveFolder, EdsTreeData::Root, true},
    };
    LoadEdsCatalogue();
    m_productNames.clear();
    for (const EdsCatalogueEntry& entry : m_catalogue) {
        if (entry.edsPath.empty()) continue;
        // Most files name their product, which is read without reading the
        // whole file.
        std::string name;
        const bool named = ReadEdsProductName(entry.edsPath, name) && IsGivenProductName(name);
        if (!named && !MadeDeviceName(entry.edsPath, name)) continue;
        // Index 3 becomes item data 1003. Skipped entries leave gaps, so the data gives no
        // position in m_productNames.
        m_treeItems.push_back(
            {name, EdsTreeData::FirstDevice + entry.index, EdsTreeData::SlaveFolder, false});
        m_productNames.push_back(std::move(name));
    }
}

std::vector<EdsCatalogueEntry> EdsLibrary::RemovableDevices() const {
    std::vector<EdsCatalogueEntry> devices;
    auto unreadable = m_unreadable.begin();
    // Runs one step past the last entry to pick up unreadable lines at the end. With two entries
    // and unreadable indexes 0 and 2, the order is unreadable, entry 0, entry 1, unreadable.
    for (size_t i = 0; i <= m_catalogue.size(); ++i) {
        // The unreadable lines that came before entry i (both in file order).
        for (; unreadable != m_unreadable.end() && size_t(unreadable->entry.index) <= i; ++unreadable)
            devices.push_back(unreadable->entry);
        if (i < m_catalogue.size()) devices.push_back(m_catalogue[i]);
    }
    return devices;
}

const EdsCatalogueEntry* EdsLibrary::EntryOfTreeData(int32_t data) const {
    // The pointer leads into m_catalogue, so the next load invalidates it.
    for (const EdsCatalogueEntry& entry : m_catalogue)
        if (EdsTreeData::FirstDevice + entry.index == data) return &entry;
    return nullptr;
}

} // namespace qv
