#include "vorbix/CodeDecoder.h"

#include "vorbix/DecodedOperand.h"
#include "vorbix/DecodedStatementCheck.h"
#include "vorbix/DeviceNumbering.h"
#include "vorbix/FncDecodeTable.h"
#include "vorbix/ModeSerial.h"
#include "vorbix/OperandDecoder.h"
#include "vorbix/TableCheckedRows.h"
#include "vorbix/TextBuffer.h"
#include "vorbix/Vorbix.h"
#include "vorbix/VorbixCatalogue.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::vorbix {

namespace {

// The caller's text buffer holds at least this many bytes.
constexpr size_t kTextCapacity = 100;

enum class Outcome {
    Text,       // the statement's text is built
    BadAddress, // -1
    BadCode,    // -2
};

struct Words {
    const uint16_t* w;
    int32_t count;
    OperandReading reading; // of the operands of the function form
    // The row and operands of the statement, for the forms checked by table.
    DecodedStatement& decoded;
    bool Has(int32_t n) const { return count >= n; }
};

Outcome OutcomeOf(OperandRead r) {
    return r == OperandRead::Text     ? Outcome::Text
           : r == OperandRead::NoForm ? Outcome::BadCode
                                      : Outcome::BadAddress;
}

uint32_t Digit(uint16_t w, int i) {
    return (w >> (12 - 4 * i)) & 0xF;
}

// Mnemonic, blank and the bit-address text of an operand word C000 + a.
Outcome BitStatement(std::string_view mnemonic, int32_t address, TextBuffer& out) {
    out.Append(mnemonic);
    return AppendBitAddressText(address, out) ? Outcome::Text : Outcome::BadAddress;
}

int32_t OperandAddress(uint16_t word) {
    return int32_t(word) - 0xC000;
}

Outcome DecodeSingleWord(uint16_t w, TextBuffer& out) {
    const uint32_t d0 = Digit(w, 0), d1 = Digit(w, 1), d2 = Digit(w, 2), d3 = Digit(w, 3);
    const int32_t aaa = w & 0x0FFF;
    static constexpr std::string_view kContacts[] = {"LD ", "LDI ", "AND ", "ANI ", "OR ", "ORI "};
    switch (d0) {
    case 0:
        switch (d1) {
        case 0:
            out.Append("NOP");
            return Outcome::Text;
        case 1: // input interrupt pointers I000-I509, IA00-ID01
            // The units digit is a decimal digit, and only 0 or 1 after a letter.
            if (d2 <= 5 ? d3 > 9 : (d2 < 0xA || d2 > 0xD || d3 > 1)) return Outcome::BadCode;
            out.Append('I');
            out.Append(d2 <= 5 ? char('0' + d2) : char('A' + d2 - 0xA));
            out.Append('0');
            out.Append(char('0' + d3));
            return Outcome::Text;
        case 2:
        case 3:
        case 4: { // timer interrupt pointers I6nn-I8nn
            const uint32_t nn = w & 0xFF;
            if (nn >= 100) return Outcome::BadCode; // the label has two digits
            out.Append('I');
            out.Append(char('6' + d1 - 2));
            out.Append(char('0' + nn / 10));
            out.Append(char('0' + nn % 10));
            return Outcome::Text;
        }
        case 5: // counter interrupt pointers I010-I060
            if (d2 != 0 || d3 < 1 || d3 > 6) return Outcome::BadCode;
            out.Append("I0");
            out.Append(char('0' + d3));
            out.Append('0');
            return Outcome::Text;
        case 8: {
            static constexpr std::string_view kBlock[] = {"ANB", "ORB", "MPS", "MRD",
                                                          "MPP", "INV", "JCS", "JCR"};
            if (d2 != 0 || d3 > 7) return Outcome::BadCode;
            out.Append(kBlock[d3]);
            return Outcome::Text;
        }
        default:
            return Outcome::BadCode;
        }
    case 1:
        return aaa < 0x800 ? BitStatement("SET ", aaa, out) : BitStatement("RST ", aaa - 0x800, out);
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return BitStatement(kContacts[d0 - 2], aaa, out);
    case 8:
        if (aaa >= 0x800 && aaa <= 0xEFF) return Outcome::BadAddress; // S, T, C have no one-word OUT
        return BitStatement("OUT ", aaa, out);
    case 9:
        switch (w) {
        case 0x9802:
            out.Append("RET");
            return Outcome::Text;
        case 0x9FFE:
            out.Append("FEND");
            return Outcome::Text;
        case 0x9FFF:
            out.Append("END");
            return Outcome::Text;
        case 0x9F04:
            out.Append("SMCS");
            return Outcome::Text;
        case 0x9F05:
            out.Append("SMCR");
            return Outcome::Text;
        default:
            return Outcome::BadCode;
        }
    default:
        return Outcome::BadCode;
    }
}

Outcome DecodeTwoWordBasic(const Words& c, TextBuffer& out) {
    const uint16_t w = c.w[0];
    const int32_t address = OperandAddress(c.w[1]);
    if (w == 0x9000) { // pointer label
        if (address < 0) return Outcome::BadAddress;
        out.Append('P');
        out.AppendDecimal(address);
        return Outcome::Text;
    }
    static constexpr std::string_view kWords90[] = {"",     "SET ", "LD ",  "LDI ", "AND ",
                                                    "ANI ", "OR ",  "ORI ", "OUT ", "OUTI "};
    static constexpr std::string_view kWords91[] = {"LDP ", "LDF ", "ANDP ", "ANDF ", "ORP ", "ORF "};
    if (w == 0x9018) return BitStatement("RST ", address, out);
    if ((w & 0xFF0F) == 0x9000 && Digit(w, 2) >= 1 && Digit(w, 2) <= 9 && Digit(w, 3) == 0)
        return BitStatement(kWords90[Digit(w, 2)], address, out);
    if ((w & 0xFF00) == 0x9100) {
        const uint32_t d2 = Digit(w, 2), d3 = Digit(w, 3);
        if (d2 >= 2 && d2 <= 7 && d3 <= 1) return BitStatement(kWords91[d2 - 2], address, out);
        if (d2 == 8) return BitStatement("PLS ", address, out);
        if (d2 == 0xA) return BitStatement("PLF ", address, out);
    }
    return Outcome::BadAddress;
}

// Blank and the operand at words[at..], 16 or 32 bits.
Outcome AppendOperand(const Words& c, int32_t at, bool is32, TextBuffer& out) {
    if (!c.Has(at + (is32 ? 4 : 2))) return Outcome::BadAddress;
    out.Append(' ');
    DecodedOperand unused; // these statements are checked by their text
    return OutcomeOf(AppendOperandText(c.w + at, is32, c.reading, out, unused));
}

// The mnemonic written for a first word of the function form; size 0 where
// no instruction has the form.
struct WrittenName {
    char text[11];
    uint8_t size;
};

constexpr size_t WrittenNameIndex(uint32_t fnc, bool is32, bool pulse) {
    return size_t(fnc) * 4 + (is32 ? 2 : 0) + (pulse ? 1 : 0);
}

consteval std::array<WrittenName, kFncDecodeCount * 4> BuildWrittenNames() {
    std::array<WrittenName, kFncDecodeCount * 4> t{};
    for (uint32_t fnc = 0; fnc < uint32_t(kFncDecodeCount); ++fnc)
        for (int form = 0; form < 4; ++form) {
            const bool is32 = form >= 2, pulse = form % 2 == 1;
            const std::string_view name = is32 ? FncDecodeTable[fnc].name32 : FncDecodeTable[fnc].name16;
            if (name == "NULL") continue;
            // The pulse form of a comparison has its P before the relation sign.
            const size_t sign = pulse ? name.find_first_of("=<>") : std::string_view::npos;
            std::string_view head = name, tail;
            if (sign != std::string_view::npos) head = name.substr(0, sign), tail = name.substr(sign);
            WrittenName& w = t[WrittenNameIndex(fnc, is32, pulse)];
            for (char ch : head)
                w.text[w.size++] = ch;
            if (pulse) w.text[w.size++] = 'P';
            for (char ch : tail)
                w.text[w.size++] = ch;
        }
    return t;
}

constexpr auto kWrittenNames = BuildWrittenNames();

// ASC's text is four two-character operands that read as one, then the
// destination; the statement is checked by its text.
Outcome AppendAscOperands(const Words& c, int32_t count, TextBuffer& out) {
    c.decoded.row = -1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t at = 1 + 2 * i;
        if (!c.Has(at + 2)) return Outcome::BadAddress; // fewer words than operands
        const bool text = i < count - 1;
        if (!(text && i >= 1)) out.Append(' ');
        OperandReading reading = c.reading;
        reading.characters = text;
        DecodedOperand unused;
        const Outcome o = OutcomeOf(AppendOperandText(c.w + at, false, reading, out, unused));
        if (o != Outcome::Text) return o;
    }
    return Outcome::Text;
}

