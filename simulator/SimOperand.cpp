/*
 * Turns operand text into SimOperand records without looking at the device image. Reads and writes
 * each classify the text by its number of letters and its first letter as a cell or constant, an
 * indexed device, a bit group or an indexed group. The finished record is then compared with the
 * text to learn whether the next device can be reached by raising the number alone. Text that fits
 * no form comes back as a default record, whose kind is Refused. Binding to an image cell is a
 * separate, later step, because it needs the device ranges.
 */
#include "simulator/SimOperand.h"

#include "core/statement/CanonicalOperandText.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "simulator/SimDeviceRanges.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv {

namespace {

// X and Y are numbered in octal, so the text X10 names cell 8.
bool IsOctalDeviceLetter(char letter) {
    return letter == 'X' || letter == 'Y';
}

bool HasChar(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// The index part of a split operand (Z1, V3): at least two characters and a
// letter the width admits (Z only at 32 bits).
bool ResolveIndexPart(const std::string& part, int32_t width, SimOperand& op) {
    if (part.size() < 2) return false;
    const char letter = part[0];
    // At 32 bits the index is the V:Z pair named by its Z register, so V is refused there; at the
    // other widths both letters pass.
    if (letter != 'Z' && (width == 32 || letter != 'V')) return false;
    op.indexLetter = letter;
    op.indexNumber = SimParseNumber(std::string_view(part).substr(1), 10);
    op.indexWidth = width == 32 ? 32 : 16;
    return true;
}

// Kn<device>Zm: the group of the first two parts moved by the third.
SimOperand ResolveIndexedGroup(std::string_view text, int32_t width) {
    std::vector<std::string> parts;
    ParseOperandList(text, parts);
    if (parts.size() != 3) return {};
    const std::string& index = parts[2];
    if (index.size() < 2 || (index[0] != 'Z' && index[0] != 'V')) return {};
    // K4M0Z1 arrives as K4, M0 and Z1. Joining the first two lets ResolveBitGroup apply its own
    // rules for the bit count and for octal numbers.
    SimOperand op = ResolveBitGroup(parts[0] + parts[1]);
    if (op.kind != SimOperandKind::Group) return {};
    op.kind = SimOperandKind::IndexedGroup;
    op.indexLetter = index[0];
    op.indexNumber = SimParseNumber(std::string_view(index).substr(1), 10);
    // A V index is accepted in a 32-bit statement too, but is read as 16 bits; only Z widens to
    // the pair.
    op.indexWidth = index[0] == 'Z' && width == 32 ? 32 : 16;
    return op;
}

// Base device and index register (D10Z1, HFFZ0).
SimOperand ResolveIndexedDevice(std::string_view text, int32_t width, int32_t cellWidth, bool octalXY) {
    std::vector<std::string> parts;
    ParseOperandList(text, parts);
    if (parts.size() != 2 || parts[0].empty()) return {};
    SimOperand op;
    // The index part fills only the index fields, and a refusal returns a fresh record so that no
    // half-filled one gets out.
    if (!ResolveIndexPart(parts[1], width, op)) return {};
    op.kind = SimOperandKind::Indexed;
    op.letter = parts[0][0];
    // Hexadecimal applies to the base alone: HFFZ0 gets the number 255, and the index register is
    // added when the operand is read.
    const int radix = op.letter == 'H' ? 16 : (octalXY && IsOctalDeviceLetter(op.letter)) ? 8 : 10;
    op.number = SimParseNumber(std::string_view(parts[0]).substr(1), radix);
    op.width = cellWidth;
    return op;
}

// No range is checked here. A number outside the model's ranges still makes a Cell, which
// BindSimOperand leaves unbound and LoadCell or StoreCell refuses.
SimOperand SimpleCell(char letter, std::string_view digits, int radix, int32_t width) {
    SimOperand op;
    op.kind = SimOperandKind::Cell;
    op.letter = letter;
    op.number = SimParseNumber(digits, radix);
    op.width = width;
    return op;
}

bool IsDigitAt(std::string_view text, size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (IsDigitAt(text, pos))
        ++pos;
    return pos;
}

} // namespace

bool SimSuccessorMovesNumber(std::string_view text, const SimOperand& op) {
    const bool group = op.kind == SimOperandKind::Group || op.kind == SimOperandKind::IndexedGroup;
    const bool indexed = op.kind == SimOperandKind::Indexed || op.kind == SimOperandKind::IndexedGroup;
    if (op.kind == SimOperandKind::Refused) return false;
    // Constants step through their texts (K12 is read as a group prefix by
    // the successor rule), and a V or Z base loses its index there.
    if (!group && (op.letter == 'K' || op.letter == 'H' || op.letter == 'E')) return false;
    if (op.kind == SimOperandKind::Indexed && (op.letter == 'V' || op.letter == 'Z')) return false;
    if (op.letter < 'A' || op.letter > 'Z') return false;
    size_t pos = 0;
    if (group) {
        // The group prefix must be exactly K and one digit. For K4M0 groupBits is 16, so the
        // second character must be 4 and the third M; K04M0 fails and its successor has to be
        // found from the text.
        if (text.size() < 3 || text[0] != 'K' || text[1] != char('0' + op.groupBits / 4) ||
            text[2] != op.letter)
            return false;
        pos = SkipDigits(text, 3);
    } else {
        if (text.empty() || text[0] != op.letter) return false;
        pos = SkipDigits(text, 1);
    }
    // The digits must reach the end of the text, since anything left over would be carried into
    // the successor's text but is not in the record.
    if (!indexed) return pos == text.size();
    if (pos >= text.size() || text[pos] != op.indexLetter || !IsDigitAt(text, pos + 1)) return false;
    return SkipDigits(text, pos + 1) == text.size();
}

int32_t SimParseNumber(std::string_view digits, int radix) {
    // strtoul needs a terminated string, which a view into a longer text does not give.
    const std::string text(digits);
    const unsigned long value = std::strtoul(text.c_str(), nullptr, radix);
    // Taking the low 32 bits turns -5 into the int32_t -5 and hexadecimal FFFFFFFF into -1. Text
    // without digits gives 0.
    return int32_t(uint32_t(value));
}

SimOperand ResolveBitGroup(std::string_view text) {
    std::vector<std::string> parts;
    ParseOperandList(text, parts);
    if (parts.size() != 2 || parts[0].size() < 2 || parts[0][0] != 'K' || parts[1].empty()) return {};
    const int32_t n = SimParseNumber(std::string_view(parts[0]).substr(1), 10);
    // At most 8 digits of 4 bits keeps a group within one 32-bit value. Zero is allowed and makes
    // a group without cells.
    if (n < 0 || n > 8) return {};
    SimOperand op;
    op.kind = SimOperandKind::Group;
    op.groupBits = 4 * n;
    op.letter = parts[1][0];
    // K2X10 becomes 8 bits from cell 8, thus cells 8 to 15.
    op.number = SimParseNumber(std::string_view(parts[1]).substr(1), IsOctalDeviceLetter(op.letter) ? 8 : 10);
    return op;
}

namespace {

// What a read or a write makes of the text, before its successor is looked at.
SimOperand ClassifyReadOperand(std::string_view text, int32_t width) {
    if (text.size() <= 1) return {};
    const char first = text[0];
    // A float constant keeps its bit pattern in number, so 1.0 is held as 0x3F800000. Its width is
    // 32 whatever width was asked for, as LoadCell reads E at 32 bits only.
    if (first == 'E') {
        const float f = FloatConstantValue(text);
        uint32_t pattern = 0;
        std::memcpy(&pattern, &f, sizeof pattern);
        SimOperand op;
        op.kind = SimOperandKind::Cell;
        op.letter = 'E';
        op.number = int32_t(pattern);
        op.width = 32;
        return op;
    }
    int32_t letters = CountLetters(text);
    // Hexadecimal digits A to F are letters as well, so a count would misjudge HFF. Only a Z or V
    // marks an index: HFF counts as one letter, HFFZ0 as two.
    if (first == 'H') letters = HasChar(text, 'Z') || HasChar(text, 'V') ? 2 : 1;
    const int32_t cellWidth = width == 32 ? 32 : 16;
    switch (letters) {
    case 1:
        if (width == 32 || width == 16)
            return SimpleCell(first, text.substr(1), first == 'H' ? 16 : 10, width);
        if (width == 0) return SimpleCell(first, text.substr(1), IsOctalDeviceLetter(first) ? 8 : 10, 0);
        return {};
    case 2: {
        // A K text with a second letter is a group (K4M0) or an indexed constant (K10Z1); the
        // index letter tells them apart.
        const bool group = width == 32 ? first == 'K' && text.size() > 3 && !HasChar(text, 'Z')
                                       : first == 'K' && !HasChar(text, 'Z') && !HasChar(text, 'V');
        if (group) return ResolveBitGroup(text);
        return ResolveIndexedDevice(text, width, cellWidth, false);
    }
    case 3:
        return ResolveIndexedGroup(text, width);
    default:
        return {};
    }
}

SimOperand ClassifyWriteOperand(std::string_view text, int32_t width) {
    if (text.size() <= 1) return {};
    const char first = text[0];
    switch (CountLetters(text)) {
    case 1:
        // A constant such as K5 also resolves to a Cell here. It is StoreCell that refuses it,
        // having no case for K.
        return SimpleCell(first, std::string_view(text).substr(1), IsOctalDeviceLetter(first) ? 8 : 10,
                          width);
    case 2:
        if (first == 'K' && text.size() > 3 && !HasChar(text, 'Z')) return ResolveBitGroup(text);
        return ResolveIndexedDevice(text, width, width, true);
    case 3:
        return ResolveIndexedGroup(text, width);
    default:
        return {};
    }
}

} // namespace

SimOperand ResolveReadOperand(std::string_view text, int32_t width) {
    SimOperand op = ClassifyReadOperand(text, width);
    op.successorByNumber = SimSuccessorMovesNumber(text, op);
    return op;
}

SimOperand ResolveWriteOperand(std::string_view raw, int32_t width) {
    // Trimming comes before both steps, because a trailing blank would make the successor check
    // fail at the end of the text.
    const std::string text = Trim(raw);
    SimOperand op = ClassifyWriteOperand(text, width);
    op.successorByNumber = SimSuccessorMovesNumber(text, op);
    return op;
}

namespace {

// The cell of a plain operand at its width, by the range checks its reads
// and writes make; None where they would refuse it or go another way.
SimCell SimCellOf(const SimOperand& op, const SimDeviceRanges& r) {
    const int64_t n = op.number;
    switch (op.letter) {
    case 'K':
    case 'H':
        return op.width == 16 || op.width == 32 ? SimCell::Constant : SimCell::None;
    case 'E':
        return op.width == 32 ? SimCell::Constant : SimCell::None;
    case 'D':
        if (op.width == 16 && r.IsD(n)) return SimCell::D16;
        // A 32-bit cell needs its neighbour too. The last D of a range therefore stays None, and
        // the general way refuses it by the same test.
        return op.width == 32 && r.IsD(n) && r.IsD(n + 1) ? SimCell::D32 : SimCell::None;
    case 'W':
        if (op.width == 16 && r.IsW(n)) return SimCell::W16;
        return op.width == 32 && r.IsW(n) && r.IsW(n + 1) ? SimCell::W32 : SimCell::None;
    case 'T':
        if (op.width == 0 && r.IsT(n)) return SimCell::TContact;
        if (op.width == 16 && r.IsT(n)) return SimCell::T16;
        return op.width == 32 && r.IsT(n) && r.IsT(n + 1) ? SimCell::T32 : SimCell::None;
    // Only the contact is bound. A counter's value depends on whether it is a 16-bit or 32-bit
    // counter, which LoadCell and StoreCell sort out.
    case 'C':
        return op.width == 0 && r.IsC(n) ? SimCell::CContact : SimCell::None;
    case 'X':
        return op.width == 0 && r.IsX(n) ? SimCell::X : SimCell::None;
    case 'Y':
        return op.width == 0 && r.IsX(n) ? SimCell::Y : SimCell::None;
    case 'M':
        return op.width == 0 && r.IsM(n) ? SimCell::M : SimCell::None;
    case 'S':
        return op.width == 0 && r.IsS(n) ? SimCell::S : SimCell::None;
    default:
        return SimCell::None;
    }
}

} // namespace

void BindSimOperand(SimOperand& op, const SimDeviceRanges& ranges) {
    // Setting None for the other kinds also clears a binding left from an earlier state of the
    // record.
    op.cell = op.kind == SimOperandKind::Cell ? SimCellOf(op, ranges) : SimCell::None;
}

} // namespace qv
