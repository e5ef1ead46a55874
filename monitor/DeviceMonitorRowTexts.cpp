/*
 * Turns the values of one refresh into column texts for the rows they cover. DeviceMonitorRowTexts
 * picks one of three helpers by the letter's column kind, and each appends entries that carry
 * their own row number, so rows without data can simply be absent. Bit rows are always written and
 * show unread devices as a mark, while timer, counter and word rows are left out when their value
 * was not read. The block must be the one the values were planned from, since it supplies the row
 * numbers and the ends of the runs.
 */
#include "monitor/DeviceMonitorRowTexts.h"

#include "platform/ByteString.h"

#include <cstring>

namespace qv {

namespace {

std::string Word16Text(uint16_t word, int32_t radix) {
    // Decimal texts are signed: the word FFFF shows as -1, but as FFFF in hexadecimal.
    return radix == DeviceMonitorRadix::Hexadecimal ? Format("%.4X", unsigned(word))
                                                    : Format("%d", int(int16_t(word)));
}

std::string Word32Text(uint32_t value, int32_t radix) {
    return radix == DeviceMonitorRadix::Hexadecimal ? Format("%.8X", unsigned(value))
                                                    : Format("%d", int(int32_t(value)));
}

// The characters of a word as its high and low byte, ending at a zero byte.
std::string AsciiWordText(uint16_t word) {
    std::string text;
    for (const uint8_t byte : {uint8_t(word >> 8), uint8_t(word & 0xFF)}) {
        // A zero high byte ends the text at once, so 4142 gives AB and 4100 gives A, but 0041
        // gives an empty text.
        if (byte == 0) break;
        text.push_back(char(byte));
    }
    return text;
}

// Bit rows (X, Y, M, S): the row's devices from the highest down, "#" for a
// device not read.
void BitRowTexts(const DeviceMonitorBlock& block, const DeviceMonitorValues& v,
                 std::vector<DeviceMonitorRowText>& rows) {
    const int32_t firstRow = block.RowOfDevice(v.start);
    const int32_t lastRow = block.RowOfDevice(v.end);
    // Without a row for both ends there is no row range to walk, and nothing is added.
    if (firstRow < 0 || lastRow < 0) return;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const int32_t device = block.DeviceOfRow(row);
        const DeviceMonitorSegment* segment = block.SegmentOf(device);
        std::string bits;
        // Counting down puts the highest device on the left, in the order of the column headings.
        for (int32_t i = segment->step - 1; i >= 0; --i) {
            // A last row can reach past its run: in the row of M1530 with the run ending at M1535,
            // the four places for 1536 to 1539 get the mark for not read.
            const int32_t bit = device + i <= segment->last ? v.Bit(device + i) : -1;
            bits.push_back(bit < 0 ? '#' : char('0' + bit));
        }
        DeviceMonitorRowText text;
        text.row = row;
        text.columns[0] = SpaceDeviceMonitorBits(bits);
        rows.push_back(std::move(text));
    }
}

void TimerCounterRowTexts(const DeviceMonitorBlock& block, const DeviceMonitorValues& v, int32_t radix,
                          std::vector<DeviceMonitorRowText>& rows) {
    for (int32_t d = v.start; d <= v.end; ++d) {
        // Skips the gap between two runs, such as T40 to T195, as well as devices whose value
        // register was not read.
        if (block.SegmentOf(d) == nullptr || !v.WordRead(d)) continue;
        DeviceMonitorRowText text;
        text.row = block.RowOfDevice(d);
        // A coil that was not read is -1 and shows as 0 here, unlike in the bit rows.
        text.columns[0] = Format("%d", v.Bit(d) > 0 ? 1 : 0);
        if (v.width == 2) {
            // Part 1 is the high word: 0001 and 86A0 join to 000186A0, which is 100000. The cast
            // comes before the shift because a 16-bit word would otherwise be shifted as a signed
            // int.
            text.columns[1] = Word32Text(uint32_t(v.SetValue(d, 1)) << 16 | v.SetValue(d), radix);
            text.columns[2] = Word32Text(uint32_t(v.Word(d, 1)) << 16 | v.Word(d), radix);
        } else {
            text.columns[1] = Word16Text(v.SetValue(d), radix);
            text.columns[2] = Word16Text(v.Word(d), radix);
        }
        rows.push_back(std::move(text));
    }
}

void WordRowTexts(const DeviceMonitorBlock& block, const DeviceMonitorValues& v, int32_t format,
                  int32_t radix, std::vector<DeviceMonitorRowText>& rows) {
    const bool indexRows = v.letter == 'V' || v.letter == 'Z';
    for (int32_t d = v.start; d <= v.end; ++d) {
        if (!v.WordRead(d) || (!indexRows && block.SegmentOf(d) == nullptr)) continue;
        DeviceMonitorRowText text;
        text.row = block.RowOfDevice(d);
        const uint16_t word = v.Word(d);
        text.columns[0] = SpaceDeviceMonitorBits(DeviceMonitorBitText(word, 16));
        // 32-bit values pair the words from the window's first device on; a
        // pair whose high word was not read shows nothing rather than half a
        // value.
        const bool pairStart = (d - v.start) % 2 == 0;
        // WordRead is false past the window's end and inside a gap, so a device without a partner
        // there gets no 32-bit or float text. The second device of a pair also leaves that column
        // empty but keeps its own bit text.
        const bool pairRead = pairStart && v.WordRead(d + 1);
        const uint32_t pair = pairRead ? uint32_t(v.Word(d + 1)) << 16 | word : 0;
        switch (format) {
        case DeviceMonitorFormat::Word32:
            if (pairRead) text.columns[1] = Word32Text(pair, radix);
            break;
        case DeviceMonitorFormat::Ascii:
            text.columns[1] = AsciiWordText(word);
            break;
        case DeviceMonitorFormat::Float:
            if (pairRead) {
                float f = 0;
                // Copies the bit pattern instead of converting the number: the high word 3F80 with
                // a low word of 0 becomes 1.0 and shows as 1.00000e+00.
                std::memcpy(&f, &pair, sizeof f);
                text.columns[1] = Format("%.5e", double(f));
            }
            break;
        // Any format value not handled above also falls back to the 16-bit text.
        default:
            text.columns[1] = Word16Text(word, radix);
            break;
        }
        rows.push_back(std::move(text));
    }
}

} // namespace

