#pragma once
// The bits each mappable object of a node is mapped with, for the mapping
// editor. A project keeps no bits of the mappable objects: a node read from
// one finds them again in its EDS file.
#include "document/CNetworkNode.h"

#include <vector>

namespace qv {

// The node's mappable objects, each with the bits its EDS file gives it.
// Objects without bits take them from the node's EDS file when it can be
// read, from the object of equal index, sub-index and size; any other keeps
// none (its length is then its size in bytes).
std::vector<EdsMappableObject> MappableObjectsWithBits(const CNetworkNode& node);

} // namespace qv
