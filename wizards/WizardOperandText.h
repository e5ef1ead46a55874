#pragma once
// Operand texts of the wizard pages: registers with an index chosen from a
// list, counts with a K, H or D prefix, and how the count and register edits
// correct what is typed into them.
#include "core/controller/ControllerModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::wizards {

// Positions of an index list: 0 no index, 1 to 16 the registers V0 to V15,
// 17 to 32 the registers Z0 to Z15.
inline constexpr int32_t kIndexPositions = 33;

// The index register at a list position: "" for position 0, "V0" ... "V15",
// "Z0" ... "Z15".
std::string IndexRegisterAt(int32_t position);

// Register D number with the index of list position 'indexPosition': D100,
// D100V3, D200Z0.
std::string IndexedRegister(int32_t number, int32_t indexPosition);

// The prefixes of a count, in the order of the pages' prefix lists.
enum CountPrefix : int32_t { PrefixK = 0, PrefixH = 1, PrefixD = 2 };

// The prefix letter and the count text, upper-cased, in canonical form.
std::string CountOperand(int32_t prefix, const std::string& text);

// The highest register number a register edit takes: 511 in families 2 and
// 3, 7999 in families 0 and 1, the end of the model's first D range in
// families 4 and 5. The lowest is 0, or the model's first D number in
// families 4 and 5.
int32_t HighestRegister(int32_t family, const DeviceRanges& ranges);
int32_t LowestRegister(int32_t family, const DeviceRanges& ranges);

// What a count edit keeps of a typed text, read in the base of its prefix
// (decimal for K and D, hexadecimal for H, either case): a character that is
// no digit of that base, or a value below 1, gives "0"; a value above the
// limit gives the limit (K 255, H FF, D 511 in families 2 and 3, 8000 in
// families 0 and 1, the end of the model's first D range in families 4 and
// 5); anything else stays as typed.
std::string FilterCountText(const std::string& text, int32_t prefix, int32_t family,
                            const DeviceRanges& ranges);
// The largest count a count edit of that prefix keeps (its limit above).
int32_t CountLimit(int32_t prefix, int32_t family, const DeviceRanges& ranges);

// True when every character is a hexadecimal digit (either case).
bool IsHexDigitText(const std::string& text);

} // namespace qv::wizards
