#pragma once
// A slave node made from an EDS file of the device library. It never fails:
// when the file cannot be read, the identity comes from the file name (the
// canonical name is vendor id, device type, product code and revision, eight
// characters each) and the product name says the device is unknown.
#include "canopen/EdsFileParser.h"
#include "document/CNetworkNode.h"

#include <string>

namespace qv {

// The node (built from EDS, with the picture) with its description read from
// edsPath. result, when given, receives how the read went.
CNetworkNode MakeEdsNode(const std::string& edsPath, const std::string& picturePath,
                         EdsReadResult* result = nullptr);

} // namespace qv
