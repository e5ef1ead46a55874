#pragma once
// Lookups in a node's EDS description: the mappable object a PDO mapping
// entry names, and the checks made when a node's device is replaced (the
// node's PDOs the new device does not offer, and those whose mapping it
// cannot carry).
#include "document/EdsDevice.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The position lists of the replace checks hold at most this many entries.
inline constexpr size_t kMaxListedPdos = 100;

// Whether anything of the device's EDS file is known: its lines, the PDOs
// it offers, its mappable objects or its object list. A node uploaded or
// scanned from a device whose file the library lacks knows its identity
// alone; its PDOs are as the controller gave them, and no rule of a file
// it does not have can judge their mapping.
bool HasDeviceDescription(const EdsDevice& device);

// The parameter name of the first mappable object with that index and
// sub-index, its byte size stored into size; "" with size untouched when
// there is none.
std::string FindMappableObject(const EdsDevice& device, int32_t index, int32_t subIndex, int32_t& size);

// Whether the lines of a device's EDS file describe the object of this
// index and sub-index: a section "[iiii]" gives sub-index 0, and sub-indexes
// up to its CompactSubObj count; "[iiiiSUBs]" gives sub-index s (both
// hexadecimal, in any letter case). Nothing when there are no lines to
// tell (a file that could not be read).
std::optional<bool> EdsHasObject(const std::vector<std::string>& edsLines, int32_t index, int32_t subIndex);

// Whether an object of this access type (upper case as the reader keeps it)
// may be mapped into a PDO of this direction: a transmit PDO ("Tx") reads
// the object (ro, rw, rwr, const), a receive PDO ("Rx") writes it (wo, rw,
// rww). Any other direction takes no object.
bool AccessFitsDirection(const std::string& accessType, const std::string& direction);

// Positions in the node PDO list of the PDOs whose index no offered PDO
// object has, in list order, at most kMaxListedPdos.
std::vector<int32_t> FindUnsupportedPdos(const EdsDevice& device);

// Positions in the node PDO list of the PDOs with a mapping entry, dummy
// entries excepted, that no mappable object of equal index, sub-index and
// size and a fitting access type carries, in list order, at most
// kMaxListedPdos.
std::vector<int32_t> FindIncompatibleMappings(const EdsDevice& device);

} // namespace qv
