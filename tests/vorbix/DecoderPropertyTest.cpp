// Code words shaped like every form the decoder reads, with their digits
// drawn at random from a fixed seed: whatever the decoder reports as decoded
// is a statement the encoder accepts in the same mode.
#include "VorbixCalls.h"
#include "support/Fnv1a.h"
#include "vorbix/FncDecodeTable.h"
#include "vorbix/VorbixCatalogue.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

class CodeWordSource {
public:
    explicit CodeWordSource(uint32_t seed) : m_random(seed) {}

    std::vector<uint16_t> Statement() {
        std::vector<uint16_t> w;
        switch (Below(10)) {
        case 0:
            SingleWord(w);
            break;
        case 1:
            w = {uint16_t(0x9000 | Below(0x200)), AddressWord()};
            break;
        case 2:
            LongForm(w);
            break;
        case 3:
            CompactMove(w);
            break;
        case 4:
            CompactCompare(w);
            break;
        case 5:
            AscText(w);
            break;
        default:
            Applied(w);
            break;
        }
        // Now and then a statement is cut short or one word is garbled.
        if (Below(16) == 0 && w.size() > 1) w.resize(1 + Below(uint32_t(w.size() - 1)));
        if (Below(16) == 0) w[Below(uint32_t(w.size()))] = uint16_t(m_random());
        return w;
    }

private:
    uint32_t Below(uint32_t n) { return m_random() % n; }
    uint16_t Byte() { return uint16_t(Below(4) == 0 ? Below(16) : Below(256)); }

    // An operand word C000 + a 14-bit bit address, mostly inside the map.
    uint16_t AddressWord() { return uint16_t(0xC000 | (Below(8) == 0 ? Below(0x4000) : Below(0x3600))); }

    void SingleWord(std::vector<uint16_t>& w) {
        static constexpr uint16_t kSpecial[] = {0x9802, 0x9FFE, 0x9FFF, 0x9F04, 0x9F05, 0x9F07, 0x9123};
        switch (Below(4)) {
        case 0: // NOP, interrupt pointers, block words
            w.push_back(uint16_t(Below(9) << 8 | Byte()));
            break;
        case 1:
            w.push_back(kSpecial[Below(std::size(kSpecial))]);
            break;
        default: // contacts, coils, SET, RST
            w.push_back(uint16_t(0x1000 + Below(0x8000)));
            break;
        }
    }

    void LongForm(std::vector<uint16_t>& w) {
        static constexpr uint16_t kFirst[] = {0x9800, 0x9801, 0x9802, 0x9808, 0x9809, 0x980A, 0x9803,
                                              0x9F00, 0x9F01, 0x9F02, 0x9F03, 0x9FF3, 0x9900};
        switch (Below(3)) {
        case 0: { // timer and counter coils with their presets
            static constexpr uint16_t kCoil[] = {0x9C00, 0x9D00, 0x9E00, 0x9A00};
            const uint16_t first = uint16_t(kCoil[Below(4)] | Byte());
            w.push_back(first);
            const bool is32 = (first >> 8) == 0x9A || ((first >> 8) == 0x9E && (first & 0xFF) >= 200);
            Operand(w, is32);
            break;
        }
        case 1: {
            const uint16_t first = kFirst[Below(std::size(kFirst))];
            w.push_back(first);
            if (first == 0x9F01) {
                Operand(w, false);
            } else if (first == 0x9F02 || first == 0x9F03) {
                w.push_back(uint16_t(0xC000 | Below(10)));
                if (first == 0x9F02) w.push_back(AddressWord());
            } else {
                w.push_back(AddressWord());
            }
            break;
        }
        default:
            w = {uint16_t(0x9800 | Below(0x800)), AddressWord()};
            break;
        }
    }

    // A word address of T, C, D, V or Z, now and then any value.
    uint16_t WordAddress() {
        switch (Below(6)) {
        case 0:
            return uint16_t(Below(0x400));
        case 1:
            return uint16_t(0x400 + Below(0x270));
        case 2:
            return uint16_t(0x48F0 + Below(0x40));
        case 3:
            return uint16_t(0x4FA0 + Below(0x400));
        case 4:
            return uint16_t(m_random());
        default:
            return uint16_t(0x670 + 2 * Below(8600));
        }
    }

