#pragma once
// Device and operand texts of the decoder: bit addresses, word addresses
// and the operand words of the function form.
#include "vorbix/DecodedOperand.h"
#include "vorbix/TextBuffer.h"

#include <cstdint>

namespace qv::vorbix {

// How an operand's words read. A failed read leaves the text as it was.
enum class OperandRead {
    Text,       // the operand's text was appended
    NoForm,     // the words match none of the operand forms
    OutsideMap, // they name a device outside the address map
};

// What the statement expects of an operand of the function form.
struct OperandReading {
    // W n is stored as n * wScale (2 in the mode that halves its W numbers).
    int32_t wScale = 1;
    // A piece of ASC's text: two characters and nothing else. Everywhere
    // else a character operand has no meaning.
    bool characters = false;
};

// The device of a bit address: X or Y and its octal number's value, or M,
// S, T, C and the number; false from 0x3600 on.
bool BitAddressDevice(int32_t address, char& letter, int32_t& number);

// X000-X377, Y000-Y377, M, S, T, C of a bit address; false from 0x3600 on.
bool AppendBitAddressText(int32_t address, TextBuffer& out);

// The register of a word address: T, C, D, Z or V and its number; false
// where no register lies.
bool ByteAddressDevice(uint32_t value, char& letter, uint32_t& number);

// T, C, D, Z, V of a word address; false where no register lies.
bool AppendByteAddressText(uint32_t value, TextBuffer& out);

// The operand of the function form at words[0..1] (16-bit) or
// words[0..3] (32-bit); operand receives what the text was made from.
OperandRead AppendOperandText(const uint16_t* words, bool is32, const OperandReading& reading,
                              TextBuffer& out, DecodedOperand& operand);

} // namespace qv::vorbix
