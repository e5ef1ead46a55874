#include "canopen/ModifyDevice.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/EdsDeviceName.h"
#include "canopen/EdsLibraryMessages.h"
#include "canopen/LibraryEdsFile.h"
#include "canopen/UncarriedPdoEntries.h"
#include "document/MessageText.h"
#include "platform/ShownPath.h"

#include <optional>

namespace qv {

namespace {

// The new device's file that cannot be read: the file, the device, the
// reason and the node.
constexpr int32_t kUnreadableNewDeviceText = 68755;
// The new device's file that the library no longer takes: the file, the
// device, the reason and the node.
constexpr int32_t kRefusedNewDeviceText = 68760;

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
    // The installer's check, on the file alone: a file it would refuse
    // (emptied since the library was read, say) describes no device to
    // give the node.
    EdsDevice described;
    std::optional<EdsLibraryFailure> refused = ReadLibraryEdsFile(described, entry.edsPath);
    if (!refused) {
        result.read = EdsFileParser(eds, entry.edsPath);
        if (!result.read.Ok())
            refused = EdsLibraryFailure{EdsLibraryFailure::Kind::ReadEds, entry.edsPath, result.read.error};
    }
    if (refused) {
        const bool unreadable = refused->kind == EdsLibraryFailure::Kind::ReadEds;
        result.read = {unreadable ? EdsReadStatus::CannotOpen : EdsReadStatus::Read, refused->reason};
        result.refusal = FormatMessageArgs(
            unreadable ? kUnreadableNewDeviceText : kRefusedNewDeviceText,
            {QuotedPath(entry.edsPath), entry.productName, EdsRefusalReason(*refused), node.nodeId});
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
