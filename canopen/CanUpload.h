#pragma once
// Upload of the CANopen configuration that a download left in the
// controller's gateway: the master settings, then for every node id from 1
// to 32 that the gateway holds configured, the node's identity and settings,
// its PDOs with their mapping and its automatic SDOs. The node's EDS file
// and picture come from the device library by its identity.
//
// The new network is built apart and handed over only when the upload
// completes: a failure part way leaves the project's network as it was.
// Every count read from a reply is bounded by the slots its frame has (8
// mapped objects of at most 64 bits, 5 SDO entries of at most 8 data bytes,
// 20 SDOs a node); a reply beyond them, or not of the gateway's upload
// group, is refused with 62974.
//
// Runs on the online worker; the gateway frames go under LinkMutex().
#include "canopen/CanTransferHost.h"
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"
#include "link/OnlineState.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

// The register that reads 3 while the gateway is ready for an upload.
inline constexpr uint16_t kCanGatewayStateRegister = 0x628C;
inline constexpr int32_t kCanGatewayReady = 3;

// The uploaded node list (the master first), or none after the failure's
// message.
std::optional<std::vector<CNetworkNode>> UploadCanNetwork(OnlineState& online, CanTransferHost& host,
                                                          const std::vector<EdsCatalogueEntry>& catalogue,
                                                          const std::string& programDir);

} // namespace qv
