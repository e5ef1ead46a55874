// Operands of the applied instructions and compare contacts, resolved at the
// widths their executors read and write them; the devices after a
// destination come from the successor rule.
#include "simulator/CSimCpu.h"
#include "simulator/SimInstruction.h"

#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// Slots of the result devices D, D+1 and D+2 of CMP and ZCP, written as bits.
void ResolveResultBits(SimInstruction& s, const std::string& d, int32_t firstSlot) {
    // Kept in a variable because the third device is the successor of the second. With firstSlot
    // 3, as for CMP, the bits land in slots 3, 4 and 5.
    const std::string d1 = CSimCpu::NextDevice(d);
    s.operands[size_t(firstSlot)] = ResolveWriteOperand(d, 0);
    s.operands[size_t(firstSlot + 1)] = ResolveWriteOperand(d1, 0);
    s.operands[size_t(firstSlot + 2)] = ResolveWriteOperand(CSimCpu::NextDevice(d1), 0);
}

// The letters the zone reset clears as word devices (a value; T and C also
// their contact).
bool IsSimWordDeviceLetter(char letter) {
    switch (letter) {
    case 'D':
    case 'T':
    case 'V':
    case 'C':
    case 'Z':
    case 'W':
        return true;
    default:
        return false;
    }
}

// An operand that DECO and ENCO take bit by bit: X, Y, M or S.
bool IsSimBitDeviceText(const std::string& text) {
    return !text.empty() && std::string_view("XYMS").find(text[0]) != std::string_view::npos;
}

// The devices after an operand text: the text itself, then count - 1
// successors, each resolved for a write at the width.
void ResolveWriteRun(std::vector<SimOperand>& out, std::string text, int32_t count, int32_t width) {
    // The push comes before the step, so the first entry is the text itself. The text is taken by
    // value because the loop overwrites it.
    for (int32_t k = 0; k < count; ++k, text = CSimCpu::NextDevice(text))
        out.push_back(ResolveWriteOperand(text, width));
}

// PRUN: an M group of three digits or more is read or written as the group
// of two digits at its first device and the rest at the device ten above
// (K4M0: K2M0 and K2M10; K3M0: K2M0 and K1M10).
bool SimSplitsMGroup(const std::string& text, const SimOperand& whole) {
    // Indexed groups count as well. The length test comes first in the chain because the
    // characters at 1 and 2 are read after it; K2M0 fails on its digit and stays whole.
    const bool group = whole.kind == SimOperandKind::Group || whole.kind == SimOperandKind::IndexedGroup;
    return group && text.size() >= 3 && text[0] == 'K' && text[2] == 'M' && text[1] >= '3' && text[1] <= '9';
}

// Both halves start as copies of the whole operand, so whatever else it holds, such as an index,
// is kept and only number and width change. For K4M0 the low half has 8 bits at M0 and the high
// half 8 bits at M10; for K3M0 the odd digit gives the high half 4 bits.
void ResolveMGroupHalves(const std::string& text, const SimOperand& whole, SimOperand& low,
                         SimOperand& high) {
    low = high = whole;
    low.groupBits = 8;
    high.number += 10;
    high.groupBits = (text[1] - '0') % 2 == 0 ? 8 : 4;
}

} // namespace

// Works on the raw text because the string may hold blanks that a split into tokens would lose.
// "ASC AB CD D10" has its first blank at 3 and its last at 9, so the source is the 5 characters
// "AB CD" and the destination is D10. It fills slot 1; slot 0 comes from the ASC case of
// DecodeSimAppliedOperands.
void DecodeSimAscText(SimInstruction& s, std::string_view text) {
    // The destination is the last token; the text runs from after the blank
    // behind the mnemonic to the blank before the destination, blanks and
    // all.
    const std::string trimmed = Trim(text);
    const size_t afterMnemonic = trimmed.find(' ');
    const size_t beforeDestination = trimmed.rfind(' ');
    // With a single blank, as in "ASC D10", both searches give the same position; there is no text
    // between them and the instruction is left as it was.
    if (afterMnemonic == std::string::npos || beforeDestination == afterMnemonic) return;
    s.Texts().sourceText = trimmed.substr(afterMnemonic + 1, beforeDestination - afterMnemonic - 1);
    s.Texts().destinationText = trimmed.substr(beforeDestination + 1);
    s.operands[1] = ResolveWriteOperand(s.Texts().destinationText, 16);
}

