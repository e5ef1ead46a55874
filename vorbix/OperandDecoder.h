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
inline bool ByteAddressDevice(uint32_t v, char& letter, uint32_t& number) {
    if (v <= 0x03FF) {
        letter = 'T';
        number = v / 2;
    } else if (v <= 0x058F) {
        letter = 'C';
        number = (v - 0x0400) / 2;
    } else if (v <= 0x066F) {
        letter = 'C';
        number = (v - 0x0590) / 4 + 200;
    } else if (v <= 0x48EF) {
        letter = 'D';
        number = (v - 0x0670) / 2;
    } else if (v <= 0x492F) {
        const uint32_t d = (v - 0x48F0) / 2;
        letter = d % 2 == 0 ? 'Z' : 'V';
        number = d / 2;
    } else if (v >= 0x4FA0 && v <= 0x539F) {
        letter = 'C';
        number = (v - 0x4FA0) / 4 + 256;
    } else {
        return false;
    }
    return true;
}

// The register at word address v, by its letter and number; operand
// receives the form, letter and number (its place is the caller's).
inline OperandRead AppendRegisterText(uint32_t v, TextBuffer& out, DecodedOperand& operand) {
    uint32_t number = 0;
    if (!ByteAddressDevice(v, operand.letter, number)) return OperandRead::OutsideMap;
    operand.form = DecodedOperand::Form::WordDevice;
    operand.value = number;
    out.Append(operand.letter);
    out.AppendUnsigned(number);
    return OperandRead::Text;
}

// AppendOperandText for every operand but a plain register.
OperandRead AppendOtherOperandText(const uint16_t* words, bool is32, const OperandReading& reading,
                                   TextBuffer& out, DecodedOperand& operand);

// The operand of the function form at words[0..1] (16-bit) or
// words[0..3] (32-bit); operand receives what the text was made from.
inline OperandRead AppendOperandText(const uint16_t* words, bool is32, const OperandReading& reading,
                                     TextBuffer& out, DecodedOperand& operand) {
    // Most operands are plain registers by their word address (C1 aa, C0 aa
    // without sub-kind or index): written here, without the general reading.
    const uint16_t a = words[0], b = words[1];
    if ((a & 0xFF00) != 0xC100 || (b & 0x0F00) != 0 || reading.characters)
        return AppendOtherOperandText(words, is32, reading, out, operand);
    operand = DecodedOperand{};
    operand.start = uint8_t(out.Size());
    const OperandRead read = AppendRegisterText((uint32_t(b & 0xFF) << 8) | (a & 0xFF), out, operand);
    operand.size = uint8_t(out.Size() - operand.start);
    return read;
}

} // namespace qv::vorbix
