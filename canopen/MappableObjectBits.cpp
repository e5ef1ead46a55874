#include "canopen/MappableObjectBits.h"

#include "canopen/EdsFileParser.h"
#include "document/MessageText.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"

#include <algorithm>
#include <cerrno>

namespace qv {

namespace {

// The node's EDS file that cannot be read, then why: what the mapping
// editor shows, and its refusal of an object of no known length.
constexpr int32_t kUnreadableNodeEdsWarning = 68761;
constexpr int32_t kUnknownBitsRefusal = 68762;

} // namespace

NodeMappableObjects MappableObjectsWithBits(const CNetworkNode& node) {
    NodeMappableObjects result{node.eds.mappableObjects, {}, {}};
    std::vector<EdsMappableObject>& objects = result.objects;
    const auto withoutBits = [](const EdsMappableObject& o) { return o.bitLength == 0; };
    if (std::none_of(objects.begin(), objects.end(), withoutBits)) return result;
    EdsDevice read;
    if (const EdsReadResult status = EdsFileParser(read, node.edsPath); !status.Ok()) {
        // A node whose device the library no longer holds has no file named:
        // the name the library gives its device's file stands for it.
        const std::string file =
            QuotedPath(node.edsPath.empty() ? node.eds.CanonicalFileName() : node.edsPath);
        const std::string reason = status.error.empty() ? FileErrorReason(ENOENT) : status.error;
        result.unreadableWarning = FormatMessageArgs(kUnreadableNodeEdsWarning, {file, reason});
        result.unknownBitsRefusal = FormatMessageArgs(kUnknownBitsRefusal, {file, reason});
        return result;
    }
    for (EdsMappableObject& object : objects) {
        if (!withoutBits(object)) continue;
        const auto same = std::find_if(
            read.mappableObjects.begin(), read.mappableObjects.end(), [&object](const EdsMappableObject& o) {
                return o.index == object.index && o.subIndex == object.subIndex && o.size == object.size;
            });
        if (same != read.mappableObjects.end()) object.bitLength = same->bitLength;
    }
    return result;
}

} // namespace qv
