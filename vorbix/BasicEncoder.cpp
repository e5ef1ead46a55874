/*
 * Turns one basic instruction, given as its code and its statement fields, into machine words.
 * EncodeBasicInstruction picks the form by code, and the helpers read the operands, resolve device
 * addresses in the mode's ranges and append the words to the caller's CodeWords. Low addresses go
 * into the instruction word itself where such a form exists; others follow as a separate address
 * word. A result of 0 means the statement has no coding, and words added before the failure may
 * remain in the output. The count returned is the output's total, so it should start empty.
 * CheckCoilFields stands apart and only tests the shape of coil statements.
 */
#include "vorbix/BasicEncoder.h"

#include "vorbix/CharClass.h"
#include "vorbix/OperandCheck.h"
#include "vorbix/OperandEncoder.h"
#include "vorbix/VorbixCatalogue.h"

namespace qv::vorbix {

namespace {

// The highest bit address that fits the one-word forms of contacts and
// coils (X, Y, T, C0-C255, M0-M1535, M8000-M8255, S0-S1023).
constexpr int32_t kOneWordAddressLimit = 0x0FFF;
// SET and RST have one word only for Y and M0-M1535.
constexpr int32_t kSetResetAddressLimit = 0x07FF;

// An address of -1 means that no device has been resolved; ReadBitDevice accepts only addresses
// from 0 up.
struct BitDevice {
    char letter = 0;
    int32_t address = -1;
};

// A bit device of a basic instruction: at most 10 characters, one letter,
// beginning with it, and a number in the mode's range.
bool ReadBitDevice(std::string_view t, const EncodeContext& ctx, BitDevice& dev) {
    // The letter count refuses indexed devices: M10Z2 has two letters.
    if (t.size() > 10 || LetterCount(t) != 1) return false;
    int64_t n = 0;
    if (!ParseDeviceText(t, dev.letter, n)) return false;
    dev.address = GetBitAddress(dev.letter, n, ctx.ranges);
    return dev.address >= 0;
}

// The mnemonic is the first field, so operand 1 is field 2.
bool Operand(const StatementFields& f, int32_t n, std::string_view& t) {
    return f.Field(n + 1, t);
}

int32_t AddWords(CodeWords& out, uint16_t a) {
    return out.Add(a) ? out.count : 0;
}
// The second word is tried only when the first was taken, so the order in the output holds.
int32_t AddWords(CodeWords& out, uint16_t a, uint16_t b) {
    return out.Add(a) && out.Add(b) ? out.count : 0;
}

// Operand words start at C000, by which the decoder tells them from the first word of a statement.
// Address 5 gives C005.
uint16_t AddressWord(int32_t address) {
    return uint16_t(0xC000 + address);
}

// The six contact codes 22-27 become k = 0-5, which selects the leading digit of the short form or
// the third digit of the long one. LDI (23) at address 5 gives 3005; an address above 0FFF would
// spill into the instruction digit, so it takes 9030 and an address word.
int32_t EncodeContact(int32_t code, const BitDevice& d, CodeWords& out) {
    const int32_t k = code - 22; // LD, LDI, AND, ANI, OR, ORI
    if (d.address <= kOneWordAddressLimit) return AddWords(out, uint16_t(0x2000 + 0x1000 * k + d.address));
    return AddWords(out, uint16_t(0x9020 + 0x10 * k), AddressWord(d.address));
}

// OUT T n / OUT C n with its preset: 16-bit for timers and C0-C199, 32-bit
// from C200 on.
int32_t EncodeTimerCounterCoil(const StatementFields& f, const EncodeContext& ctx, CodeWords& out) {
    std::string_view coil, preset;
    if (!Operand(f, 1, coil) || !Operand(f, 2, preset)) return 0;
    // EncodeOut has already made sure that the text is not empty and begins with T or C.
    const char letter = coil[0];
    if (!CheckOperand(coil, letter == 'T' ? "T" : "C", OperandKind::Word16)) return 0;
    char l = 0;
    int64_t n = 0;
    if (!ParseDeviceText(coil, l, n) || GetBitAddress(l, n, ctx.ranges) < 0) return 0;
    uint16_t first;
    // The low byte holds the number and the high byte its block of 256: T300 gives 9D00 + 44 =
    // 9D2C, and C235 gives 9EEB.
    if (letter == 'T')
        first = uint16_t(n < 256 ? 0x9C00 + n : 0x9D00 + (n - 256));
    else
        first = uint16_t(n < 256 ? 0x9E00 + n : 0x9A00 + (n - 256));
    const int32_t kind = (letter == 'C' && n >= 200) ? OperandKind::Word32 : OperandKind::Word16;
    if (!CheckOperand(preset, "K,H,D,W", kind)) return 0;
    if (!out.Add(first) || !EncodeOperand(preset, kind, ctx.ranges, out)) return 0;
    return out.count;
}

int32_t EncodeOut(const StatementFields& f, const EncodeContext& ctx, CodeWords& out) {
    std::string_view t;
    if (!Operand(f, 1, t) || t.empty()) return 0;
    // Timers and counters leave first, as their coils need a preset and cannot use the plain bit
    // forms below.
    if (t[0] == 'T' || t[0] == 'C') return EncodeTimerCounterCoil(f, ctx, out);
    BitDevice d;
    if (!ReadBitDevice(t, ctx, d)) return 0;
    switch (d.letter) {
    case 'Y':
    case 'M':
        if (d.address <= kOneWordAddressLimit) return AddWords(out, uint16_t(0x8000 + d.address));
        return AddWords(out, 0x9080, AddressWord(d.address));
    case 'S':
        // S has no one-word OUT, whatever its address; the decoder refuses that part of the 8xxx
        // range.
        return AddWords(out, 0x9808, AddressWord(d.address));
    default:
        return 0;
    }
}

int32_t EncodeSetReset(int32_t code, const StatementFields& f, const EncodeContext& ctx, CodeWords& out) {
    std::string_view t;
    if (!Operand(f, 1, t) || t.empty()) return 0;
    const bool set = code == 20;
    // RST of a word register clears it: 9F01 and the register's operand words.
    if (!set && (t[0] == 'D' || t[0] == 'V' || t[0] == 'Z' || t[0] == 'W')) {
        if (!out.Add(0x9F01) || !EncodeOperand(t, OperandKind::Word16NoIndex, ctx.ranges, out)) return 0;
        return out.count;
    }
    BitDevice d;
    if (!ReadBitDevice(t, ctx, d)) return 0;
    switch (d.letter) {
    case 'Y':
    case 'M':
        // SET and RST share the leading digit 1 and differ in bit 0800, so only addresses up to
        // 07FF fit. RST at address 5 gives 1805.
        if (d.address <= kSetResetAddressLimit)
            return AddWords(out, uint16_t((set ? 0x1000 : 0x1800) + d.address));
        if (d.letter == 'Y') return 0;
        return AddWords(out, set ? 0x9010 : 0x9018, AddressWord(d.address));
    case 'S':
        return AddWords(out, set ? 0x9809 : 0x980A, AddressWord(d.address));
    case 'T':
    case 'C':
        // Timers and counters can be reset but not set.
        return set ? 0 : AddWords(out, 0x9F00, AddressWord(d.address));
    default:
        return 0;
    }
}

// Y or M of OUTI, PLS and PLF, S of STL.
int32_t EncodeTwoWordBit(uint16_t first, std::string_view letters, const StatementFields& f,
                         const EncodeContext& ctx, CodeWords& out) {
    std::string_view t;
    BitDevice d;
    if (!Operand(f, 1, t) || !ReadBitDevice(t, ctx, d)) return 0;
    // ReadBitDevice accepts bit devices the instruction may not take; PLS X000 is refused here
    // because its list is YM.
    if (letters.find(d.letter) == std::string_view::npos) return 0;
    return AddWords(out, first, AddressWord(d.address));
}

// The nesting level N0-N7 of MC and MCR (checked before).
bool NestingLevel(const StatementFields& f, int32_t& n) {
    std::string_view t;
    // The exact length refuses N10 as well as a bare N, and n is left untouched on failure.
    if (!Operand(f, 1, t) || t.size() != 2 || t[0] != 'N' || t[1] < '0' || t[1] > '7') return false;
    n = t[1] - '0';
    return true;
}

} // namespace

bool CheckCoilFields(const StatementFields& f) {
    std::string_view t;
    if (!Operand(f, 1, t) || t.empty()) return false;
    switch (t[0]) {
    case 'M':
    case 'S':
    case 'Y':
        // One comma means the mnemonic and one operand.
        return f.Commas() == 1;
    case 'T':
    case 'C': {
        std::string_view preset;
        if (f.Commas() != 2 || !Operand(f, 2, preset)) return false;
        // One letter means a constant or register without an index: D0Z1 is refused, while H1F
        // passes because hexadecimal digits are not counted as letters.
        return LetterCount(preset) == 1 && !preset.empty() &&
               std::string_view("DHKW").find(preset[0]) != std::string_view::npos;
    }
    default:
        return true; // refused when the words are written
    }
}

// The cases cover the same codes as IsBasicCode, and a new instruction has to be added in both
// places.
int32_t EncodeBasicInstruction(int32_t code, const StatementFields& f, const EncodeContext& ctx,
                               CodeWords& out) {
    switch (code) {
    case 0:
        return AddWords(out, 0x0000);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // Codes 1-8 give 0800-0807, in the order of the decoder's block mnemonics.
        return AddWords(out, uint16_t(0x07FF + code));
    case 20:
    case 21:
        return EncodeSetReset(code, f, ctx, out);
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27: {
        std::string_view t;
        BitDevice d;
        if (!Operand(f, 1, t) || !ReadBitDevice(t, ctx, d)) return 0;
        return EncodeContact(code, d, out);
    }
    case 28:
        return EncodeOut(f, ctx, out);
    case 29:
        return EncodeTwoWordBit(0x9090, "YM", f, ctx, out);
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
        // The edge contacts lie 10 hexadecimal apart: code 42 gives 9140.
        return EncodeTwoWordBit(uint16_t(0x9120 + 0x10 * (code - 40)), "XYMSTC", f, ctx, out);
    case 46:
        return EncodeTwoWordBit(0x9180, "YM", f, ctx, out);
    case 47:
        return EncodeTwoWordBit(0x91A0, "YM", f, ctx, out);
    case 100:
        return EncodeTwoWordBit(0x9800, "S", f, ctx, out);
    case 101:
        return AddWords(out, 0x9802);
    case 102: {
        int32_t n = 0;
        std::string_view t;
        BitDevice d;
        if (!NestingLevel(f, n) || !Operand(f, 2, t) || !ReadBitDevice(t, ctx, d)) return 0;
        if (d.letter != 'Y' && d.letter != 'M') return 0;
        // Three words in fixed order: the instruction, the nesting level and the coil's address.
        // The decoder reads the level from the second word and the coil from the third.
        return out.Add(0x9F02) && out.Add(uint16_t(0xC000 + n)) && out.Add(AddressWord(d.address)) ? out.count
                                                                                                   : 0;
    }
    case 103: {
        int32_t n = 0;
        return NestingLevel(f, n) ? AddWords(out, 0x9F03, uint16_t(0xC000 + n)) : 0;
    }
    case 104:
        return AddWords(out, 0x9FFE);
    case 105:
        return AddWords(out, 0x9FFF);
    case 384:
        return AddWords(out, 0x9F04);
    case 385:
        return AddWords(out, 0x9F05);
    default:
        return 0;
    }
}

} // namespace qv::vorbix