Outcome DecodeApplied(const Words& c, TextBuffer& out) {
    const uint16_t w = c.w[0];
    // [A or B (pulse)] [function number, ten bits] [32-bit flag] [unused bit]
    const uint32_t fnc = (w >> 2) & 0x3FF;
    const bool is32 = (w & 2) != 0, pulse = Digit(w, 0) == 0xB;
    if (fnc >= uint32_t(kFncDecodeCount)) return Outcome::BadCode;
    const WrittenName& name = kWrittenNames[WrittenNameIndex(fnc, is32, pulse)];
    if (name.size == 0) return Outcome::BadCode; // no instruction has this form
    out.AppendFixed(name.text, name.size);
    const int32_t count = FncDecodeTable[fnc].operandCount;
    if (fnc == 76 && !is32 && !pulse) return AppendAscOperands(c, count, out);
    DecodedStatement& decoded = c.decoded;
    decoded.row = TableCheckedFncRow(fnc, is32, pulse);
    decoded.operandCount = count;
    const int32_t width = is32 ? 4 : 2;
    for (int32_t i = 0, at = 1; i < count; ++i, at += width) {
        if (!c.Has(at + width)) return Outcome::BadAddress; // fewer words than operands
        out.Append(' ');
        const OperandRead read = AppendOperandText(c.w + at, is32, c.reading, out, decoded.operand[i]);
        if (read != OperandRead::Text) return OutcomeOf(read);
    }
    return Outcome::Text;
}

