#pragma once
// A slave node made from an EDS file of the device library. It never fails:
// when the file cannot be read, the identity comes from the file name (the
// canonical name is vendor id, device type, product code and revision, eight
// characters each) and the product name says the device is unknown. A file
// that names no product gives the node the name the library shows it by.
#include "canopen/EdsFileParser.h"
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"

#include <optional>
#include <string>

namespace qv {

// The node (built from EDS, with the picture) with its description read from
// edsPath. result, when given, receives how the read went.
CNetworkNode MakeEdsNode(const std::string& edsPath, const std::string& picturePath,
                         EdsReadResult* result = nullptr);

// The node of a device of the library, read from its installed EDS file.
// A library device is never added from its file name alone: when the file
// cannot be read (removed, or replaced by a folder since the library was
// read) there is no node, and refusal says which file and why.
std::optional<CNetworkNode> MakeLibraryNode(const EdsCatalogueEntry& entry, std::string& refusal);

} // namespace qv
