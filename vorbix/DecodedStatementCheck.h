#pragma once
// The check of a decoded statement by table: the encoder's answer for its
// text, worked out from the catalogue row the decoder read and the forms of
// its operands instead of encoding the text again.
#include "vorbix/DecodedOperand.h"
#include "vorbix/DeviceNumbering.h"

#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// What CheckDecodedText answers for the statement's text: 0 when the
// encoder accepts it in the mode, -1 when it refuses an operand or a limit,
// -2 when the mode excludes the instruction. A statement without a
// table-checked row is checked by encoding its text. ranges are the mode's.
int32_t CheckDecodedStatement(const DecodedStatement& statement, std::string_view text, int32_t mode,
                              const DeviceRanges& ranges);

} // namespace qv::vorbix
