#pragma once
// The steps that the network's download, upload and scan share: one gateway
// exchange, the checks of the controller before the first gateway frame,
// the master query, and the node made from an identity read back from the
// gateway.
#include "canopen/CanTransferHost.h"
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"
#include "link/CanGatewayFrames.h"
#include "link/OnlineState.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgCanNoCanopen = 62975;     // the controller model has no CANopen
inline constexpr int32_t kMsgCanScanNoCanopen = 62973; // the same, as the scan says it
inline constexpr int32_t kMsgCanNotReady = 62974;      // the gateway or a reply is not as expected
inline constexpr int32_t kMsgCanNotAcknowledged = 62976;
inline constexpr int32_t kMsgCanSdoRefused = 63009;
inline constexpr int32_t kMsgCanMasterRefused = 63010;
inline constexpr int32_t kMsgCanRequestRefused = 63011;
inline constexpr int32_t kMsgCanPlcStopped = 63016;
inline constexpr int32_t kMsgCanNodeIdRange = 63006; // a slave's node id is not 1-32
inline constexpr int32_t kCanMasterNameText = 63031;
// The gateway serves node ids 1 to 32.
inline constexpr int32_t kCanLastGatewayNode = 32;
// A busy gateway is asked at most this often, this far apart.
inline constexpr int32_t kCanQueryAttempts = 11;
inline constexpr uint32_t kCanRetryPauseMs = 200;

// One gateway request and its reply of replyLength bytes: 0, or the message
// of the link result (61488, 61459, 61489). The caller holds LinkMutex().
int32_t CanExchange(CPlcLink& link, const CanFrame& request, std::vector<uint8_t>& reply,
                    uint32_t replyLength);

// The checks before the first gateway frame: the model read and a model of
// the CANopen family (else noCanopenMessage); false after the failure's
// message.
bool CheckCanModel(OnlineState& online, CanTransferHost& host, int32_t noCanopenMessage);
// The status request: the reply's state byte ('R' running, 'S' stopped), or 0
// after the failure's message.
uint8_t ReadCanRunState(OnlineState& online, CanTransferHost& host);

// The master query of upload and scan: 0 with the gateway's master
// settings copied into master, or the message of the failure (a link
// result, 63011 refused, 62974 a reply that is not the master's state 1).
int32_t QueryCanMaster(CPlcLink& link, uint8_t station, CNetworkNode& master);

// The 32-bit values of a reply, least significant byte first.
uint16_t CanReply16(const std::vector<uint8_t>& reply, size_t at);
uint32_t CanReply32(const std::vector<uint8_t>& reply, size_t at);
// "%.8X" of a value: the form of a node's identity texts.
std::string CanIdentityText(uint32_t value);

// The identity read from the gateway, in the order of the EDS file name:
// vendor id, device type, product code, revision number.
using CanIdentity = std::array<uint32_t, 4>;

// A slave made from the device library for an identity: the EDS file of the
// first catalogue entry whose path, upper-cased, names it (opened with the
// entry's own path, whatever its case) with the entry's picture; without
// one, the library's path of that name and no picture, so the identity
// comes from the file name.
CNetworkNode MakeGatewayNode(const CanIdentity& identity, const std::vector<EdsCatalogueEntry>& catalogue,
                             const std::string& programDir);

// Whether the node's identity texts hold these values, whatever the letter
// case or the "0x" of their texts.
bool IdentityMatches(const EdsDevice& device, const CanIdentity& identity);

} // namespace qv
