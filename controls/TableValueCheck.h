#pragma once
// The check of a value typed into the device value table, against the
// table's data width, number format and device kind.
#include <cstdint>
#include <string>

namespace qv {

// dataWidth: 0 16-bit words, 1 32-bit words, -1 bits. valueFormat: 0
// hexadecimal, 1 decimal, 2 floating point. deviceKind: 0, 1, 2 and 6 hold
// words, 3 any number, every other kind bits.
bool TableValueCheck(std::string text, int32_t dataWidth, int32_t valueFormat, int32_t deviceKind);

} // namespace qv