    // One operand of the function form: two words, four at 32 bits.
    void Operand(std::vector<uint16_t>& w, bool is32) {
        uint32_t kind = Below(7), subKind = Below(4) == 0 ? Below(4) : Below(2), value = 0;
        switch (kind) {
        case 0: // constants; floats at 32 bits
            value = is32 && Below(2) == 0 ? FloatBits() : uint32_t(m_random());
            if (is32 && value != 0 && Below(2) == 0) subKind = 2 + Below(2);
            break;
        case 1: // word devices, W and F by their sub-kinds
            value = WordAddress();
            if (Below(3) == 0) value = Below(3) == 0 ? uint32_t(m_random() & 0xFFFF) : Below(2001);
            break;
        case 2: { // bits and bit groups: group in bits 9-6 of the second word
            const uint32_t group = Below(3) == 0 ? Below(10) : 0;
            const uint32_t address = Below(8) == 0 ? Below(0x4000) : Below(0x3600);
            value = (group << 14) | address;
            subKind = 0;
            break;
        }
        case 3:
        case 4:
            value = Below(4) == 0 ? uint32_t(m_random() & 0xFFFF) : Below(0x70);
            break;
        case 5:
            value = uint32_t(0x20 + Below(0x5F)) | uint32_t(Below(8) == 0 ? 0 : 0x20 + Below(0x5F)) << 8;
            subKind = value >> 12 & 0xF;
            break;
        default:
            kind = 6 + Below(10);
            value = uint32_t(m_random());
            break;
        }
        uint16_t prefix = 0xC000;
        uint16_t index = 0;
        if (Below(8) == 0) {
            prefix = Below(2) == 0 ? 0xD000 : 0xE000;
            index = uint16_t(Below(16) << 10);
        } else if (Below(64) == 0) {
            prefix = uint16_t(Below(12) << 12);
        }
        const uint16_t a = uint16_t(prefix | kind << 8 | (value & 0xFF));
        uint16_t b;
        if (kind == 2)
            b = uint16_t(0xC000 | index | (value >> 14 & 0xF) << 6 | (value >> 8 & 0x3F));
        else if (kind == 5)
            b = uint16_t(0xC000 | index | (value >> 8 & 0xFF));
        else
            b = uint16_t(0xC000 | index | (subKind & 0xF) << 8 | (value >> 8 & 0xFF));
        w.push_back(a);
        w.push_back(b);
        if (is32) {
            w.push_back(uint16_t(0xC000 | (value >> 16 & 0xFF)));
            w.push_back(uint16_t(0xC000 | (value >> 24 & 0xFF)));
        }
    }

    uint32_t FloatBits() {
        static constexpr float kValues[] = {0.0f,       1.5f,      -0.0015f, 123.457f,
                                            1234567.0f, 999999.5f, 1e-20f,   3e38f};
        float f = Below(2) == 0 ? kValues[Below(std::size(kValues))]
                                : float(int32_t(m_random() % 2000001) - 1000000) / float(1 + Below(1000));
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return Below(16) == 0 ? uint32_t(m_random()) : bits;
    }

    void Applied(std::vector<uint16_t>& w) {
        const uint32_t fnc = Below(16) == 0 ? Below(256) : Below(uint32_t(vorbix::kFncDecodeCount));
        const bool is32 = Below(2) == 0, pulse = Below(3) == 0;
        w.push_back(uint16_t((pulse ? 0xB000 : 0xA000) | fnc << 2 | (is32 ? 2 : 0) | Below(2)));
        const int32_t count = fnc < uint32_t(vorbix::kFncDecodeCount)
                                  ? vorbix::FncDecodeTable[fnc].operandCount
                                  : int32_t(Below(5));
        for (int32_t i = 0; i < count; ++i)
            Operand(w, is32);
    }

    // The ASC text as four character operands, then the destination.
    void AscText(std::vector<uint16_t>& w) {
        w.push_back(Below(8) == 0 ? 0xB130 : 0xA130);
        const uint32_t length = Below(10);
        for (uint32_t i = 0; i < 8; ++i) {
            const uint32_t c = i < length ? (Below(8) == 0 ? ' ' : 'a' + Below(26)) : (Below(2) ? 0 : ' ');
            w.push_back(uint16_t((Below(32) == 0 ? 0xC000 : 0xC500) | c));
        }
        Operand(w, false);
    }

