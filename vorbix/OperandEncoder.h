#pragma once
// The operand words of the function-instruction form: a pair of words per
// operand, followed by a second pair for a 32-bit operand.
#include "vorbix/CodeWords.h"
#include "vorbix/DeviceNumbering.h"

#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// Words an operand of the kind takes: 2 for the bit and 16-bit kinds, 4 for
// the 32-bit kinds; 0 for kinds that have no function-form operand.
constexpr int32_t OperandWordCount(int32_t operandKind) {
    switch (operandKind) {
    case 1:
    case 3:
    case 16:
    case 17:
    case 18:
        return 2;
    case 2:
    case 32:
    case 33:
        return 4;
    default:
        return 0;
    }
}

// Appends the words of one operand; false when its text has no coding (a
// malformed form, a device outside the mode's ranges, a constant that does
// not fit its width, a float that is not finite in single precision).
bool EncodeOperand(std::string_view text, int32_t operandKind, const DeviceRanges& ranges, CodeWords& out);

// A floating-point constant "E..." as IEEE single bits; expForm tells
// whether it was written with a signed exponent.
bool ParseFloatConstant(std::string_view text, uint32_t& bits, bool& expForm);

} // namespace qv::vorbix
