#pragma once
// How much of a PDO each mapping entry takes: its length in bits, which the
// device is configured with, and the whole bytes a mapping fills on the bus
// and so on the controller's W words. Dummy entries (the data type objects
// 0001h-0007h, sub-index 0) name no object of the device: they fill bits a
// transmit PDO sends or skip bits a receive PDO carries.
#include "document/EdsRecords.h"

#include <cstdint>
#include <vector>

namespace qv {

// Whether the entry is a dummy entry.
bool IsDummyEntry(const PdoMapEntry& entry);

// The entry's length in bits: its mapped bit length, else (an entry of the
// mapping editor or one stored before the bit length was kept) its size in
// bytes times 8; a dummy entry stored before then, with neither, has the
// bits of the data type it names. As stored: a damaged record may give any
// value.
int64_t MappedBits(const PdoMapEntry& entry);

// The bits an object of this EDS data type is mapped with: a BOOLEAN one
// bit, any other type its byte size times 8 (0 for a type of no fixed size).
int32_t DataTypeMappedBits(int32_t dataType);

// The bits a mappable object is mapped with: those its EDS file gives
// (a default mapping's, else its data type's), else its size in bytes
// times 8.
int64_t MappedBits(const EdsMappableObject& object);

// The bytes the entries fill: the bits of those of a length from 0 up
// summed, rounded up to whole bytes.
int64_t MappedBytes(const std::vector<PdoMapEntry>& entries);

// The bytes a PDO carries: its mapped length, or the bytes its entries fill
// where those are more (a length stored short of its entries).
int64_t CarriedPdoBytes(const NodePdo& pdo);

// The first PDO of the list that carries more than the 8 bytes of a CAN
// frame, as a default mapping of an EDS file may (three UNSIGNED32
// objects); the mapping editor never lets a PDO grow so long. nullptr when
// every PDO fits.
const NodePdo* OverlongPdo(const std::vector<NodePdo>& pdos);

} // namespace qv