    // A compact pair [9 g x t][value word].
    void Pair(std::vector<uint16_t>& w, uint32_t g, uint32_t x, uint16_t value) {
        w.push_back(uint16_t(0x9000 | g << 8 | x << 4 | value >> 12));
        w.push_back(uint16_t((Below(2) ? 0xC000 : 0xE000) | (value & 0x0FFF)));
    }

    void CompactMove(std::vector<uint16_t>& w) {
        const bool is32 = Below(2) == 0;
        static constexpr uint16_t kHeaders[] = {0x0EC4, 0x0EC8, 0x0FC4, 0x0FC5,
                                                0x0FC8, 0x0FC9, 0x0EC3, 0x0DC4};
        w.push_back(Below(8) == 0 ? kHeaders[Below(std::size(kHeaders))] : uint16_t(is32 ? 0x0EC8 : 0x0EC4));
        const bool device = Below(2) == 0;
        for (int h = 0; h < (is32 ? 2 : 1); ++h) {
            Pair(w, 2, device ? 1 : 0, device ? WordAddress() : uint16_t(m_random()));
            Pair(w, 3, Below(8) == 0 ? Below(16) : 0, WordAddress());
        }
    }

    void CompactCompare(std::vector<uint16_t>& w) {
        const uint32_t pairs = Below(4) == 0 ? 1 + Below(4) : (Below(2) ? 2 : 4);
        for (uint32_t i = 0; i < pairs; ++i) {
            const bool device = Below(2) == 0;
            Pair(w, 2, (device ? 1 : 0) + (Below(8) == 0 ? 8 : 2 * Below(4)),
                 device ? WordAddress() : Byte());
        }
        static constexpr uint16_t kRelation[] = {0x10, 0x20, 0x40, 0x30};
        w.push_back(uint16_t(0x0C00 | kRelation[Below(Below(8) == 0 ? 4 : 3)] | (0xA + Below(6))));
    }

    std::mt19937 m_random;
};

std::string WordText(const std::vector<uint16_t>& words) {
    std::ostringstream s;
    s << std::hex << std::uppercase;
    for (uint16_t w : words)
        s << (s.tellp() > 0 ? " " : "") << (w >> 12) << (w >> 8 & 0xF) << (w >> 4 & 0xF) << (w & 0xF);
    return s.str();
}

TEST(CodeDecoderProperty, EveryDecodedTextIsAStatementTheEncoderAcceptsInTheSameMode) {
    for (int32_t mode = 0; mode <= 5; ++mode) {
        ModeScope scope(mode);
        CodeWordSource source(0x5EED0 + uint32_t(mode));
        int decoded = 0;
        for (int round = 0; round < 20000; ++round) {
            const std::vector<uint16_t> words = source.Statement();
            std::vector<uint8_t> nibbles;
            for (uint16_t w : words)
                for (int shift = 12; shift >= 0; shift -= 4)
                    nibbles.push_back(uint8_t(w >> shift & 0xF));
            char text[100] = {};
            if (CodeToBoolean(nibbles.data(), int32_t(words.size()), text) != 0) continue;
            ++decoded;
            char code[200];
            const int32_t encoded = ParseBooleanStatement(EncoderForm(text).c_str(), code);
            ASSERT_GE(encoded, 1) << WordText(words) << " decodes to \"" << text << "\" in mode " << mode
                                  << ", which the encoder refuses with " << encoded;
        }
        // The words are shaped so that a good share of them decode.
        EXPECT_GT(decoded, 1000) << "mode " << mode;
    }
}

