#include "canopen/EdsNode.h"

#include "canopen/EdsLibraryPaths.h"
#include "core/services/ResourceStrings.h"

namespace qv {

namespace {

constexpr int32_t kUnreadableDeviceText = 63033;
constexpr size_t kIdentityDigits = 8;

std::string IdentityPart(const std::string& name, size_t part) {
    const size_t start = part * kIdentityDigits;
    return start < name.size() ? name.substr(start, kIdentityDigits) : std::string();
}

} // namespace

CNetworkNode MakeEdsNode(const std::string& edsPath, const std::string& picturePath, EdsReadResult* result) {
    CNetworkNode node(1, edsPath, picturePath);
    const EdsReadResult read = EdsFileParser(node.eds, edsPath);
    if (!read.Ok()) {
        const std::string name = PathFileName(edsPath);
        node.eds.vendorId = IdentityPart(name, 0);
        node.eds.deviceType = IdentityPart(name, 1);
        node.eds.productCode = IdentityPart(name, 2);
        node.eds.revisionNumber = IdentityPart(name, 3);
        node.eds.productName = ResourceString(kUnreadableDeviceText);
    }
    if (result) *result = read;
    return node;
}

} // namespace qv