Outcome DecodeLongForm(const Words& c, TextBuffer& out) {
    const uint16_t w = c.w[0];
    const uint32_t d0 = Digit(w, 0);
    if (d0 == 0xA || d0 == 0xB) return DecodeApplied(c, out);
    if (d0 != 9 || !c.Has(2)) return Outcome::BadAddress;
    const uint32_t hi = w >> 8, nn = w & 0xFF;
    const int32_t address = OperandAddress(c.w[1]);
    switch (hi) {
    case 0x98:
        switch (w) {
        case 0x9800:
        case 0x9801:
            return BitStatement("STL ", address, out);
        case 0x9802:
            out.Append("RET");
            return Outcome::Text;
        case 0x9808:
            return BitStatement("OUT ", address, out);
        case 0x9809:
            return BitStatement("SET ", address, out);
        case 0x980A:
            return BitStatement("RST ", address, out);
        default:
            return Outcome::BadCode;
        }
    case 0x99:
    case 0x9B:
        return Outcome::BadCode;
    case 0x9C:
    case 0x9D:
    case 0x9E:
    case 0x9A: {
        const bool timer = hi == 0x9C || hi == 0x9D;
        const uint32_t n = nn + ((hi == 0x9D || hi == 0x9A) ? 256 : 0);
        const bool is32 = !timer && n >= 200;
        out.Append(timer ? "OUT T" : "OUT C");
        out.AppendDecimal(n);
        return AppendOperand(c, 1, is32, out);
    }
    case 0x9F:
        switch (nn) {
        case 0x00:
            return BitStatement("RST ", address, out);
        case 0x01:
            out.Append("RST");
            return AppendOperand(c, 1, false, out);
        case 0x02:
            if (!c.Has(3)) return Outcome::BadAddress;
            out.Append("MC N");
            out.AppendDecimal(Digit(c.w[1], 3));
            out.Append(' ');
            return AppendBitAddressText(OperandAddress(c.w[2]), out) ? Outcome::Text : Outcome::BadAddress;
        case 0x03:
            out.Append("MCR N");
            out.AppendDecimal(Digit(c.w[1], 3));
            return Outcome::Text;
        case 0xFE:
            out.Append("FEND");
            return Outcome::Text;
        case 0xFF:
            out.Append("END");
            return Outcome::Text;
        default:
            return Outcome::BadCode;
        }
    default:
        return Outcome::BadAddress;
    }
}