// The highest bit comes first: value 5 with 4 bits gives 0101.
std::string DeviceMonitorBitText(uint32_t value, int32_t bits) {
    std::string text;
    for (int32_t i = bits - 1; i >= 0; --i)
        text.push_back((value >> i & 1) != 0 ? '1' : '0');
    return text;
}

std::string SpaceDeviceMonitorBits(std::string_view bits) {
    std::string text;
    for (size_t i = 0; i < bits.size(); ++i) {
        // Groups of four are counted from the left, so a ten-device row splits into 4, 4 and 2
        // like its heading. The first digit gets a single space in front: 10000001 becomes a
        // space, 1 0 0 0, five spaces and 0 0 0 1.
        text += i > 0 && i % 4 == 0 ? "     " : " ";
        text.push_back(bits[i]);
    }
    return text;
}

std::vector<DeviceMonitorRowText> DeviceMonitorRowTexts(const DeviceMonitorBlock& block,
                                                        const DeviceMonitorValues& values, int32_t format,
                                                        int32_t radix) {
    std::vector<DeviceMonitorRowText> rows;
    // An empty plan leaves start at -1; returning here keeps the helpers from walking a device -1.
    if (values.start < 0 || block.Empty()) return rows;
    switch (DeviceMonitorColumnsOf(values.letter)) {
    case DeviceMonitorColumns::Octal:
    case DeviceMonitorColumns::Decimal:
        BitRowTexts(block, values, rows);
        break;
    case DeviceMonitorColumns::TimerCounter:
        TimerCounterRowTexts(block, values, radix, rows);
        break;
    case DeviceMonitorColumns::Word:
        WordRowTexts(block, values, format, radix, rows);
        break;
    default:
        break;
    }
    return rows;
}

} // namespace qv
