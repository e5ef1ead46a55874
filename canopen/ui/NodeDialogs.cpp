/*
 * Runs the master or node dialog over settings read from the node list, and on OK writes them back
 * to the one node concerned; otherwise it returns false with the list unchanged.
 */
#include "canopen/ui/NodeDialogs.h"

#include "canopen/NodeSettings.h"
#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CNodePdoDlg.h"

namespace qv {

bool RunMasterDialog(QWidget* parent, std::vector<CNetworkNode>& nodes) {
    // Element 0 is the master, so an empty list has none to edit.
    if (nodes.empty()) return false;
    CCanMasterDlg dialog(nodes, parent);
    dialog.settings = MasterSettingsOf(nodes[0]);
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyMasterSettings(nodes[0], dialog.settings);
    return true;
}

bool RunNodeDialog(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index) {
    if (index == 0 || index >= nodes.size()) return false;
    CNodePdoDlg dialog(nodes, int32_t(index), parent);
    dialog.configuration = NodeConfigurationOf(nodes, index);
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyNodeConfiguration(nodes[index], dialog.configuration);
    return true;
}

} // namespace qv