// A pair [9 g x t][value word] of the compact forms.
struct CompactPair {
    uint16_t prefix, value;
    uint32_t g() const { return Digit(prefix, 1); }
    uint32_t x() const { return Digit(prefix, 2); }
    uint32_t Value16() const { return (Digit(prefix, 3) << 12) | (value & 0x0FFF); }
};

CompactPair PairAt(const Words& c, int32_t at) {
    return at + 2 <= c.count ? CompactPair{c.w[at], c.w[at + 1]} : CompactPair{0, 0};
}

// A constant's high half at 32 bits: the next pair when it is a constant
// half, the pair after it when a store pair stands between.
Outcome AppendCompactOperand(const Words& c, int32_t at, bool is32, TextBuffer& out, DecodedOperand& op) {
    const CompactPair p = PairAt(c, at);
    const bool constant = p.g() == 2 && p.x() % 2 == 0 && p.x() < 8;
    const bool device = (p.g() == 2 && p.x() % 2 == 1 && p.x() < 8) || p.g() == 3;
    op = DecodedOperand{};
    op.start = uint8_t(out.Size());
    if (device) {
        if (AppendRegisterText(p.Value16(), out, op) != OperandRead::Text) return Outcome::BadAddress;
    } else if (!constant) {
        return Outcome::BadCode;
    } else {
        uint32_t v = p.Value16();
        if (is32) {
            const CompactPair next = PairAt(c, at + 2);
            if (next.g() == 2)
                v |= next.Value16() << 16;
            else if (next.g() == 3)
                v |= PairAt(c, at + 4).Value16() << 16;
        }
        if (Digit(p.value, 0) == 0xC) {
            op.form = DecodedOperand::Form::Decimal;
            op.value = is32 ? int64_t(int32_t(v)) : int64_t(int16_t(v));
            out.Append('K');
            out.AppendDecimal(op.value);
        } else {
            op.form = DecodedOperand::Form::Hex;
            op.value = v;
            out.Append('H');
            out.AppendHex(v);
        }
    }
    op.size = uint8_t(out.Size() - op.start);
    return Outcome::Text;
}

// Mnemonic and a blank, operand 1, a blank and operand 2; the statement's
// row is the mnemonic's.
Outcome AppendCompactStatement(std::string_view mnemonic, const Words& c, int32_t first, int32_t second,
                               bool is32, TextBuffer& out) {
    DecodedStatement& decoded = c.decoded;
    out.Append(mnemonic);
    decoded.row = TableCheckedRow(FindMnemonic(out.View().substr(0, out.Size() - 1)));
    decoded.operandCount = 2;
    const Outcome o = AppendCompactOperand(c, first, is32, out, decoded.operand[0]);
    if (o != Outcome::Text) return o;
    out.Append(' ');
    return AppendCompactOperand(c, second, is32, out, decoded.operand[1]);
}