// Results of the decoder over a fixed body of code words, folded into one
// digest: every single word, every long-form first word with a few operand
// words, and shaped random statements, in every mode. The result and the
// whole text buffer (filled with a pattern before each call, so that a text
// left as it was counts too) go into the digest. A faster decode must keep
// every acceptance, every refusal and every text: this digest does not move.
TEST(CodeDecoderProperty, ResultsOverAFixedBodyOfCodeWordsAreUnchanged) {
    test::Fnv1a digest;
    int64_t accepted = 0;
    auto decode = [&](const std::vector<uint16_t>& words) {
        std::vector<uint8_t> nibbles;
        for (uint16_t w : words)
            for (int shift = 12; shift >= 0; shift -= 4)
                nibbles.push_back(uint8_t(w >> shift & 0xF));
        char text[100];
        std::memset(text, 0x5A, sizeof text);
        const int32_t result = CodeToBoolean(nibbles.data(), int32_t(words.size()), text);
        if (result == 0) ++accepted;
        digest.Add(&result, sizeof result);
        digest.Add(text, sizeof text);
    };
    static constexpr uint16_t kOperandWords[] = {0xC000, 0xC00A, 0xC105, 0xC500,
                                                 0xC800, 0xCE00, 0xD123, 0xFFFF};
    for (int32_t mode = 0; mode <= 5; ++mode) {
        ModeScope scope(mode);
        for (uint32_t w = 0; w <= 0xFFFF; ++w)
            decode({uint16_t(w)});
        for (uint32_t w = 0x9000; w <= 0x9FFF; ++w)
            for (uint16_t operand : kOperandWords)
                decode({uint16_t(w), operand});
        CodeWordSource source(0xD16E5 + uint32_t(mode));
        for (int round = 0; round < 30000; ++round)
            decode(source.Statement());
    }
    EXPECT_EQ(accepted, 210224);
    EXPECT_EQ(digest.Value(), 8190181473861825224ull);
}

// An operand of the function form as words and the text it decodes to.
struct OperandCase {
    const char* text;
    uint32_t kind, subKind;
    int64_t value;      // the constant, word address or bit address
    uint32_t group = 0; // of a bit group
    char index = 0;     // 'V' or 'Z' with indexNumber
    uint32_t indexNumber = 0;
    int widths = 3; // 1: 16-bit forms only, 2: 32-bit only, 3: both
    // No form takes it: a group without coding, a text too long, an indexed
    // F, an interrupt pointer of letters.
    bool neverTaken = false;
};

uint32_t BitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void AppendOperandWords(const OperandCase& c, bool is32, std::vector<uint16_t>& w) {
    const uint32_t value = uint32_t(c.value);
    const uint16_t prefix = c.index == 0 ? 0xC000 : c.index == 'V' ? 0xD000 : 0xE000;
    const uint16_t index = uint16_t(c.indexNumber << 10);
    w.push_back(uint16_t(prefix | c.kind << 8 | (value & 0xFF)));
    if (c.kind == 2)
        w.push_back(uint16_t(0xC000 | index | c.group << 6 | (value >> 8 & 0x3F)));
    else
        w.push_back(uint16_t(0xC000 | index | c.subKind << 8 | (value >> 8 & 0xFF)));
    if (is32) {
        w.push_back(uint16_t(0xC000 | (value >> 16 & 0xFF)));
        w.push_back(uint16_t(0xC000 | (value >> 24 & 0xFF)));
    }
}

