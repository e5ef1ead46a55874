#pragma once
// The instruction-specific limits on constant, timer and counter operands,
// checked before a function instruction is encoded.
#include "vorbix/StatementFields.h"

#include <cstdint>

namespace qv::vorbix {

// False when an operand of the statement breaks a limit of its instruction
// (code) in the mode.
bool CheckInstructionLimits(int32_t code, const StatementFields& fields, int32_t mode);

} // namespace qv::vorbix
