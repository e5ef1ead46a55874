#include "canopen/ModifyDevice.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/EdsDeviceName.h"
#include "canopen/UncarriedPdoEntries.h"

namespace qv {

int32_t PreselectedCatalogueEntry(const std::vector<EdsCatalogueEntry>& catalogue,
                                  const std::string& productName) {
    if (catalogue.empty()) return -1;
    for (size_t i = catalogue.size(); i-- > 0;)
        if (catalogue[i].productName == productName) return int32_t(i);
    return 0;
}

DeviceReplacement ReplaceNodeDevice(CNetworkNode& node, const EdsCatalogueEntry& entry) {
    EdsDevice& eds = node.eds;
    eds.edsLines.clear();
    eds.edsObjects.clear();
    eds.mappableObjects.clear();
    eds.objectIndexes.clear();
    eds.objects.clear();
    eds.pdoObjects.clear();
    DeviceReplacement result;
    result.read = EdsFileParser(eds, entry.edsPath);
    node.SetEdsFile(entry.edsPath, entry.picturePath);
    if (result.read.Ok()) {
        eds.productName = EdsDeviceName(eds);
        result.leftOut = LeaveOutUncarriedEntries(node);
    }
    result.unsupportedPdos = FindUnsupportedPdos(eds);
    result.incompatibleMappings = FindIncompatibleMappings(eds);
    return result;
}

} // namespace qv
