/*
 * Makes slave nodes by running the EDS parser on the description inside a new node. MakeEdsNode
 * absorbs a failed read by filling in substitute values, and hands the read result back to whoever
 * asks. MakeLibraryNode uses that result to discard such a substitute node and give a refusal text
 * instead.
 */
#include "canopen/EdsNode.h"

#include "canopen/EdsDeviceName.h"
#include "canopen/EdsLibraryMessages.h"
#include "canopen/EdsLibraryPaths.h"
#include "core/services/ResourceStrings.h"
#include "platform/FileErrorText.h"

#include <cerrno>

namespace qv {

namespace {

constexpr int32_t kUnreadableDeviceText = 63033;
constexpr size_t kIdentityDigits = 8;

std::string IdentityPart(const std::string& name, size_t part) {
    // Part 2 starts at character 16. The test keeps substr from throwing on a short name:
    // "abc.eds" gives itself as part 0 and empty texts for the rest.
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
    } else {
        node.eds.productName = EdsDeviceName(node.eds);
    }
    if (result) *result = read;
    return node;
}

std::optional<CNetworkNode> MakeLibraryNode(const EdsCatalogueEntry& entry, std::string& refusal) {
    EdsReadResult read;
    CNetworkNode node = MakeEdsNode(entry.edsPath, entry.picturePath, &read);
    if (read.Ok()) return node;
    // A failed read may carry no error text; the message then gives the reason as a missing file.
    const std::string reason = read.error.empty() ? FileErrorReason(ENOENT) : read.error;
    refusal = EdsUnreadableDeviceMessage(entry.edsPath, entry.productName, reason);
    return std::nullopt;
}

} // namespace qv
