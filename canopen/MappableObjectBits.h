#pragma once
// The bits each mappable object of a node is mapped with, for the mapping
// editor. A project keeps no bits of the mappable objects: a node read from
// one finds them again in its EDS file.
#include "document/CNetworkNode.h"

#include <string>
#include <vector>

namespace qv {

struct NodeMappableObjects {
    std::vector<EdsMappableObject> objects;
    // When an object has no bits and the node's EDS file cannot be read:
    // the warning naming the file and the reason, and the refusal for
    // mapping an object of no known length; both empty otherwise.
    std::string unreadableWarning;
    std::string unknownBitsRefusal;
};

// The node's mappable objects, each with the bits its EDS file gives it.
// Objects without bits take them from the node's EDS file when it can be
// read, from the object of equal index, sub-index and size; any other keeps
// none (its length is then its size in bytes), and the messages say that
// the file cannot be read, naming it (for a node without one, by the name
// the library gives its device's file).
NodeMappableObjects MappableObjectsWithBits(const CNetworkNode& node);

} // namespace qv
