#pragma once
// Where the controller keeps an element-memory table: the list of up to four
// table headers in its data area, and the device-address map by which each
// device of a table reaches its holding register(s) or coil. A table's range
// is cut into pieces, each one frame of consecutive addresses, in ascending
// device order; a range straddling 256 (32-bit C), 1536 (M) or 1024 (S) is
// split there, each part going to its own area.
#include "core/controller/ControllerModel.h"
#include "document/DeviceValueTable.h"
#include "platform/CodePage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr uint16_t kElementTableCountAddress = 0xF08E;
inline constexpr uint16_t kElementTableHeaderAddress = 0xF090; // + 8 per table
inline constexpr int32_t kElementTableHeaderWords = 8;
inline constexpr int32_t kMaxElementTables = 4;
inline constexpr size_t kElementTableNameBytes = 10;

// One frame of a table's values.
struct ElementPiece {
    bool coils = false;      // coils (M, S), else holding registers
    bool doubleWord = false; // two registers a device, low word first (32-bit C)
    uint16_t address = 0;    // the first register or coil
    int32_t firstValue = 0;  // index of its first device in the table's values
    int32_t devices = 0;

    // Registers or coils the frame carries.
    int32_t Count() const { return doubleWord ? 2 * devices : devices; }
    bool operator==(const ElementPiece&) const = default;
};

// The pieces of the range first..last of a table of kind (ValueTableKind) on
// a controller of the model family. Empty for an empty range or an unknown
// kind.
std::vector<ElementPiece> ElementTablePieces(int32_t kind, int32_t first, int32_t last, int32_t family);

// The 16-byte header: kind; first and last device numbers, high byte first;
// the first 10 bytes of the name in code page 'cp' (never half a
// character), zero-padded; a zero.
using ElementTableHeader = std::array<uint8_t, 2 * kElementTableHeaderWords>;
ElementTableHeader EncodeElementTableHeader(const DeviceValueTable& table, CodePage cp);
// A table with the header's kind, range and name (up to its first zero, the
// controller's bytes) and no values.
DeviceValueTable DecodeElementTableHeader(const ElementTableHeader& header);

// Whether the controller of the family allows a table of kind over
// first..last; ranges are the family's device range limits.
bool IsElementTableRangeValid(int32_t family, const DeviceRanges& ranges, int32_t kind, int32_t first,
                              int32_t last);

} // namespace qv
