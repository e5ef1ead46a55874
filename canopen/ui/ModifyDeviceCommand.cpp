/*
 * Replaces the device of selected nodes one at a time: RunModifyDevice walks the list, and
 * ModifyNodeDevice asks, replaces and reports for each node.
 */
#include "canopen/ui/ModifyDeviceCommand.h"

#include "canopen/ModifyDevice.h"
#include "canopen/ui/CModifyDeviceDlg.h"
#include "canopen/ui/CPdoUnsupportedDlg.h"
#include "platform/UiServices.h"

namespace qv {

bool ModifyNodeDevice(CNetworkNode& node, const std::vector<EdsCatalogueEntry>& catalogue, QWidget* parent) {
    if (!node.builtFromEds) return false;
    CModifyDeviceDlg choice(catalogue, node.eds.productName, parent);
    if (choice.exec() != QDialog::Accepted) return false;
    // The dialogs work on a copy; the node takes it whole.
    CNetworkNode replaced = node;
    const DeviceReplacement result = ReplaceNodeDevice(replaced, catalogue[size_t(choice.ChosenIndex())]);
    if (!result.refusal.empty()) {
        Ui().MessageBox(result.refusal, {}, MsgBox::IconWarning);
        return false;
    }
    // Reached only without a refusal. The messages below come after the change and do not undo it,
    // so the result is true even when something was left out.
    node = std::move(replaced);
    if (!result.leftOut.empty()) Ui().MessageBox(result.leftOut, {}, MsgBox::IconWarning);
    if (result.AnyListed()) {
        // The list gets node.eds after the move, so it works with the replaced node's description.
        CPdoUnsupportedDlg list(node.eds, result.incompatibleMappings, result.unsupportedPdos, parent);
        list.exec();
    }
    return true;
}

int32_t RunModifyDevice(std::vector<CNetworkNode>& nodes, const std::vector<EdsCatalogueEntry>& catalogue,
                        const std::function<void()>& markModified, QWidget* parent) {
    int32_t changed = 0;
    for (CNetworkNode& node : nodes) {
        if (!node.selected || !ModifyNodeDevice(node, catalogue, parent)) continue;
        ++changed;
        // Called after each replaced node, before the next node's dialog opens; an empty function
        // is skipped.
        if (markModified) markModified();
    }
    return changed;
}

} // namespace qv
