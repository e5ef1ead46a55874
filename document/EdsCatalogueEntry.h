#pragma once
// One installed device of the device library: its EDS file and picture in
// the data folder's eds/ and eds/bmp/, and the names the catalogue file
// gives it. The project reader and the network's paste find a node's entry
// again by the node's identity.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct EdsDevice;

struct EdsCatalogueEntry {
    std::string edsPath;
    int32_t index = 0; // running number among the catalogue's entries, from 0
    std::string picturePath;
    std::string vendorName;
    std::string productName;

    bool operator==(const EdsCatalogueEntry&) const = default;
};

// The first entry whose EDS path, upper-cased, is the program folder's
// "EDS/" + the device's canonical file name, upper-cased; null when none is.
const EdsCatalogueEntry* FindCatalogueEntry(const std::vector<EdsCatalogueEntry>& catalogue,
                                            const std::string& programDirectory, const EdsDevice& device);

} // namespace qv
