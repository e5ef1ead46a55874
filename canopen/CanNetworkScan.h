#pragma once
// The network scan: asks the controller's CANopen gateway which devices
// answer on the bus. The master's settings are refreshed from the gateway;
// then for every node id from 1 to 32 the device type and identity objects
// are read. A listed node that answers is marked present, and matching when
// its identity has the same values (whatever the case or form of its texts);
// a device under an id the network lacks joins it as a new slave, its PDOs
// without the objects they cannot carry (a message a node names them).
//
// The progress window counts the node ids and is hidden on every exit. A
// cancel request stops the scan before its next node id and hands nothing
// back: the network stays as it was.
// Runs on the online worker on a copy of the node list, which it hands back
// changed as far as the scan got; the gateway frames go under LinkMutex().
#include "canopen/CanTransferHost.h"
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"
#include "link/OnlineState.h"

#include <atomic>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kCanScanText = 63043; // "正在扫描网络..."
// A network of this many nodes takes no new one.
inline constexpr size_t kCanScanNodeLimit = 127;

struct CanScanResult {
    // The master's settings were refreshed and the scan was not cancelled:
    // nodes holds the scanned list.
    bool changed = false;
    std::vector<CNetworkNode> nodes;
};

// cancel, when given, is read before each node id (set from another thread).
CanScanResult ScanCanNetwork(OnlineState& online, CanTransferHost& host, std::vector<CNetworkNode> nodes,
                             const std::vector<EdsCatalogueEntry>& catalogue, const std::string& programDir,
                             const std::atomic<bool>* cancel = nullptr);

} // namespace qv
