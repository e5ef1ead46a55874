#pragma once
// What the program relies on in node records read from outside (a project
// file, the network clipboard file), checked once the records are read: the
// sizes of mapped objects, of which the PDO placement makes one label per
// byte and the download one byte each, and the layout positions, from which
// the network view builds a bus row for every row up to the highest.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A mapped object holds at most 64 bits.
inline constexpr int32_t kMaxMappedObjectBytes = 8;
// The highest layout position the network holds: the master at 0 and a slot
// for each of the 127 node ids of the bus.
inline constexpr int32_t kMaxLayoutPosition = 127;

// Why the node cannot be taken: a mapping entry (of a node PDO or of a PDO
// object) or a mappable object whose size lies outside 0 to 8 bytes; "" when
// every size fits.
std::string MappedSizeFault(const CNetworkNode& node);

// Gives every node whose layout position lies outside 0 to 127 the smallest
// position, from 0, that no other node holds, in list order (as a pasted
// node gets its position). The other nodes keep theirs.
void RenumberStrayPositions(std::vector<CNetworkNode>& nodes);

} // namespace qv
