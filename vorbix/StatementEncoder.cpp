#include "vorbix/StatementEncoder.h"

#include "vorbix/BasicEncoder.h"
#include "vorbix/CharClass.h"
#include "vorbix/CompactEncoder.h"
#include "vorbix/EncodeContext.h"
#include "vorbix/ExclusionLists.h"
#include "vorbix/FncForms.h"
#include "vorbix/InstructionLimits.h"
#include "vorbix/ModeSerial.h"
#include "vorbix/OperandCheck.h"
#include "vorbix/OperandEncoder.h"
#include "vorbix/StatementFields.h"
#include "vorbix/Vorbix.h"
#include "vorbix/VorbixCatalogue.h"

namespace qv::vorbix {

namespace {

// One code word per character: an ASC takes its function word, eight text words and the words of
// its destination.
constexpr size_t kAscTextLength = 8;

// Phase 1: every operand against its row, before any word is written.
bool CheckOperands(const MnemonicRow& row, const StatementFields& f) {
    // The mnemonic is field 1, so a statement has as many commas as operands; a missing and a
    // surplus operand are both refused here.
    if (f.Commas() != row.operandCount) return false;
    for (int32_t p = 1; p <= row.operandCount; ++p) {
        const int32_t r = FindOperandRule(row.code, p);
        std::string_view t;
        if (r < 0 || !f.Field(p + 1, t)) return false;
        // VxOperandTable and VxOperandDeviceMask share the index r, so their rows must stay in
        // step.
        const OperandRule& rule = VxOperandTable[r];
        if (!CheckOperand(t, VxOperandDeviceMask[r], !rule.devices.empty() && rule.devices[0] == 'P',
                          rule.operandKind))
            return false;
    }
    return true;
}

// DHSCR whose destination is the counter itself: the same counter as
// operand 2 (first five characters), C200 or above.
bool CheckDhscrCounter(std::string_view counter, std::string_view dest, int32_t kind, int32_t mode) {
    if (counter.substr(0, 5) != dest.substr(0, 5) || !CheckOperandForm(dest, kind, mode)) return false;
    // Position 1 skips the device letter: C235 reads as 235 and passes, C199 is refused.
    size_t pos = 1;
    return ReadDecimal(dest, pos) >= 200;
}

// Builds the function form: the function word, then the words of each operand in order.
// CheckOperands has already matched the operands to their rules; what is added here is the form
// check for the mode, before each operand is coded.
int32_t EncodeFncInstruction(uint16_t firstWord, int32_t code, int32_t operandCount, const StatementFields& f,
                             const EncodeContext& ctx, CodeWords& out) {
    if (!out.Add(firstWord)) return 0;
    for (int32_t p = 1; p <= operandCount; ++p) {
        const int32_t r = FindOperandRule(code, p);
        std::string_view t;
        if (r < 0 || !f.Field(p + 1, t)) return 0;
        const int32_t kind = VxOperandTable[r].operandKind;
        // A DHSCR destination that starts with another letter takes the ordinary form check below.
        if (code == kCodeDhscr && p == 3 && !t.empty() && t[0] == 'C') {
            std::string_view counter;
            if (!f.Field(3, counter) || !CheckDhscrCounter(counter, t, kind, ctx.mode)) return 0;
        } else if (!CheckOperandForm(t, kind, ctx.mode)) {
            return 0;
        }
        if (!EncodeOperand(t, kind, ctx.ranges, out)) return 0;
    }
    return out.count;
}

// "ASC text destination": the text from the fifth character up to the last
// blank (1 to 8 characters, blanks allowed), then the destination.
int32_t EncodeAsc(int32_t row, std::string_view s, const EncodeContext& ctx, CodeWords& out) {
    // For "ASC AB CD D300" the last blank is at 9, so the text is "AB CD" and the destination
    // D300. The bounds 5 and 12 hold the text to 1 to 8 characters.
    const size_t lastBlank = s.rfind(' ');
    if (lastBlank == std::string_view::npos || lastBlank < 5 || lastBlank > 4 + kAscTextLength) return 0;
    const std::string_view text = s.substr(4, lastBlank - 4);
    const std::string_view dest = s.substr(lastBlank + 1);
    // The text counts as operand 1, so the destination follows the rule of operand 2.
    const int32_t r = FindOperandRule(kCodeAsc, 2);
    if (r < 0) return 0;
    const int32_t kind = VxOperandTable[r].operandKind;
    if (!CheckOperand(dest, VxOperandTable[r].devices, kind)) return 0;
    const FncForm& form = kRowFncForm[row];
    out.Add(MakeFncWord(form.fnc, form.pulse, form.is32));
    // "AB" gives C541, C542 and six times C520, the blank. The cast to uint8_t keeps a character
    // above 7F from spreading its sign into the high byte.
    for (size_t i = 0; i < kAscTextLength; ++i)
        out.Add(uint16_t(0xC500 | (i < text.size() ? uint8_t(text[i]) : uint8_t(' '))));
    if (!CheckOperandForm(dest, kind, ctx.mode) || !EncodeOperand(dest, kind, ctx.ranges, out)) return 0;
    return out.count;
}

// rowIndex selects from both VxMnemonicTable and kRowFncForm, so the two tables must keep the same
// row order.
int32_t EncodeInstruction(const StatementFields& f, int32_t rowIndex, const EncodeContext& ctx,
                          CodeWords& out) {
    const MnemonicRow& row = VxMnemonicTable[rowIndex];
    const int32_t code = row.code;
    // Statements starting with "ASC " were already taken by EncodeStatement. A text that gets here
    // still needs a blank before its destination, so "ASC,AB,D0" is refused.
    if (code == kCodeAsc) return EncodeAsc(rowIndex, f.Text(), ctx, out);
    if (code == kCodeOut || code == kCodeOutI) {
        if (!CheckCoilFields(f)) return 0;
    } else if (!CheckOperands(row, f)) {
        return 0;
    }
    // Basic instructions leave here and pass neither the limits check nor the function form.
    if (IsBasicCode(code)) return EncodeBasicInstruction(code, f, ctx, out);

    if (!CheckInstructionLimits(code, f, ctx.mode)) return 0;
    if (IsCompareCode(code) || IsMoveCode(code)) {
        std::string_view a, b;
        if (!f.Field(2, a) || !f.Field(3, b)) return 0;
        const CompactResult c =
            IsCompareCode(code) ? EncodeCompare(code, a, b, ctx, out) : EncodeMove(code, a, b, ctx, out);
        // Failed refuses the statement outright; only the remaining result, a compact form that
        // does not apply, goes on to the function form.
        if (c == CompactResult::Encoded) return out.count;
        if (c == CompactResult::Failed) return 0;
        // Drops whatever the compact attempt appended, so that the function word becomes the first
        // word.
        out.count = 0;
    }
    const FncForm& form = kRowFncForm[rowIndex];
    if (form.fnc < 0) return 0;
    return EncodeFncInstruction(MakeFncWord(form.fnc, form.pulse, form.is32), code, row.operandCount, f, ctx,
                                out);
}

// P n, n 0-255: 9000 and C000 + n.
int32_t EncodePointerLabel(std::string_view s, CodeWords& out) {
    const std::string_view digits = s.substr(1);
    if (!AllDigits(digits)) return 0;
    size_t pos = 0;
    const int64_t n = ReadDecimal(digits, pos);
    // The limit keeps the number within the low byte: P63 gives C03F, P255 gives C0FF.
    if (n > 255) return 0;
    out.Add(0x9000);
    out.Add(uint16_t(0xC000 + n));
    return 2;
}

// Returns 1 with one word added, 0 for a malformed label, or -1 for a number that belongs to no
// interrupt range.
int32_t EncodeInterruptLabel(std::string_view s, int32_t letters, CodeWords& out) {
    if (letters == 2) {
        // IA0 to ID1 (mode 5): 01, the letter, the digit.
        if (s.size() < 3 || s[1] < 'A' || s[1] > 'D' || !AllDigits(s.substr(2))) return 0;
        size_t pos = 2;
        const int64_t d = ReadDecimal(s, pos);
        if (d > 1) return 0;
        // The letter becomes its own hexadecimal digit: IB1 gives 01B1.
        out.Add(uint16_t(0x0100 | ((s[1] - 'A' + 0xA) << 4) | d));
        return 1;
    }
    const std::string_view digits = s.substr(1);
    if (!AllDigits(digits)) return 0;
    size_t pos = 0;
    const int64_t n = ReadDecimal(digits, pos);
    // I5 gives 0105, I30 gives 0503, I101 and I131 both give 0111, and I610 gives 020A. From 600
    // on, exactly three digits are required, so I0610 is refused.
    uint16_t word;
    if (n <= 9)
        word = uint16_t(0x0100 + n); // input interrupts
    else if (n <= 60) {
        if (n % 10 != 0) return -1;
        word = uint16_t(0x0500 + n / 10); // counter interrupts
    } else if (n <= 99)
        return -1;
    else if (n <= 599)
        word = uint16_t(0x0100 + 16 * (n / 100) + n % 10); // tens digit not coded
    else if (n <= 899 && digits.size() == 3)
        word = uint16_t(0x0200 + 0x100 * (n / 100 - 6) + n % 100); // timers
    else
        return -1;
    out.Add(word);
    return 1;
}

// A statement that names no instruction: a P or I label, else unknown.
int32_t EncodeLabel(std::string_view s, int32_t mode, CodeWords& out) {
    const int32_t letters = LetterCount(s);
    if (letters == 1) {
        if (s[0] == 'I') return EncodeInterruptLabel(s, 1, out);
        if (s[0] == 'P') return EncodePointerLabel(s, out);
        return -1;
    }
    // In other modes a label such as IA0 is unknown.
    if (letters == 2 && mode == kModeMV300 && s[0] == 'I') return EncodeInterruptLabel(s, 2, out);
    return -1;
}

} // namespace

int32_t EncodeStatement(std::string_view s, int32_t mode, CodeWords& out) {
    out.count = 0;
    const EncodeContext ctx{mode, DeviceRangesOf(mode)};
    // "ASC " keeps its blanks and is not subject to the exclusion lists.
    if (s.substr(0, 4) == "ASC ") return EncodeAsc(FindMnemonic("ASC"), s, ctx, out);
    const StatementFields fields(s);
    std::string_view mnemonic;
    // Fails for an empty statement and for a mnemonic of 15 characters or more.
    if (!fields.Field(1, mnemonic)) return -2;
    const int32_t row = FindMnemonic(mnemonic);
    // Tested before the row is known to exist, so labels, with a negative row, pass through the
    // exclusion lists too.
    if (IsExcluded(mode, row, mnemonic)) return -1;
    if (row >= 0) return EncodeInstruction(fields, row, ctx, out);
    return EncodeLabel(s, mode, out);
}

} // namespace qv::vorbix

using namespace qv::vorbix;

extern "C" {

// codeText is written only on success and otherwise keeps its content, so look at the result
// first. With a null codeText the call only validates.
VORBIX_API int32_t ParseBooleanStatement(const char* statement, char* codeText) {
    if (statement == nullptr) return -2;
    CodeWords words;
    const int32_t result = EncodeStatement(statement, CurrentMode(), words);
    if (result >= 1 && codeText != nullptr) WriteCodeText(words, codeText);
    return result;
}

// Gives the same result as ParseBooleanStatement without the words: for an accepted statement, the
// number of words it takes.
VORBIX_API int32_t GetInstSetNum(const char* statement) {
    if (statement == nullptr) return -2;
    CodeWords words;
    return EncodeStatement(statement, CurrentMode(), words);
}

} // extern "C"