// Gives each operation its own slot layout, which its executor must follow, so moving a slot here
// means changing the executor too. t holds the operands without the mnemonic. needed is the number
// of operands the instruction takes, not of slots filled: CMP takes 3 but fills slots 0 to 5.
// Width 0 stands for a bit, and a device that is both read and written gets one slot for each.
void DecodeSimAppliedOperands(SimInstruction& s, const std::vector<std::string>& t) {
    const int32_t w = s.is32 ? 32 : 16;
    // Counts operands from 1, so k must not be 0. A missing operand gives an empty text; that text
    // is static because the caller receives a reference to it.
    auto token = [&](size_t k) -> const std::string& {
        static const std::string none;
        return k <= t.size() ? t[k - 1] : none;
    };
    // Slots count from 0 and operands from 1, so read(0, 1, w) puts the first operand in the first
    // slot.
    auto read = [&](size_t slot, size_t k, int32_t width) {
        s.operands[slot] = ResolveReadOperand(token(k), width);
    };
    // Takes a text rather than an operand number because many destinations are successors or fixed
    // devices such as M8029.
    auto write = [&](size_t slot, const std::string& text, int32_t width) {
        s.operands[slot] = ResolveWriteOperand(text, width);
    };
    // A floating-point source whose text is a K or H constant is an integer.
    auto integer = [&](int32_t slot, size_t k) {
        // One bit for each slot: slot 0 sets 1, slot 1 sets 2 and slot 2 sets 4, so several
        // constants can be marked together.
        if (!token(k).empty() && (token(k)[0] == 'K' || token(k)[0] == 'H')) s.special |= uint8_t(1u << slot);
    };
    switch (s.op) {
    case SimOp::CompareLD:
    case SimOp::CompareAND:
    case SimOp::CompareOR:
        s.needed = 2;
        read(0, 1, w), read(1, 2, w);
        break;
    case SimOp::MOV:
    case SimOp::CML:
    case SimOp::BCD:
    case SimOp::BIN:
        s.needed = 2;
        read(0, 1, w), write(1, token(2), w);
        break;
    case SimOp::CMP:
        s.needed = 3;
        // The first result device is also resolved for reading, in slot 2, so the written bits
        // start at slot 3.
        read(0, 1, w), read(1, 2, w), read(2, 3, 0);
        ResolveResultBits(s, token(3), 3);
        break;
    case SimOp::ZCP:
        s.needed = 4;
        read(0, 1, w), read(1, 2, w), read(2, 3, w), read(3, 4, 0);
        ResolveResultBits(s, token(4), 4);
        break;
    case SimOp::SMOV:
        s.needed = 5;
        for (size_t k = 1; k <= 5; ++k)
            read(k - 1, k, 16);
        // The fourth operand is already in slot 3 for reading; this is the same device for
        // writing.
        write(5, token(4), 16);
        s.operands[6] = ResolveReadOperand("M8168", 0);
        break;
    case SimOp::BMOV:
    case SimOp::FMOV:
        s.needed = 3;
        // No write slot is filled: the destination goes on as a read operand and as text.
        read(0, 1, w), read(1, 2, w), read(2, 3, w);
        s.operands[3] = ResolveReadOperand("M8024", 0);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(2);
        break;
    case SimOp::XCH:
        s.needed = 2;
        s.operands[0] = ResolveReadOperand("M8160", 0);
        read(1, 1, w), read(2, 2, w), write(3, token(1), w), write(4, token(2), w);
        // Compares the texts as written, not the devices they resolve to.
        s.special = token(1) == token(2);
        break;
    case SimOp::ADD:
    case SimOp::SUB:
    case SimOp::WAND:
    case SimOp::WOR:
    case SimOp::WXOR:
        s.needed = 3;
        read(0, 1, w), read(1, 2, w), write(2, token(3), w);
        break;
    case SimOp::MUL:
        s.needed = 3;
        // The result is 32 bits wide even for 16-bit factors, so its second part starts two
        // devices on: with D10 as destination, slot 2 is D10 and slot 3 is D12.
        read(0, 1, w), read(1, 2, w), write(2, token(3), 32);
        write(3, CSimCpu::NextDevice(CSimCpu::NextDevice(token(3))), 32);
        break;
    case SimOp::DIV: {
        s.needed = 3;
        read(0, 1, w), read(1, 2, w), write(2, token(3), w);
        const std::string& d = token(3);
        // Looks through the whole text, not just its first letter, so a group such as K4M0 is
        // marked as well as a plain M0.
        s.special = d.find_first_of("YMS") != std::string::npos;
        const std::string next = CSimCpu::NextDevice(d);
        // The second result follows the first without overlap: for D10 it goes to D11 at 16 bits,
        // and to D12 at 32 bits, where the first takes D10 and D11.
        write(3, s.is32 ? CSimCpu::NextDevice(next) : next, w);
        break;
    }
    case SimOp::INC:
    case SimOp::DEC:
    case SimOp::NEG:
        s.needed = 1;
        read(0, 1, w), write(1, token(1), w);
        break;
    case SimOp::TCMP: {
        s.needed = 5;
        // The order of the pushes fixes the indexes in extra: 0 to 2 hold the compare values, 3 to
        // 5 the time record and 6 to 8 the result bits.
        for (size_t k = 1; k <= 3; ++k)
            s.Texts().extra.push_back(ResolveReadOperand(token(k), 16));
        std::string time = token(4), result = token(5);
        for (int32_t k = 0; k < 3; ++k, time = CSimCpu::NextDevice(time))
            s.Texts().extra.push_back(ResolveReadOperand(time, 16));
        for (int32_t k = 0; k < 3; ++k, result = CSimCpu::NextDevice(result))
            s.Texts().extra.push_back(ResolveWriteOperand(result, 0));
        break;
    }
    case SimOp::TKY: {
        s.needed = 3;
        read(0, 2, w), write(1, token(2), w);
        std::string key = token(1), flag = token(3);
        // Ten key bits come first, at indexes 0 to 9 of extra, then eleven flag bits at 10 to 20.
        for (int32_t k = 0; k < 10; ++k, key = CSimCpu::NextDevice(key))
            s.Texts().extra.push_back(ResolveReadOperand(key, 0));
        for (int32_t k = 0; k < 11; ++k, flag = CSimCpu::NextDevice(flag))
            s.Texts().extra.push_back(ResolveWriteOperand(flag, 0));
        break;
    }
    case SimOp::STMR: {
        s.needed = 3;
        // Skips the device letter, so T10 gives 10. The min keeps substr from throwing when the
        // operand is missing and its text is empty.
        s.number =
            SimParseNumber(std::string_view(token(1)).substr(std::min<size_t>(1, token(1).size())), 10);
        read(0, 2, 16);
        std::string output = token(3);
        for (size_t k = 1; k <= 4; ++k, output = CSimCpu::NextDevice(output))
            write(k, output, 0);
        break;
    }
    case SimOp::TTMR: {
        s.needed = 2;
        const std::string next = CSimCpu::NextDevice(token(1));
        // The first device is only written, while its successor is both read (slot 1) and written
        // (slot 2).
        write(0, token(1), 16);
        s.operands[1] = ResolveReadOperand(next, 16);
        write(2, next, 16);
        read(3, 2, 16);
        break;
    }
    case SimOp::INCD: {
        s.needed = 4;
        // The last operand takes slot 0. Slots 1 and 2 are the second operand, read and written,
        // and slots 3 and 4 its successor likewise. The first and third operands are kept as texts
        // only.
        read(0, 4, 16);
        const std::string next = CSimCpu::NextDevice(token(2));
        read(1, 2, 16), write(2, token(2), 16);
        s.operands[3] = ResolveReadOperand(next, 16);
        write(4, next, 16);
        write(5, "M8029", 0);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(3);
        break;
    }
    case SimOp::ABSD:
        s.needed = 4;
        // The first and third operands get no slot here; they are passed on as texts.
        read(0, 4, w), read(1, 2, w);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(3);
        break;
    case SimOp::ROR:
    case SimOp::ROL:
    case SimOp::RCR:
    case SimOp::RCL:
        s.needed = 2;
        // The rotated device is the first operand, so slot 2 writes back to what slot 0 reads.
        read(0, 1, w), read(1, 2, w), write(2, token(1), w);
        break;
    case SimOp::SFTR:
    case SimOp::SFTL:
    case SimOp::WSFR:
    case SimOp::WSFL: {
        // The bit shifts move bits, the word shifts words.
        const int32_t item = s.op == SimOp::WSFR || s.op == SimOp::WSFL ? 16 : 0;
        s.needed = 4;
        // The two counts come first and are read as 16-bit words whatever is shifted; only the
        // source and destination use the item width.
        read(0, 3, 16), read(1, 4, 16), read(2, 1, item), read(3, 2, item), write(4, token(2), item);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(2);
        break;
    }
    case SimOp::SFWR:
        s.needed = 3;
        // Slot 0 reads and slot 3 writes the second operand, the head of the queue; slot 2 holds
        // the value that goes in.
        read(0, 2, w), read(1, 3, w), read(2, 1, w), write(3, token(2), w);
        s.Texts().destinationText = token(2);
        break;
    case SimOp::SFRD:
        s.needed = 3;
        // Mirrors SFWR: here the head is the first operand, read in slot 0 and written back in
        // slot 3, and slot 2 takes the value that comes out.
        read(0, 1, w), read(1, 3, w), write(2, token(2), w), write(3, token(1), w);
        s.Texts().sourceText = token(1);
        break;
    case SimOp::ZRST: {
        s.needed = 2;
        const std::string& first = token(1);
        const char letter = first.empty() ? 0 : first[0];
        // The first device is resolved twice, here as a word if its letter has a value and below
        // as a bit, because T and C have both a value and a contact.
        write(0, first, IsSimWordDeviceLetter(letter) ? 16 : 0);
        write(1, first, 0);
        write(2, token(2), 0);
        // Marks a range whose two ends share a device letter: D0 to D10 gives 1, D0 to M10 gives
        // 0, and so does a missing end.
        s.special = !first.empty() && !token(2).empty() && letter == token(2)[0];
        s.Texts().sourceText = first;
        break;
    }
    case SimOp::SUM:
    case SimOp::SQR:
        s.needed = 2;
        read(0, 1, w), write(1, token(2), w);
        break;
    case SimOp::BON:
        s.needed = 3;
        // Slot order differs from operand order: the third operand is read into slot 1 and the
        // second, the result bit, is written through slot 2.
        read(0, 1, w), read(1, 3, w), write(2, token(2), 0);
        break;
    case SimOp::MEAN:
        s.needed = 3;
        // The third operand goes to slot 0, ahead of the first device of the table in slot 1.
        read(0, 3, w), read(1, 1, w), write(2, token(2), w);
        s.Texts().sourceText = token(1);
        if (s.is32 && SimTableStepsPairs(token(1))) s.special = SimDoubleStep::Source;
        break;
    case SimOp::SER:
        s.needed = 4;
        read(0, 1, w), read(1, 2, w), read(2, 4, w), write(3, token(3), w);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(3);
        // The source and destination marks are set independently, so neither, one or both can be
        // on. The 16-bit form sets neither.
        if (s.is32 && SimTableStepsPairs(token(1))) s.special |= SimDoubleStep::Source;
        if (s.is32 && SimTableStepsPairs(token(3))) s.special |= SimDoubleStep::Destination;
        break;
    case SimOp::FLT:
        s.needed = 2;
        read(0, 1, w), write(1, token(2), 32);
        break;
    case SimOp::ALT:
        s.needed = 1;
        read(0, 1, 0), write(1, token(1), 0);
        break;
    case SimOp::DECO:
    case SimOp::ENCO: {
        s.needed = 3;
        // These marks must be set before the operands are resolved, since the widths below depend
        // on them. With M0 as source and D10 as destination, the source is read at width 0 and the
        // destination written at 16.
        if (IsSimBitDeviceText(token(1))) s.special |= SimBitDevice::Source;
        if (IsSimBitDeviceText(token(2))) s.special |= SimBitDevice::Destination;
        read(0, 3, 16);
        read(1, 1, s.special & SimBitDevice::Source ? 0 : 16);
        write(2, token(2), s.special & SimBitDevice::Destination ? 0 : 16);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(2);
        break;
    }
    case SimOp::ANS: {
        s.needed = 3;
        const std::string& timer = token(1);
        s.special = !timer.empty() && timer[0] == 'T';
        s.number = SimParseNumber(std::string_view(timer).substr(std::min<size_t>(1, timer.size())), 10);
        // The timer is resolved twice for writing: slot 2 is its 16-bit value and slot 3 its
        // contact.
        read(0, 2, 16), write(1, token(3), 0), write(2, timer, 16), write(3, timer, 0);
        break;
    }
    case SimOp::ECMP:
    case SimOp::EZCP: {
        // S1, S2 (and S), then the result bits.
        const int32_t sources = s.op == SimOp::ECMP ? 2 : 3;
        // ECMP needs 3 operands and puts its result bits in slots 2 to 4; EZCP needs 4 and uses
        // slots 3 to 5.
        s.needed = uint8_t(sources + 1);
        for (int32_t k = 0; k < sources; ++k)
            read(size_t(k), size_t(k + 1), 32), integer(k, size_t(k + 1));
        ResolveResultBits(s, token(size_t(sources + 1)), sources);
        break;
    }
    case SimOp::EMOV:
    case SimOp::SIN:
    case SimOp::COS:
    case SimOp::TAN:
    case SimOp::ASIN:
    case SimOp::ACOS:
    case SimOp::ATAN:
    case SimOp::DEG:
    case SimOp::RAD:
    case SimOp::EXP:
    case SimOp::LOGE:
    case SimOp::LOG10:
        s.needed = 2;
        // Constants are not marked as integers here, unlike in ESQR, INT and the four arithmetic
        // operations below.
        read(0, 1, 32), write(1, token(2), 32);
        break;
    case SimOp::ESQR:
        s.needed = 2;
        read(0, 1, 32), integer(0, 1), write(1, token(2), 32);
        break;
    case SimOp::INT:
        s.needed = 2;
        // The source is a 32-bit float in both forms; only the result follows the width of the
        // instruction.
        read(0, 1, 32), integer(0, 1), write(1, token(2), w);
        break;
    case SimOp::EBCD:
        s.needed = 2;
        // One 32-bit float becomes two separate 16-bit words, the destination and its successor;
        // EBIN below takes the same pair as its source.
        read(0, 1, 32), write(1, token(2), 16), write(2, CSimCpu::NextDevice(token(2)), 16);
        break;
    case SimOp::EBIN:
        s.needed = 2;
        read(0, 1, 16), s.operands[1] = ResolveReadOperand(CSimCpu::NextDevice(token(1)), 16);
        write(2, token(2), 32);
        break;
    case SimOp::EADD:
    case SimOp::ESUB:
    case SimOp::EMUL:
    case SimOp::EDIV:
        s.needed = 3;
        read(0, 1, 32), read(1, 2, 32), integer(0, 1), integer(1, 2), write(2, token(3), 32);
        break;
    case SimOp::ENEG:
        s.needed = 1;
        read(0, 1, 32), write(1, token(1), 32);
        break;
    case SimOp::TZCP:
    case SimOp::TADD:
    case SimOp::TSUB: {
        // The hours of the time records, then their minutes, then their
        // seconds; then the result (bits for TZCP, a time record else).
        const size_t records = s.op == SimOp::TZCP ? 3 : 2;
        s.needed = uint8_t(records + 1);
        std::vector<std::string> fields;
        // Copies of the operand texts, because the loop below steps each one on to its next
        // device.
        for (size_t k = 1; k <= records; ++k)
            fields.push_back(token(k));
        for (int32_t field = 0; field < 3; ++field) {
            // By reference, so that each pass leaves the texts at the next field. TADD D0 D10 D20
            // fills extra with D0, D10, D1, D11, D2, D12 and then the results D20, D21, D22.
            for (std::string& text : fields) {
                s.Texts().extra.push_back(ResolveReadOperand(text, 16));
                text = CSimCpu::NextDevice(text);
            }
        }
        ResolveWriteRun(s.Texts().extra, token(records + 1), 3, s.op == SimOp::TZCP ? 0 : 16);
        break;
    }
    case SimOp::TRD:
        s.needed = 1;
        // Listed one by one because the order is not a successor run: it goes down from D8018 to
        // D8013 and ends with D8019. The seven destinations follow, so source k pairs with entry k
        // + 7.
        for (const char* clock : {"D8018", "D8017", "D8016", "D8015", "D8014", "D8013", "D8019"})
            s.Texts().extra.push_back(ResolveReadOperand(clock, 16));
        ResolveWriteRun(s.Texts().extra, token(1), 7, 16);
        break;
    case SimOp::SWAP:
        s.needed = 1;
        read(0, 1, w), write(1, token(1), w);
        break;
    case SimOp::GRY:
    case SimOp::GBIN:
        s.needed = 2;
        read(0, 1, w), write(1, token(2), w);
        break;
    case SimOp::RAMP: {
        s.needed = 4;
        const std::string next = CSimCpu::NextDevice(token(3));
        // The third operand and its successor are both read and written: slots 2 and 5 for the
        // first, 4 and 6 for the second.
        read(0, 1, 16), read(1, 2, 16), read(2, 3, 16), read(3, 4, 16);
        s.operands[4] = ResolveReadOperand(next, 16);
        write(5, token(3), 16), write(6, next, 16), write(7, "M8029", 0);
        s.Texts().extra.push_back(ResolveReadOperand("M8026", 0));
        break;
    }
    case SimOp::SORT:
        s.needed = 5;
        for (size_t k = 1; k <= 5; ++k)
            read(k - 1, k, 16);
        // The fourth operand is read in slot 3 and written in slot 6, with the M8029 bit between
        // them in slot 5.
        write(5, "M8029", 0), write(6, token(4), 16);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(4);
        break;
    case SimOp::ASC:
        s.needed = 2;
        // Only the mode bit is set here; the text and the destination in slot 1 come from
        // DecodeSimAscText.
        s.operands[0] = ResolveReadOperand("M8161", 0);
        break;
    case SimOp::ASCI:
    case SimOp::HEX:
    case SimOp::CCD:
    case SimOp::CRC:
        // M8161, S, D (read), n, then D and D+1 (written).
        s.needed = 3;
        s.operands[0] = ResolveReadOperand("M8161", 0);
        read(1, 1, 16), read(2, 2, 16), read(3, 3, 16);
        write(4, token(2), 16), write(5, CSimCpu::NextDevice(token(2)), 16);
        s.Texts().sourceText = token(1);
        s.Texts().destinationText = token(2);
        break;
    case SimOp::PRUN:
        s.needed = 2;
        read(0, 1, 16), write(1, token(2), 16);
        // Source and destination are split independently: special 1 puts the source halves in
        // slots 2 and 3, special 2 the destination halves in slots 4 and 5, and 3 means both. The
        // whole operands stay in slots 0 and 1.
        if (SimSplitsMGroup(token(1), s.operands[0])) {
            s.special |= 1;
            ResolveMGroupHalves(token(1), s.operands[0], s.operands[2], s.operands[3]);
        }
        if (SimSplitsMGroup(token(2), s.operands[1])) {
            s.special |= 2;
            ResolveMGroupHalves(token(2), s.operands[1], s.operands[4], s.operands[5]);
        }
        break;
    // An operation not listed keeps its operands, needed and special as they were on entry.
    default:
        break;
    }
}

} // namespace qv
