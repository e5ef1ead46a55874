#include "canopen/MappableObjectBits.h"

#include "canopen/EdsFileParser.h"

#include <algorithm>

namespace qv {

std::vector<EdsMappableObject> MappableObjectsWithBits(const CNetworkNode& node) {
    std::vector<EdsMappableObject> objects = node.eds.mappableObjects;
    const auto withoutBits = [](const EdsMappableObject& o) { return o.bitLength == 0; };
    if (std::none_of(objects.begin(), objects.end(), withoutBits)) return objects;
    EdsDevice read;
    if (!EdsFileParser(read, node.edsPath).Ok()) return objects;
    for (EdsMappableObject& object : objects) {
        if (!withoutBits(object)) continue;
        const auto same = std::find_if(
            read.mappableObjects.begin(), read.mappableObjects.end(), [&object](const EdsMappableObject& o) {
                return o.index == object.index && o.subIndex == object.subIndex && o.size == object.size;
            });
        if (same != read.mappableObjects.end()) object.bitLength = same->bitLength;
    }
    return objects;
}

} // namespace qv