// One operand of each form the decoder writes, with the edges of the
// encoder's operand checks: index letters, bit groups that fit or overrun
// their words and devices, hexadecimal constants with an index (taken only
// when their first digit is a letter), lengths, device numbers that some
// modes lack, W and F, pointers, floats and interrupt pointers.
const std::vector<OperandCase>& OperandCases() {
    static const std::vector<OperandCase> cases = {
        {"D100", 1, 0, 0x0738},
        {"D600", 1, 0, 0x0B20},
        {"D8511", 1, 0, 0x48EE},
        {"T5", 1, 0, 0x000A},
        {"T300", 1, 0, 0x0258},
        {"C5", 1, 0, 0x040A},
        {"C200", 1, 0, 0x0590},
        {"C235", 1, 0, 0x061C},
        {"C300", 1, 0, 0x5050},
        {"Z2", 1, 0, 0x48F8},
        {"V1", 1, 0, 0x48F6},
        {"D0Z1", 1, 0, 0x0670, 0, 'Z', 1},
        {"D0V3", 1, 0, 0x0670, 0, 'V', 3},
        {"T5Z1", 1, 0, 0x000A, 0, 'Z', 1},
        {"Z2V1", 1, 0, 0x48F8, 0, 'V', 1},
        {"W0", 1, 1, 0},
        {"W0Z1", 1, 1, 0, 0, 'Z', 1},
        {"F10", 1, 2, 10},
        {"F10V1", 1, 2, 10, 0, 'V', 1, 3, true},
        {"K10", 0, 0, 10},
        {"K-5", 0, 0, -5},
        {"K32767", 0, 0, 32767},
        {"K-32768", 0, 0, -32768},
        {"K100000", 0, 0, 100000, 0, 0, 0, 2},
        {"K-2147483648", 0, 0, INT32_MIN, 0, 0, 0, 2},
        {"K5Z1", 0, 0, 5, 0, 'Z', 1},
        {"K5V1", 0, 0, 5, 0, 'V', 1},
        {"K-32768Z1", 0, 0, -32768, 0, 'Z', 1},
        {"K-2147483648Z15", 0, 0, INT32_MIN, 0, 'Z', 15, 2, true},
        {"H1F", 0, 1, 0x1F},
        {"HFFFF", 0, 1, 0xFFFF},
        {"H10000", 0, 1, 0x10000, 0, 0, 0, 2},
        {"H1FZ1", 0, 1, 0x1F, 0, 'Z', 1},
        {"HFFZ1", 0, 1, 0xFF, 0, 'Z', 1},
        {"HFFV2", 0, 1, 0xFF, 0, 'V', 2},
        {"E1.5", 0, 2, BitsOf(1.5f), 0, 0, 0, 2},
        {"E-1.5-3", 0, 3, BitsOf(-0.0015f), 0, 0, 0, 2},
        {"I010", 4, 0, 0x10, 0, 0, 0, 2},
        {"I0ab", 4, 0, 0xAB, 0, 0, 0, 2, true},
        {"X010", 2, 0, 0x0008},
        {"Y020", 2, 0, 0x0110},
        {"M10", 2, 0, 0x020A},
        {"M2000", 2, 0, 0x1ED0},
        {"M8000", 2, 0, 0x0F00},
        {"S900", 2, 0, 0x0B84},
        {"T5", 2, 0, 0x0C05},
        {"C300", 2, 0, 0x352C},
        {"X010Z1", 2, 0, 0x0008, 0, 'Z', 1},
        {"M10V1", 2, 0, 0x020A, 0, 'V', 1},
        {"K1X010", 2, 0, 0x0008, 1},
        {"K4M0", 2, 0, 0x0200, 4},
        {"K8M0", 2, 0, 0x0200, 8},
        {"K8M0Z1", 2, 0, 0x0200, 8, 'Z', 1},
        {"K4Y000V1", 2, 0, 0x0100, 4, 'V', 1},
        {"K9M0", 2, 0, 0x0200, 9, 0, 0, 3, true},
        {"K11M0", 2, 0, 0x0200, 11, 0, 0, 3, true},
        {"K4T5", 2, 0, 0x0C05, 4, 0, 0, 3, true},
        {"K2X374", 2, 0, 0x00FC, 2, 0, 0, 3, true},
        {"K4S4092", 2, 0, 0x1CFC, 4, 0, 0, 3, true},
        {"K4M7676", 2, 0, 0x34FC, 4, 0, 0, 3, true},
        {"P10", 3, 0, 10, 0, 0, 0, 1},
        {"P300", 3, 0, 300, 0, 0, 0, 1},
        {"P10Z1", 3, 0, 10, 0, 'Z', 1, 1},
    };
    return cases;
}

// A function form and its operands, each one of OperandCases().
struct FunctionStatement {
    uint16_t first;
    bool is32;
    std::string name;
    std::vector<size_t> operands;

    std::vector<uint16_t> Words() const {
        std::vector<uint16_t> w{first};
        for (size_t o : operands)
            AppendOperandWords(OperandCases()[o], is32, w);
        return w;
    }
    std::string Text() const {
        std::string t = name;
        for (size_t o : operands)
            t += std::string(" ") + OperandCases()[o].text;
        return t;
    }
};

// What the decoder must answer for the statement: what the encoder says of
// its text in the same mode.
int32_t EncoderVerdict(const FunctionStatement& s) {
    const int32_t encoded = GetInstSetNum(EncoderForm(s.Text()).c_str());
    return encoded >= 1 ? 0 : encoded == 0 ? -1 : -2;
}

