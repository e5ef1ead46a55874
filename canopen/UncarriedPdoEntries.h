#pragma once
// Objects a PDO cannot carry are never mapped into it: objects the device
// does not allow to be mapped (only its mappable objects and dummy entries
// are), and objects of the wrong direction: a receive PDO writes its
// objects and a transmit PDO reads them (the rule of AccessFitsDirection).
// The mapping editor offers only what fits; the
// mappings that come from elsewhere (an EDS file's default mapping when a
// node is added or found by the scan, a node pasted or given another device)
// lose the entries that do not fit, and the user is told which object of
// which PDO was left out.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// An entry taken out of a PDO's mapping, with the PDO's name and, for a
// mappable object, the object's access type.
struct UncarriedEntry {
    std::string pdoName;
    PdoMapEntry entry;
    std::string accessType;
    bool mappable = true; // false: no mappable object of the device
    bool absent = false;  // the device's EDS file has no such object at all

    bool operator==(const UncarriedEntry&) const = default;
};

// Takes out of every PDO of the list the entries, dummy entries excepted,
// that name no mappable object or whose object the mappable objects (the
// first of equal index and sub-index) give an access type the PDO's
// direction cannot carry; the bytes they filled leave the PDO's mapped
// length. What was taken out, in list order; an object that the lines of
// the device's EDS file, when given, do not describe at all is marked
// absent.
std::vector<UncarriedEntry> LeaveOutUncarriedEntries(std::vector<NodePdo>& pdos,
                                                     const std::vector<EdsMappableObject>& mappable,
                                                     const std::vector<std::string>& edsLines = {});

// The message naming the node and, a line each, which object of which PDO
// was left out; empty when nothing was.
std::string UncarriedEntriesMessage(int32_t nodeId, const std::string& deviceName,
                                    const std::vector<UncarriedEntry>& leftOut);

// Both for a node's configured PDOs against its own description; a node
// without one (HasDeviceDescription) keeps its mapping whole.
std::string LeaveOutUncarriedEntries(CNetworkNode& node);

// A network stored before the rule held may still carry such entries: the
// download refuses it with this message, naming the first node that maps
// them and each entry; empty when no node does. A node without a device
// description is not judged: its mapping is the controller's own.
std::string UncarriedEntriesRefusal(const std::vector<CNetworkNode>& nodes);

} // namespace qv
