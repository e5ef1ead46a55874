#include "vorbix/DecodedStatementCheck.h"

#include "vorbix/CodeWords.h"
#include "vorbix/DecodedTextCheck.h"
#include "vorbix/DeviceNumbering.h"
#include "vorbix/ExclusionLists.h"
#include "vorbix/InstructionLimits.h"
#include "vorbix/OperandCheck.h"
#include "vorbix/OperandEncoder.h"
#include "vorbix/VorbixCatalogue.h"

#include <array>

namespace qv::vorbix {

namespace {

using Form = DecodedOperand::Form;

// The encoder reads no operand of more than 14 characters.
constexpr size_t kLongestOperand = 14;

// What the operand checks ask of an operand rule, gathered once per rule.
struct RuleTraits {
    // The letters an operand may begin with, one bit per letter, by what
    // ends it: no index, V or Z. All empty for a rule without coding.
    uint32_t letters[3] = {0, 0, 0};
    uint32_t listed = 0; // the device letters of the rule
    // Whether its operands may end with no index, V or Z.
    bool indexAllowed[3] = {true, false, false};
    uint8_t words = 0;    // the words of its coding; 0: no operand of the function form
    bool word = false;    // a 16- or 32-bit word operand
    bool noIndex = false; // a 16- or 32-bit word operand without index
    bool sixteen = false; // a 16-bit word operand, with or without index
};

consteval std::array<RuleTraits, kOperandRuleCount> BuildRuleTraits() {
    constexpr uint32_t kAll = ~0u, kSingleBits = DeviceMask("X,Y,M,S"), kIndexRegisters = DeviceMask("Z,V");
    std::array<RuleTraits, kOperandRuleCount> t{};
    for (size_t i = 0; i < t.size(); ++i) {
        const int32_t kind = VxOperandTable[i].operandKind;
        RuleTraits& r = t[i];
        r.words = uint8_t(OperandWordCount(kind));
        r.word = kind == OperandKind::Word16 || kind == OperandKind::Word32;
        r.noIndex = kind == OperandKind::Word16NoIndex || kind == OperandKind::Word32NoIndex;
        r.sixteen = kind == OperandKind::Word16 || kind == OperandKind::Word16NoIndex;
        r.listed = VxOperandDeviceMask[i];
        // Bits, ranges and 16-bit words end with V or Z, 32-bit bits and
        // words with Z only.
        const bool v =
            kind == OperandKind::Bit || kind == OperandKind::Range16 || kind == OperandKind::Word16;
        const bool z = v || kind == OperandKind::Bit32 || kind == OperandKind::Word32;
        r.indexAllowed[DecodedOperand::kIndexV] = v;
        r.indexAllowed[DecodedOperand::kIndexZ] = z;
        if (r.words == 0) continue;
        // A single bit is never a word operand; the kinds without index take
        // no H and no P.
        uint32_t plain = r.listed & (r.word ? ~kSingleBits : kAll);
        if (r.noIndex) plain &= ~DeviceMask("H,P");
        // An index register takes no index in a word operand.
        const uint32_t indexed = plain & (r.word ? ~kIndexRegisters : kAll);
        r.letters[DecodedOperand::kNoIndex] = plain;
        r.letters[DecodedOperand::kIndexV] = v ? indexed : 0;
        r.letters[DecodedOperand::kIndexZ] = z ? indexed : 0;
    }
    return t;
}

constexpr std::array<RuleTraits, kOperandRuleCount> kRuleTraits = BuildRuleTraits();

bool LetterAllowed(const RuleTraits& r, char letter, uint8_t index) {
    return InMask(r.letters[index], letter);
}

// A constant fits the words of its coding: two words hold 16 bits.
bool FitsCodingWords(int64_t value, const RuleTraits& r) {
    return r.words == 4 ? (value >= INT32_MIN && value <= INT32_MAX) : (value >= -32768 && value <= 32767);
}

bool BitGroupPasses(const DecodedOperand& op, const RuleTraits& r, const DeviceRanges& ranges) {
    // Only single-digit groups of X, Y, M and S have a coding.
    if (op.group < 1 || op.group > 8 || !IsBitDeviceLetter(op.letter)) return false;
    // Word operands take groups of their listed devices; word operands
    // without index take any group, but not indexed.
    if (r.word) {
        if (!InMask(r.listed, op.letter) || !r.indexAllowed[op.index]) return false;
    } else if (!r.noIndex || op.index != 0) {
        return false;
    }
    // A 16-bit word holds four groups of four bits, a 32-bit word eight.
    if (r.sixteen && (op.group > 4 || (op.index == 0 && op.size > 7))) return false;
    return GroupEndsInside(op.letter, op.value, op.group) && GetBitAddress(op.letter, op.value, ranges) >= 0;
}

// The operand's text through the encoder's own checks.
bool TextPasses(std::string_view text, int32_t rule, int32_t mode, const DeviceRanges& ranges) {
    const OperandRule& r = VxOperandTable[size_t(rule)];
    const int32_t kind = r.operandKind;
    if (!CheckOperand(text, VxOperandDeviceMask[size_t(rule)], !r.devices.empty() && r.devices[0] == 'P',
                      kind))
        return false;
    if (!CheckOperandForm(text, kind, mode)) return false;
    CodeWords scratch;
    return EncodeOperand(text, kind, ranges, scratch);
}

// What CheckOperand, CheckOperandForm and EncodeOperand say of the
// operand's text at the rule, from the operand's form.
bool OperandPasses(const DecodedOperand& op, const char* statement, int32_t rule, int32_t mode,
                   const DeviceRanges& ranges) {
    const char* text = statement + op.start;
    const RuleTraits& r = kRuleTraits[size_t(rule)];
    if (op.size > kLongestOperand) return false;
    switch (op.form) {
    case Form::WordDevice:
        // W and F have numbers only in the modes that offer them, so their
        // range also answers whether the mode has them.
        return LetterAllowed(r, op.letter, op.index) && GetWordValue(op.letter, op.value, ranges) >= 0;
    case Form::BitDevice:
        return LetterAllowed(r, op.letter, op.index) && GetBitAddress(op.letter, op.value, ranges) >= 0;
    case Form::Decimal:
        return LetterAllowed(r, 'K', op.index) && FitsCodingWords(op.value, r) && !(r.sixteen && op.size > 7);
    case Form::Hex:
        // With an index the word kinds take H only when its first digit is
        // a letter.
        if (!LetterAllowed(r, 'H', op.index) || (r.words == 2 && op.value > 0xFFFF)) return false;
        return !(r.word && op.index != 0 && !(op.size > 1 && text[1] >= 'A'));
    case Form::Pointer:
        return LetterAllowed(r, 'P', op.index);
    case Form::BitGroup:
        return r.words != 0 && BitGroupPasses(op, r, ranges);
    case Form::Text:
        break;
    }
    return r.words != 0 && TextPasses(std::string_view(text, op.size), rule, mode, ranges);
}

} // namespace

int32_t CheckDecodedStatement(const DecodedStatement& s, std::string_view text, int32_t mode,
                              const DeviceRanges& ranges) {
    if (s.row < 0) return CheckDecodedText(text, mode);
    const MnemonicRow& row = VxMnemonicTable[size_t(s.row)];
    if (s.operandCount != row.operandCount) return CheckDecodedText(text, mode);
    // The encoder's steps for such a statement: the mode's exclusions, each
    // operand against its rule and its coding, the instruction's limits.
    if (IsExcluded(mode, s.row, {})) return -2;
    const int32_t firstRule = FindOperandRule(row.code, 1);
    for (int32_t i = 0; i < s.operandCount; ++i)
        if (!OperandPasses(s.operand[i], text.data(), firstRule + i, mode, ranges)) return -1;
    if (HasInstructionLimits(row.code)) {
        std::string_view operands[kMaxDecodedOperands];
        for (int32_t i = 0; i < s.operandCount; ++i)
            operands[i] = std::string_view(text.data() + s.operand[i].start, s.operand[i].size);
        if (!CheckInstructionLimits(row.code, std::span(operands, size_t(s.operandCount)), mode)) return -1;
    }
    return 0;
}

} // namespace qv::vorbix