// Every function form, with every operand case at each of its operands in
// turn (the others kept at operands it takes), in modes with and without W
// and F and with the narrow ranges: the decoder accepts exactly the
// statements whose text the encoder accepts, refuses the others with the
// encoder's answer, and writes the text it was made from.
TEST(CodeDecoderProperty, FunctionFormsTakeAnOperandExactlyWhenTheEncoderTakesItsText) {
    const std::vector<OperandCase>& cases = OperandCases();
    std::vector<bool> taken(cases.size(), false);
    int failures = 0;
    for (uint32_t fnc = 0; fnc < uint32_t(vorbix::kFncDecodeCount); ++fnc)
        for (int form = 0; form < 4; ++form) {
            const bool is32 = form >= 2, pulse = form % 2 == 1;
            const vorbix::FncDecodeRow& row = vorbix::FncDecodeTable[fnc];
            std::string name(is32 ? row.name32 : row.name16);
            if (name == "NULL" || (fnc == 76 && !is32)) continue; // no form, or ASC's characters
            if (pulse) {
                const size_t sign = name.find_first_of("=<>");
                name.insert(sign == std::string::npos ? name.size() : sign, "P");
            }
            FunctionStatement s{uint16_t((pulse ? 0xB000 : 0xA000) | fnc << 2 | (is32 ? 2 : 0)), is32, name,
                                std::vector<size_t>(size_t(row.operandCount), 0)};
            std::vector<size_t> fitting;
            for (size_t o = 0; o < cases.size(); ++o)
                if (cases[o].widths & (is32 ? 2 : 1)) fitting.push_back(o);
            // The kept operands: at each place first a case of a device its
            // catalogue rule lists, then the first case that the statement
            // takes in the widest mode, twice round.
            ModeScope widest(5);
            const int32_t catalogueRow = vorbix::FindMnemonic(name);
            for (size_t place = 0; place < s.operands.size(); ++place) {
                const int32_t rule =
                    catalogueRow < 0
                        ? -1
                        : vorbix::FindOperandRule(vorbix::VxMnemonicTable[size_t(catalogueRow)].code,
                                                  int32_t(place) + 1);
                const std::string_view devices = rule < 0 ? "" : vorbix::VxOperandTable[size_t(rule)].devices;
                s.operands[place] = fitting[0];
                for (size_t o : fitting)
                    if (devices.find(cases[o].text[0]) != std::string_view::npos) {
                        s.operands[place] = o;
                        break;
                    }
            }
            for (int round = 0; round < 2; ++round)
                for (size_t& kept : s.operands)
                    for (size_t o : fitting) {
                        const size_t before = kept;
                        kept = o;
                        if (EncoderVerdict(s) == 0) break;
                        kept = before;
                    }
            for (int32_t mode : {0, 1, 3, 5}) {
                ModeScope scope(mode);
                for (size_t place = 0; place < s.operands.size(); ++place) {
                    FunctionStatement t = s;
                    for (size_t o : fitting) {
                        t.operands[place] = o;
                        const std::vector<uint16_t> words = t.Words();
                        std::vector<uint8_t> nibbles;
                        for (uint16_t w : words)
                            for (int shift = 12; shift >= 0; shift -= 4)
                                nibbles.push_back(uint8_t(w >> shift & 0xF));
                        char text[100] = {};
                        const int32_t decoded = CodeToBoolean(nibbles.data(), int32_t(words.size()), text);
                        const int32_t expected = EncoderVerdict(t);
                        const bool right = decoded == expected && (decoded != 0 || t.Text() == text);
                        if (decoded == 0) taken[o] = true;
                        if (!right && ++failures <= 20)
                            ADD_FAILURE() << WordText(words) << " (\"" << t.Text() << "\") in mode " << mode
                                          << " decodes with " << decoded << " to \"" << text
                                          << "\"; the encoder's answer is " << expected;
                    }
                }
            }
        }
    EXPECT_EQ(failures, 0);
    for (size_t o = 0; o < cases.size(); ++o)
        EXPECT_EQ(taken[o], !cases[o].neverTaken) << cases[o].text;
}

} // namespace
} // namespace qv::test
