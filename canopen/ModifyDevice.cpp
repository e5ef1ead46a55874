#include "canopen/ModifyDevice.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/EdsDeviceName.h"
#include "canopen/UncarriedPdoEntries.h"
#include "document/MessageText.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"

#include <cerrno>

namespace qv {

namespace {

// The new device's file that cannot be read: the file, the device, the
// reason and the node.
constexpr int32_t kUnreadableNewDeviceText = 68755;

} // namespace

int32_t PreselectedCatalogueEntry(const std::vector<EdsCatalogueEntry>& catalogue,
                                  const std::string& productName) {
    if (catalogue.empty()) return -1;
    for (size_t i = catalogue.size(); i-- > 0;)
        if (catalogue[i].productName == productName) return int32_t(i);
    return 0;
}

DeviceReplacement ReplaceNodeDevice(CNetworkNode& node, const EdsCatalogueEntry& entry) {
    // Read into a copy, so that a file that cannot be read leaves the node
    // as it was.
    EdsDevice eds = node.eds;
    eds.edsLines.clear();
    eds.edsObjects.clear();
    eds.mappableObjects.clear();
    eds.objectIndexes.clear();
    eds.objects.clear();
    eds.pdoObjects.clear();
    DeviceReplacement result;
    result.read = EdsFileParser(eds, entry.edsPath);
    if (!result.read.Ok()) {
        const std::string reason = result.read.error.empty() ? FileErrorReason(ENOENT) : result.read.error;
        result.refusal = FormatMessageArgs(
            kUnreadableNewDeviceText, {QuotedPath(entry.edsPath), entry.productName, reason, node.nodeId});
        return result;
    }
    node.eds = std::move(eds);
    node.SetEdsFile(entry.edsPath, entry.picturePath);
    node.eds.productName = EdsDeviceName(node.eds);
    result.leftOut = LeaveOutUncarriedEntries(node);
    const EdsDevice& replaced = node.eds;
    result.unsupportedPdos = FindUnsupportedPdos(replaced);
    result.incompatibleMappings = FindIncompatibleMappings(replaced);
    return result;
}

} // namespace qv