Outcome DecodeCompactMove(const Words& c, TextBuffer& out) {
    const uint16_t w = c.w[0];
    const uint32_t d1 = Digit(w, 1), d3 = Digit(w, 3);
    std::string_view mnemonic;
    if (d1 == 0xE && d3 == 4)
        mnemonic = "MOV ";
    else if (d1 == 0xE && d3 == 8)
        mnemonic = "DMOV ";
    else if (d1 == 0xF && (d3 == 4 || d3 == 5))
        mnemonic = "MOVP ";
    else if (d1 == 0xF && (d3 == 8 || d3 == 9))
        mnemonic = "DMOVP ";
    else
        return Outcome::BadCode;
    if (!c.Has(5)) return Outcome::BadCode;
    return AppendCompactStatement(mnemonic, c, 1, 3, d3 >= 8, out);
}

Outcome DecodeCompactCompare(const Words& c, TextBuffer& out) {
    int32_t pairs = 0;
    while (pairs < 4 && 2 * pairs + 1 < c.count && (c.w[2 * pairs] >> 8) == 0x92)
        ++pairs;
    const int32_t at = 2 * pairs;
    if (at >= c.count || (c.w[at] >> 8) != 0x0C) return Outcome::BadCode;
    const uint32_t r = Digit(c.w[at], 2), q = Digit(c.w[at], 3);
    if ((r != 1 && r != 2 && r != 4) || q < 0xA) return Outcome::BadCode;
    const bool negated = q & 1;
    static constexpr std::string_view kBase[] = {"LD", "AND", "OR"};
    const std::string_view relation = r == 1   ? (negated ? "<>" : "=")
                                      : r == 2 ? (negated ? "<=" : ">")
                                               : (negated ? ">=" : "<");
    // Two operands of one or two pairs each; one or three pairs make none.
    if (pairs != 2 && pairs != 4) return Outcome::BadCode;
    const bool is32 = pairs == 4;
    if (is32) out.Append('D');
    out.Append(kBase[(q - 0xA) / 2]);
    out.Append(relation);
    return AppendCompactStatement(" ", c, 0, is32 ? 4 : 2, is32, out);
}

Outcome DecodeCompactForm(const Words& c, TextBuffer& out) {
    return Digit(c.w[0], 0) == 0 ? DecodeCompactMove(c, out) : DecodeCompactCompare(c, out);
}

Outcome DecodeWords(const Words& c, TextBuffer& out) {
    const uint16_t w = c.w[0];
    const uint32_t d0 = Digit(w, 0), d1 = Digit(w, 1);
    if (c.count == 1) {
        if (d0 <= 9) return DecodeSingleWord(w, out);
        if (d0 == 0xA || d0 == 0xB) return DecodeApplied(c, out);
        return Outcome::BadCode;
    }
    if (c.count == 2) {
        if (d0 == 9 && d1 < 8) return DecodeTwoWordBasic(c, out);
        if (d0 == 9 || d0 == 0xA || d0 == 0xB) return DecodeLongForm(c, out);
        return Outcome::BadCode;
    }
    if (d0 == 0 || (w >> 8) == 0x92) return DecodeCompactForm(c, out);
    return DecodeLongForm(c, out);
}

} // namespace

int32_t DecodeStatementWords(const uint16_t* words, int32_t wordCount, char* text) {
    if (wordCount <= 0) return -2; // no words, no statement
    // One mode for the whole call, as in the encoder.
    const int32_t mode = CurrentMode();
    TextBuffer out;
    DecodedStatement decoded;
    const DeviceRanges& ranges = DeviceRangesOf(mode);
    const Outcome o = DecodeWords({words, wordCount, {ranges.wScale, false}, decoded}, out);
    if (o != Outcome::Text) return o == Outcome::BadAddress ? -1 : -2;
    if (out.Size() >= kTextCapacity) return -2; // would not fit the caller's text
    const int32_t checked = CheckDecodedStatement(decoded, out.View(), mode, ranges);
    if (checked != 0) return checked;
    // The applied-instruction path leaves the rest of the whole buffer cleared.
    if (Digit(words[0], 0) >= 0xA)
        out.CopyPaddedTo<kTextCapacity>(text);
    else
        out.CopyTo(text, kTextCapacity);
    return 0;
}

