#pragma once
// Device and operand texts of the decoder: bit addresses, word addresses
// and the operand words of the function form.
#include "vorbix/TextBuffer.h"

#include <cstdint>

namespace qv::vorbix {

// X000-X377, Y000-Y377, M, S, T, C of a bit address; false from 0x3600 on.
bool AppendBitAddressText(int32_t address, TextBuffer& out);

// T, C, D, Z, V of a word address; false where no register lies.
bool AppendByteAddressText(uint32_t value, TextBuffer& out);

// The operand of the function form at words[0..1] (16-bit) or
// words[0..3] (32-bit). An operand whose words match no form adds nothing.
void AppendOperandText(const uint16_t* words, bool is32, TextBuffer& out);

} // namespace qv::vorbix
