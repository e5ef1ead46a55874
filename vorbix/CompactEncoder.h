#pragma once
// The compact forms of comparison contacts and of MOV: operands that are
// plain registers or constants are coded as value words instead of the
// function form.
#include "vorbix/CodeWords.h"
#include "vorbix/EncodeContext.h"

#include <cstdint>
#include <string_view>

namespace qv::vorbix {

enum class CompactResult { NotApplicable, Encoded, Failed };

// Comparison contacts, codes 60-95 (odd codes are the D forms).
CompactResult EncodeCompare(int32_t code, std::string_view op1, std::string_view op2,
                            const EncodeContext& ctx, CodeWords& out);

// MOV, DMOV, MOVP, DMOVP (codes 96-99).
CompactResult EncodeMove(int32_t code, std::string_view src, std::string_view dst, const EncodeContext& ctx,
                         CodeWords& out);

} // namespace qv::vorbix
