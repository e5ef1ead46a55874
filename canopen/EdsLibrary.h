#pragma once
// The device library as the main frame keeps it for its whole life: the
// catalogue of installed devices, the product names of the devices that the
// library tree shows, and the items of that tree. Rebuilt from the data
// folder at start-up and after the EDS wizard changed the library.
#include "canopen/EdsCatalogue.h"
#include "document/EdsCatalogueEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Item data of the library tree: the fixed items, then one per device (1000
// + its catalogue index). The slave folder's number lies outside the
// devices' range, so that a double click on it adds no device.
namespace EdsTreeData {
enum : int32_t { Root = 0, MasterGroup = 1, MasterEntry = 2, SlaveFolder = 3, FirstDevice = 1000 };
}

struct EdsTreeItem {
    std::string text;
    int32_t data = 0;
    int32_t parentData = -1; // -1: a top item
    bool expanded = false;

    bool operator==(const EdsTreeItem&) const = default;
};

// The ProductName of the [DeviceInfo] section of the EDS file at path (the
// first one, trimmed; section and key in any letter case); false when the
// file cannot be read or names no product.
bool ReadEdsProductName(const std::string& path, std::string& productName);

class EdsLibrary {
public:
    explicit EdsLibrary(std::string programDir = {}) : m_programDir(std::move(programDir)) {}

    const std::string& ProgramDir() const { return m_programDir; }
    void SetProgramDir(std::string programDir) { m_programDir = std::move(programDir); }

    // Reads the catalogue file into the catalogue, and the devices whose
    // files cannot be read into UnreadableDevices.
    void LoadEdsCatalogue();
    // Reloads the catalogue, then rebuilds the tree items and the product
    // names: one device item (and name) for each entry whose EDS file
    // describes a device, in catalogue order, under the name EdsDeviceName
    // gives it (the product name, or one made from the vendor and product
    // code for a file that names no product).
    void FillEdsTree();

    const std::vector<EdsCatalogueEntry>& Catalogue() const { return m_catalogue; }
    const std::vector<std::string>& ProductNames() const { return m_productNames; }
    const std::vector<EdsTreeItem>& TreeItems() const { return m_treeItems; }
    // The installed devices the last reading left out because their EDS
    // file or picture cannot be read.
    const std::vector<UnreadableLibraryDevice>& UnreadableDevices() const { return m_unreadable; }
    // The devices the user can remove: the catalogue's entries and those of
    // the devices left out as unreadable, in the catalogue file's order.
    std::vector<EdsCatalogueEntry> RemovableDevices() const;
    // The entry whose 1000 + index is the tree item data; null when none is.
    const EdsCatalogueEntry* EntryOfTreeData(int32_t data) const;

private:
    std::string m_programDir;
    std::vector<EdsCatalogueEntry> m_catalogue;
    std::vector<std::string> m_productNames;
    std::vector<EdsTreeItem> m_treeItems;
    std::vector<UnreadableLibraryDevice> m_unreadable;
};

} // namespace qv
