/*
 * Turns the words of one operand back into text and notes in a DecodedOperand what the text was
 * made from. AppendOtherOperandText splits the words: the top hex digit of the first tells whether
 * an index follows and which letter it has, the next digit selects the kind of operand, and the
 * low bytes carry the value. Bit addresses are looked up in BitAddressDevice, word addresses in
 * the header's register lookup. All text goes to the caller's buffer, which is cut back to its
 * earlier length when a read fails.
 */
#include "vorbix/OperandDecoder.h"

#include "vorbix/FloatText.h"

#include <bit>

namespace qv::vorbix {

bool BitAddressDevice(int32_t a, char& letter, int32_t& number) {
    struct Block {
        int32_t first, last;
        char letter;
        int32_t offset; // number = address + offset
    };
    // The blocks ascend without gaps, so the first one whose last address is not below the given
    // address is the right one; a new block must keep that order. Address 0x0F05 is 3845, lands in
    // the M block with offset 0x1040 (4160) and gives M8005.
    static constexpr Block kBlocks[] = {
        {0x0000, 0x00FF, 'X', 0},       {0x0100, 0x01FF, 'Y', -0x0100}, {0x0200, 0x07FF, 'M', -0x0200},
        {0x0800, 0x0BFF, 'S', -0x0800}, {0x0C00, 0x0DFF, 'T', -0x0C00}, {0x0E00, 0x0EFF, 'C', -0x0E00},
        {0x0F00, 0x10FF, 'M', 0x1040},  {0x1100, 0x1CFF, 'S', -0x0D00}, {0x1D00, 0x34FF, 'M', -0x1700},
        {0x3500, 0x35FF, 'C', -0x3400},
    };
    // A negative address would otherwise match the first block and pass as an X.
    if (a < 0) return false;
    for (const Block& b : kBlocks)
        if (a <= b.last) {
            letter = b.letter;
            number = a + b.offset;
            return true;
        }
    return false;
}

namespace {

// X and Y have three octal digits, the others their decimal number.
void AppendBitDeviceText(char letter, int32_t number, TextBuffer& out) {
    out.Append(letter);
    if (letter == 'X' || letter == 'Y')
        out.AppendOctal(uint32_t(number), 3);
    else
        out.AppendUnsigned(uint32_t(number));
}

} // namespace

bool AppendBitAddressText(int32_t a, TextBuffer& out) {
    char letter = 0;
    int32_t number = 0;
    // The lookup comes before any append, so a failure leaves the buffer untouched.
    if (!BitAddressDevice(a, letter, number)) return false;
    AppendBitDeviceText(letter, number, out);
    return true;
}

namespace {

// An odd sub-kind is a link register W, 2 a file register F, 0 a register
// by its word address; the other even sub-kinds name nothing.
OperandRead AppendWordDeviceText(uint32_t v, uint32_t subKind, int32_t wScale, TextBuffer& out,
                                 DecodedOperand& op) {
    op.form = DecodedOperand::Form::WordDevice;
    // wScale is a divisor here and must not be zero. With a scale of 2, a stored 10 reads as W5
    // and a stored 11 is refused.
    if (subKind & 1) {
        // A stored value that is no multiple of the scale is no W number.
        if (v % uint32_t(wScale) != 0) return OperandRead::OutsideMap;
        op.letter = 'W';
        op.value = v / uint32_t(wScale);
    } else if (subKind == 2) {
        op.letter = 'F';
        op.value = v;
    } else if (subKind != 0) {
        return OperandRead::NoForm;
    } else {
        // This returns directly because AppendRegisterText appends the letter and number itself;
        // falling through would write them twice.
        return AppendRegisterText(v, out, op);
    }
    out.Append(op.letter);
    out.AppendUnsigned(uint32_t(op.value));
    return OperandRead::Text;
}

OperandRead AppendConstantText(uint32_t value16, uint32_t value32, uint32_t subKind, bool is32, bool indexed,
                               TextBuffer& out, DecodedOperand& op) {
    if (subKind == 0) {
        op.form = DecodedOperand::Form::Decimal;
        // The cast to a signed type restores the sign: 0xFFFF in a 16-bit operand reads as K-1,
        // while sub-kind 1 shows the same bits as HFFFF.
        op.value = is32 ? int64_t(int32_t(value32)) : int64_t(int16_t(value16));
        out.Append('K');
        out.AppendDecimal(op.value);
    } else if (subKind == 1) {
        op.form = DecodedOperand::Form::Hex;
        op.value = value32;
        out.Append('H');
        out.AppendHex(value32);
    } else if (is32 && !indexed && (subKind == 2 || subKind == 3)) {
        out.Append('E');
        const float f = std::bit_cast<float>(value32);
        if (subKind == 2)
            AppendDecimalFloatText(f, out);
        else
            AppendExponentFloatText(f, out);
    } else {
        return OperandRead::NoForm;
    }
    return OperandRead::Text;
}

// Two characters, the first from the first word; a zero byte ends them.
void AppendCharacters(uint16_t a, uint16_t b, TextBuffer& out) {
    if ((a & 0xFF) == 0) return;
    out.Append(char(a & 0xFF));
    if ((b & 0xFF) != 0) out.Append(char(b & 0xFF));
}

} // namespace

OperandRead AppendOtherOperandText(const uint16_t* w, bool is32, const OperandReading& reading,
                                   TextBuffer& out, DecodedOperand& op) {
    const uint16_t a = w[0];
    uint16_t b = w[1];
    const uint32_t p = a >> 12;
    if (p < 0xC || p > 0xE) return OperandRead::NoForm;
    const bool indexed = p != 0xC;
    const uint32_t index = (b >> 10) & 0xF;
    // The index number sits in bits 13-10; what is left of the second word
    // is read as for a plain operand.
    if (indexed) b &= 0xC3FF;
    const uint32_t kind = (a >> 8) & 0xF;
    // The sub-kind shares bits 11-10 with the index, which is why the index is cleared first. For
    // the words E184 CC06 the index is 3 and the second word becomes C006, so the sub-kind is 0
    // and not 12. The value 0x0684 is register D10, and the text is D10Z3.
    const uint32_t subKind = (b >> 8) & 0xF;
    const uint32_t value16 = (uint32_t(b & 0xFF) << 8) | (a & 0xFF);
    // The third and fourth words are read only for a 32-bit operand, so a 16-bit caller needs just
    // two.
    const uint32_t value32 =
        is32 ? value16 | (uint32_t(w[2] & 0xFF) << 16) | (uint32_t(w[3] & 0xFF) << 24) : value16;
    // Characters belong to ASC's text alone, and its text is characters only.
    if ((kind == 5) != reading.characters) return OperandRead::NoForm;
    const size_t start = out.Size();
    op = DecodedOperand{};
    // Start and size are kept in eight bits, so they are right only while the buffer stays under
    // 256 characters.
    op.start = uint8_t(start);
    if (kind == 5) {
        if (is32 || indexed) return OperandRead::NoForm;
        AppendCharacters(a, b, out);
        op.size = uint8_t(out.Size() - start);
        return OperandRead::Text;
    }
    OperandRead read = OperandRead::NoForm;
    switch (kind) {
    case 0:
        read = AppendConstantText(value16, value32, subKind, is32, indexed, out, op);
        break;
    case 1:
        read = AppendWordDeviceText(value16, subKind, reading.wScale, out, op);
        break;
    case 2: {
        // The group size sits in bits 9-6 and the upper address bits in 5-0. The words C200 C102
        // give group 4 and address 0x0200, which is K4M0; group 0 is a single device.
        const uint32_t group = (b >> 6) & 0xF;
        int32_t number = 0;
        if (!BitAddressDevice(int32_t(((b & 0x3F) << 8) | (a & 0xFF)), op.letter, number)) {
            read = OperandRead::OutsideMap;
            break;
        }
        op.value = number;
        op.group = uint8_t(group);
        op.form = group != 0 ? DecodedOperand::Form::BitGroup : DecodedOperand::Form::BitDevice;
        if (group != 0) {
            out.Append('K');
            out.AppendUnsigned(group);
        }
        AppendBitDeviceText(op.letter, number, out);
        read = OperandRead::Text;
        break;
    }
    case 3:
        // Pointers are read in the two-word form alone; a 32-bit one stays NoForm.
        if (!is32) {
            op.form = DecodedOperand::Form::Pointer;
            op.letter = 'P';
            op.value = value16;
            out.Append('P');
            out.AppendUnsigned(value16);
            read = OperandRead::Text;
        }
        break;
    case 4:
        if (is32 && !indexed) {
            // The hex digits of the value spell the decimal number, so 0x20 becomes I020, and the
            // prefix pads it to three digits.
            out.Append(value32 < 16 ? "I00" : value32 < 256 ? "I0" : "I");
            out.AppendHex(value32, true);
            read = OperandRead::Text;
        }
        break;
    default:
        break;
    }
    if (read != OperandRead::Text) {
        // Cutting back here keeps the buffer unchanged on failure, whatever a branch has appended.
        // The operand record is not reset, so it means nothing after a failed read.
        out.Truncate(start);
        return read;
    }
    if (indexed) {
        // The suffix is added only once the main text has succeeded, and the size below includes
        // it.
        op.index = p == 0xD ? DecodedOperand::kIndexV : DecodedOperand::kIndexZ;
        out.Append(p == 0xD ? 'V' : 'Z');
        out.AppendUnsigned(index);
    }
    op.size = uint8_t(out.Size() - start);
    return OperandRead::Text;
}

} // namespace qv::vorbix
