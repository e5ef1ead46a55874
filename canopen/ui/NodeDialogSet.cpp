/*
 * Opens the node dialogs for the network view and carries their results back. A method fills its
 * dialog from the caller's data and, when the user does not end with OK, returns false before it
 * writes any of it; ModifyDevice leaves this to ModifyNodeDevice. InstallNodeDialogs hands one
 * shared object to SetNetworkDialogs.
 */
#include "canopen/ui/NodeDialogSet.h"

#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/ModifyDeviceCommand.h"
#include "canopen/ui/CPdoMapDlg.h"
#include "canopen/ui/CSdoParamDlg.h"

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
    // Index 0 is the master and an index past the end has no node; both count as nothing changed.
    if (index == 0 || index >= nodes.size()) return false;
    return ModifyNodeDevice(nodes[index], catalogue, parent);
}

bool NodeDialogSet::MapPdos(QWidget* parent, std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes) {
    CPdoMapDlg dialog(nodes, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Nodes and notes are filled from the same placement, both after OK or neither.
    dialog.Placement().Apply(nodes);
    dialog.Placement().WriteNotes(notes);
    return true;
}

bool NodeDialogSet::EditParameters(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index) {
    if (index == 0 || index >= nodes.size()) return false;
    CNetworkNode& node = nodes[index];
    CSdoParamDlg dialog(node, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only the object list is replaced; the rest of the node's eds stays.
    node.eds.objects = dialog.Objects();
    return true;
}

void InstallNodeDialogs() {
    // Static, because SetNetworkDialogs gets its address and the object must outlive this call.
    static NodeDialogSet dialogs;
    SetNetworkDialogs(&dialogs);
}

} // namespace qv
