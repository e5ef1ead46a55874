#pragma once
// The instruction-specific limits on constant, timer and counter operands,
// checked before a function instruction is encoded.
#include "vorbix/StatementFields.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace qv::vorbix {

// False when an operand of the statement breaks a limit of its instruction
// (code) in the mode.
bool CheckInstructionLimits(int32_t code, const StatementFields& fields, int32_t mode);

// The same with the operands' texts given one by one (operand n at n - 1).
bool CheckInstructionLimits(int32_t code, std::span<const std::string_view> operands, int32_t mode);

// Whether the instruction has limits at all, so that a caller can skip
// gathering its operands.
bool HasInstructionLimits(int32_t code);

} // namespace qv::vorbix
