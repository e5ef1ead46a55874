#pragma once
// Replacing a node's device by another device of the library while its
// configuration (node id, PDOs and their mappings, automatic SDOs, error
// control) stays: the description's lists are read anew from the new EDS
// file, the node points at the new entry's files, and the checks list the
// configured PDOs the new device does not offer or cannot map.
#include "canopen/EdsFileParser.h"
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct DeviceReplacement {
    EdsReadResult read;
    // When the new device's EDS file could not be read: the message naming
    // the file, the device and the reason; the node was left as it was.
    std::string refusal;
    // The message naming the objects the new device cannot carry in the
    // PDOs that mapped them, which were left out; empty when none was.
    std::string leftOut;
    std::vector<int32_t> unsupportedPdos;      // positions in the node PDO list
    std::vector<int32_t> incompatibleMappings; // positions in the node PDO list

    bool AnyListed() const { return !unsupportedPdos.empty() || !incompatibleMappings.empty(); }
};

// The catalogue index the device choice starts on: the last entry whose
// product name equals productName (letter case counts), else the first; -1
// for an empty catalogue.
int32_t PreselectedCatalogueEntry(const std::vector<EdsCatalogueEntry>& catalogue,
                                  const std::string& productName);

// Gives the node the device of the entry: its name, the description's
// lists, and the configured mappings without the objects the new device
// gives an access their PDO cannot carry. An EDS file that cannot be read
// (gone, or a folder since the library was read) changes nothing: the
// result holds the refusal.
DeviceReplacement ReplaceNodeDevice(CNetworkNode& node, const EdsCatalogueEntry& entry);

} // namespace qv
