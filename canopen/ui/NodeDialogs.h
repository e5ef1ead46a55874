#pragma once
// What the network view runs for Properties and double clicks: the master
// dialog over element 0 of the node list, the node configuration dialog
// over a slave. Each works on copies and writes the node only on OK.
#include "document/CNetworkNode.h"

#include <cstddef>
#include <vector>

class QWidget;

namespace qv {

// True when the user ended with OK and the master took the settings; the
// caller then marks the project modified.
bool RunMasterDialog(QWidget* parent, std::vector<CNetworkNode>& nodes);
// True when the user ended with OK: the slave at index took its
// configuration and left the placement on PLC words.
bool RunNodeDialog(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index);

} // namespace qv
