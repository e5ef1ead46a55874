#pragma once
// The network view's Modify Device (command 33029): for every selected
// slave of the node list, in list order, dialog 289 asks for the new device;
// on OK the node takes the new device's description and files (its
// configuration stays), the project is marked modified, and dialog 290 lists
// the configured PDOs the new device does not offer or cannot map. Cancel,
// or a new device whose EDS file cannot be read (which the user is told),
// leaves that node as it was and goes on with the next.
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace qv {

// Dialog 289 for one slave, then 290 when something does not fit; true when
// the node took the new device. The master and nodes not built from an EDS
// file are left alone.
bool ModifyNodeDevice(CNetworkNode& node, const std::vector<EdsCatalogueEntry>& catalogue,
                      QWidget* parent = nullptr);

// The number of nodes whose device was replaced.
int32_t RunModifyDevice(std::vector<CNetworkNode>& nodes, const std::vector<EdsCatalogueEntry>& catalogue,
                        const std::function<void()>& markModified, QWidget* parent = nullptr);

} // namespace qv