int32_t DecodeNextStatement(const uint8_t* code, int32_t availableWords, char* text, int32_t& result) {
    result = -2;
    if (availableWords <= 0) return 0;
    auto high = [&](int32_t i) { return code[2 * i]; };
    const uint8_t h = high(0);
    if (h >= 0xC0) return 0; // an operand word cannot start a statement
    int32_t count = 1;
    if (h == 0x0E || h == 0x0F) {
        count = 1 + (code[1] & 0x0E); // the move headers announce 4 or 8 words
    } else if (h >= 0x92 && h <= 0x97) {
        while (count < availableWords && high(count - 1) != 0x0C)
            ++count;
    } else {
        while (count < availableWords && high(count) >= 0xC0)
            ++count;
    }
    if (count > availableWords) count = availableWords;
    if (count > kMaxStatementWords) count = kMaxStatementWords;
    uint16_t words[kMaxStatementWords];
    for (int32_t i = 0; i < count; ++i)
        words[i] = uint16_t((code[2 * i] << 8) | code[2 * i + 1]);
    result = DecodeStatementWords(words, count, text);
    return count;
}

} // namespace qv::vorbix

using namespace qv::vorbix;

namespace {

// The word of four nibble bytes, most significant first; the high half of
// each byte is ignored.
uint16_t WordOfNibbles(const uint8_t* q) {
    return uint16_t(((q[0] & 0xF) << 12) | ((q[1] & 0xF) << 8) | ((q[2] & 0xF) << 4) | (q[3] & 0xF));
}

// The words of n nibble groups. With SSE2 four at a time: each byte pair
// folds into one byte, two such bytes into a word (a multiply-add by 256
// and 1), and the words pack down from 32 to 16 bits. Else, on a
// little-endian machine, two at a time: the eight nibbles, byte-swapped,
// fold into byte pairs and then words.
void WordsOfNibbles(const uint8_t* nibbles, int32_t n, uint16_t* words) {
    int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nibbles + 4 * i));
        x = _mm_and_si128(x, _mm_set1_epi8(0x0F));
        const __m128i pairs =
            _mm_or_si128(_mm_srli_epi16(x, 8), _mm_slli_epi16(_mm_and_si128(x, _mm_set1_epi16(0x00FF)), 4));
        __m128i w = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010100));
        // Sign-extended from 16 bits, the words pack without saturating.
        w = _mm_srai_epi32(_mm_slli_epi32(w, 16), 16);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(words + i), _mm_packs_epi32(w, w));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 2 <= n; i += 2) {
            uint64_t x = 0;
            std::memcpy(&x, nibbles + 4 * i, sizeof x);
            x = __builtin_bswap64(x & 0x0F0F0F0F0F0F0F0Full);
            x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
            x = x | (x >> 8);
            words[i] = uint16_t(x >> 32);
            words[i + 1] = uint16_t(x);
        }
    }
    for (; i < n; ++i)
        words[i] = WordOfNibbles(nibbles + 4 * i);
}

} // namespace

extern "C" VORBIX_API int32_t CodeToBoolean(const uint8_t* nibbles, int32_t wordCount, char* text) {
    if (wordCount <= 0 || nibbles == nullptr || text == nullptr) return -2;
    // No form reads more than 21 words; later words are never looked at.
    const int32_t n = wordCount < kMaxStatementWords ? wordCount : kMaxStatementWords;
    uint16_t words[kMaxStatementWords];
    WordsOfNibbles(nibbles, n, words);
    return DecodeStatementWords(words, n, text);
}
