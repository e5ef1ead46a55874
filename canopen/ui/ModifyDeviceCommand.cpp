#include "canopen/ui/ModifyDeviceCommand.h"

#include "canopen/ModifyDevice.h"
#include "canopen/ui/CModifyDeviceDlg.h"
#include "canopen/ui/CPdoUnsupportedDlg.h"

namespace qv {

int32_t RunModifyDevice(std::vector<CNetworkNode>& nodes, const std::vector<EdsCatalogueEntry>& catalogue,
                        const std::function<void()>& markModified, QWidget* parent) {
    int32_t changed = 0;
    for (CNetworkNode& node : nodes) {
        if (!node.selected || !node.builtFromEds) continue;
        CModifyDeviceDlg choice(catalogue, node.eds.productName, parent);
        if (choice.exec() != QDialog::Accepted) continue;
        // The dialogs work on a copy; the node takes it whole.
        CNetworkNode replaced = node;
        const DeviceReplacement result = ReplaceNodeDevice(replaced, catalogue[size_t(choice.ChosenIndex())]);
        node = std::move(replaced);
        ++changed;
        if (markModified) markModified();
        if (result.AnyListed()) {
            CPdoUnsupportedDlg list(node.eds, result.incompatibleMappings, result.unsupportedPdos, parent);
            list.exec();
        }
    }
    return changed;
}

} // namespace qv
