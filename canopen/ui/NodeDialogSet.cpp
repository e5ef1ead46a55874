#include "canopen/ui/NodeDialogSet.h"

#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/ModifyDeviceCommand.h"

namespace qv {

bool NodeDialogSet::EditMaster(QWidget* parent, const std::vector<CNetworkNode>& nodes,
                               MasterSettings& settings) {
    CCanMasterDlg dialog(nodes, parent);
    dialog.settings = settings;
    if (dialog.exec() != QDialog::Accepted) return false;
    settings = dialog.settings;
    return true;
}

bool NodeDialogSet::EditNode(QWidget* parent, const std::vector<CNetworkNode>& nodes, size_t index,
                             NodeConfiguration& configuration) {
    // The master is configured by its own dialog.
    if (index == 0 || index >= nodes.size()) return false;
    CNodePdoDlg dialog(nodes, int32_t(index), parent);
    dialog.configuration = configuration;
    if (dialog.exec() != QDialog::Accepted) return false;
    configuration = dialog.configuration;
    return true;
}

bool NodeDialogSet::ModifyDevice(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index,
                                 const std::vector<EdsCatalogueEntry>& catalogue) {
    if (index == 0 || index >= nodes.size()) return false;
    return ModifyNodeDevice(nodes[index], catalogue, parent);
}

void InstallNodeDialogs() {
    static NodeDialogSet dialogs;
    SetNetworkDialogs(&dialogs);
}

} // namespace qv
