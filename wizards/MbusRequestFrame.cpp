/*
 * Builds a Modbus request as a byte list and converts it into MOV instructions for the send area.
 * BuildMbusFrame lays down slave, function code and start address, then adds the part specific to
 * the function and works out the response length. MbusFrameMoves takes that finished frame, so it
 * depends on the start address being at bytes 2 and 3. Functions are passed around as list
 * positions and become codes only when written into the frame.
 */
#include "wizards/MbusRequestFrame.h"

#include "platform/ByteString.h"
#include "wizards/WizardOperandText.h"

#include <cctype>
#include <cstdlib>

namespace qv::wizards {

namespace {

// The row's value, trimmed and read as a decimal number; 0 past the list.
int64_t RowValue(const std::vector<std::string>& values, size_t row) {
    if (row >= values.size()) return 0;
    return std::strtoll(Trim(values[row]).c_str(), nullptr, 10);
}

// High byte first, the order Modbus uses for addresses, quantities and register values.
void AppendWord(std::vector<uint8_t>& bytes, int64_t value) {
    bytes.push_back(uint8_t((value >> 8) & 0xFF));
    bytes.push_back(uint8_t(value & 0xFF));
}

} // namespace

int32_t MbusFunctionCode(int32_t position) {
    static const int32_t kCodes[] = {1, 3, 5, 6, 15, 16};
    return position >= 0 && position < 6 ? kCodes[position] : 1;
}

int32_t MbusQuantityLimit(int32_t function) {
    switch (function) {
    case ReadCoils:
        return 2000;
    case ReadRegisters:
        return 125;
    case WriteCoils:
        return 1968;
    case WriteRegisters:
        return 123;
    default:
        return 0;
    }
}

int32_t FirstBadMbusValue(int32_t function, const std::vector<std::string>& values) {
    const bool coils = function == WriteCoil || function == WriteCoils;
    const bool registers = function == WriteRegister || function == WriteRegisters;
    if (!coils && !registers) return -1;
    for (size_t row = 0; row < values.size(); ++row) {
        const std::string text = Trim(values[row]);
        bool good = !text.empty();
        for (const char c : text)
            good = good && (coils ? c == '0' || c == '1' : std::isdigit(static_cast<unsigned char>(c)) != 0);
        // Digits alone are not enough: 11 passes the coil character test but exceeds 1. An
        // overlong digit string saturates in strtoll and so fails the limit as well.
        if (good) good = std::strtoll(text.c_str(), nullptr, 10) <= (coils ? 1 : 65535);
        if (!good) return int32_t(row);
    }
    return -1;
}

MbusFrame BuildMbusFrame(const MbusRequest& r) {
    MbusFrame frame;
    std::vector<uint8_t>& b = frame.bytes;
    b.push_back(uint8_t(r.slave & 0xFF));
    b.push_back(uint8_t(MbusFunctionCode(r.function)));
    AppendWord(b, std::strtoll(r.startAddress.c_str(), nullptr, 16));
    const int32_t quantity = r.quantity < 0 ? 0 : r.quantity;
    // Rounds up to whole bytes: 10 coils need (10 + 7) / 8 = 2.
    const int32_t coilBytes = (quantity + 7) / 8;
    // The write functions keep this length: their normal reply is slave, function code and two
    // words. The reads replace it, for example 2 registers give 2 * 2 + 3 = 7.
    frame.responseLength = 6;
    switch (r.function) {
    case ReadCoils:
        AppendWord(b, quantity);
        frame.responseLength = coilBytes + 3;
        break;
    case ReadRegisters:
        AppendWord(b, quantity);
        frame.responseLength = 2 * quantity + 3;
        break;
    case WriteCoil:
        // Modbus encodes a single coil as FF00 for on and 0000 for off, not as 1 and 0.
        AppendWord(b, RowValue(r.values, 0) == 1 ? 0xFF00 : 0);
        break;
    case WriteRegister:
        AppendWord(b, RowValue(r.values, 0));
        break;
    case WriteCoils:
        AppendWord(b, quantity);
        b.push_back(uint8_t(coilBytes));
        // The first row of each group of eight goes to bit 0, so the values 1, 0, 1 give the byte
        // 5. RowValue returns 0 past the end of the list, which fills up a short last group.
        for (int32_t g = 0; g < coilBytes; ++g) {
            uint8_t bits = 0;
            for (int32_t j = 0; j < 8; ++j)
                if (RowValue(r.values, size_t(8 * g + j)) != 0) bits |= uint8_t(1u << j);
            b.push_back(bits);
        }
        break;
    case WriteRegisters:
        AppendWord(b, quantity);
        b.push_back(uint8_t((2 * quantity) & 0xFF));
        for (int32_t row = 0; row < quantity; ++row)
            AppendWord(b, RowValue(r.values, size_t(row)));
        break;
    default:
        break;
    }
    return frame;
}

std::vector<WizardOutput> MbusFrameMoves(const MbusFrame& frame, bool sixteenBitMode, int32_t sendArea,
                                         int32_t indexPosition) {
    std::vector<WizardOutput> moves;
    const std::vector<uint8_t>& b = frame.bytes;
    const auto move = [&](std::string constant, size_t offset) {
        moves.push_back(
            {{"MOV", std::move(constant), IndexedRegister(sendArea + int32_t(offset), indexPosition)},
             false});
    };
    if (!sixteenBitMode) {
        for (size_t i = 0; i < b.size(); ++i)
            move(i == 2 || i == 3 ? Format("H%X", b[i]) : Format("K%d", b[i]), i);
        return moves;
    }
    for (size_t i = 0; i < b.size(); i += 2) {
        // An odd frame leaves its last byte without a partner, so it gets a register of its own.
        // Writing 10 coils makes 9 bytes, and the ninth goes to offset 4.
        if (i + 1 == b.size()) {
            move(Format("K%d", b[i]), i / 2);
            break;
        }
        // The earlier byte is the low half: slave 1 and function 3 give 1 + 256 * 3 = 769, moved
        // as K769. A start address of 0010 has the bytes 0 and 16 and becomes H1000.
        const int32_t value = b[i] + 256 * b[i + 1];
        move(i == 2 || value > 32767 ? Format("H%X", value) : Format("K%d", value), i / 2);
    }
    return moves;
}

} // namespace qv::wizards
