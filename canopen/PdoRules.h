#pragma once
// The rules of a node's configured PDOs: their names, the COB-IDs of the
// predefined connection set, and how a configured PDO is made from a PDO
// that the node's EDS file offers.
#include "document/EdsRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Communication object indexes of the first receive and transmit PDOs; the
// mapping object of a PDO lies 0x200 above its communication object.
inline constexpr int32_t kFirstRxPdoIndex = 0x1400;
inline constexpr int32_t kFirstTxPdoIndex = 0x1800;
inline constexpr int32_t kPdoMappingOffset = 0x200;
// A node has at most 8 receive and 8 transmit PDOs.
inline constexpr int32_t kPdoSlotsPerDirection = 8;
// The largest COB-ID and node id of the bus.
inline constexpr int32_t kMaxCobId = 0x7FF;
inline constexpr int32_t kMaxNodeId = 127;
// The COB-IDs a user may give a PDO or the SYNC object: 0 names no
// identifier (and is NMT's), and 7FF is none either, as the COB-ID of an
// offered PDO says.
inline constexpr int32_t kFirstValidCobId = 1;
inline constexpr int32_t kLastValidCobId = 0x7FE;
inline constexpr bool IsValidCobId(int64_t cobId) {
    return cobId >= kFirstValidCobId && cobId <= kLastValidCobId;
}
// A PDO carries at most 8 bytes.
inline constexpr int32_t kMaxPdoBytes = 8;

inline constexpr const char* kRxDirection = "Rx";
inline constexpr const char* kTxDirection = "Tx";

// "RxPDO 1" to "RxPDO 8" for 0x1400 to 0x1407, "TxPDO 1" to "TxPDO 8" for
// 0x1800 to 0x1807, else empty.
std::string PdoName(int32_t index);

// The name a message gives a configured PDO: its own, or for a PDO without
// one its object index ("%Xh").
std::string ShownPdoName(const NodePdo& pdo);

// The COB-ID of the predefined connection set for the first four receive
// and transmit PDOs and the node id; any other PDO keeps cobId.
int32_t PredefinedCobId(int32_t index, int32_t nodeId, int32_t cobId);

// Gives every PDO of the list its predefined COB-ID for the node id.
void RenumberCobIds(std::vector<NodePdo>& pdos, int32_t nodeId);

// The list positions of the PDOs that hold the predefined COB-ID of the
// node id (the first four PDOs of each direction have one).
std::vector<size_t> PdosOnPredefinedCobIds(const std::vector<NodePdo>& pdos, int32_t nodeId);

// The configured PDO the user adds from an offered one. The identifier is
// the EDS base without its flag bits 31 (PDO not valid) and 30 (no remote
// request); an identifier of 0, or of 0x7FF and above (a 29-bit one, with
// bit 29 set, included), gives COB-ID 0; any other gives (identifier + node
// id) AND 0x7FF.
NodePdo PdoFromOffered(const EdsPdoObject& offered, int32_t nodeId);

// The configured PDOs of a new node: one, made as PdoFromOffered makes it,
// for every offered PDO whose base has bit 31 clear, in the offered order.
// A base of 0x7FF gives 0 here too: adding the node id to it would wrap to
// a low COB-ID that belongs to another service.
std::vector<NodePdo> PdosOfNewNode(const std::vector<EdsPdoObject>& offered, int32_t nodeId);

// Inserts the PDO in ascending object index; a PDO of the same index
// already there blocks it. The list position, or -1 when nothing was added.
int32_t InsertPdoInOrder(std::vector<NodePdo>& pdos, NodePdo pdo);

// The list positions of the configured PDOs whose object index no offered
// PDO has (at most 100 are noted).
std::vector<int32_t> FindUnofferedPdos(const std::vector<NodePdo>& pdos,
                                       const std::vector<EdsPdoObject>& offered);

} // namespace qv
