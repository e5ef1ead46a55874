/*
 * Settles the stored placement and shows the returned text as one warning box; an empty text
 * counts as no change and stays silent.
 */
#include "canopen/PlacementSettling.h"

#include "canopen/PdoPlacement.h"
#include "platform/UiServices.h"

#include <string>

namespace qv {

bool SettleNetworkPlacement(std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes) {
    const std::string moved = SettleStoredPlacement(nodes, notes);
    if (moved.empty()) return false;
    Ui().MessageBox(moved, {}, MsgBox::Ok | MsgBox::IconWarning);
    return true;
}

} // namespace qv
