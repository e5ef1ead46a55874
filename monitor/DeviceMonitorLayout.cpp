/*
 * Turns a started device into a table of rows and translates between row numbers and device
 * numbers. LayoutDeviceMonitorBlock picks the device runs from the letter, the model limits and,
 * for M and C, the number, and stacks them as segments; the lookups then walk those segments. V
 * and Z go another way: they share one table of 32 interleaved rows, and the row number stands in
 * for the device number throughout. The functions at the end choose columns and controls from the
 * letter.
 */
#include "monitor/DeviceMonitorLayout.h"

#include "platform/ByteString.h"

namespace qv {

namespace {

bool IsIndexLetter(char letter) {
    return letter == 'V' || letter == 'Z';
}

} // namespace

// Segments are stacked in ascending row order, so the end of the last one is the total: timers
// 0-39 and 196-255 give 40 + 60 = 100 rows.
int32_t DeviceMonitorBlock::RowCount() const {
    if (IsIndexLetter(letter)) return 32;
    int32_t rows = 0;
    for (const DeviceMonitorSegment& s : segments)
        rows = s.firstRow + s.Rows();
    return rows;
}

// Undoes RowOfDevice down to the first device of a row. With timers 0-39 and 196-255, row 41 lies
// in the second segment, which starts at row 40, and gives 196 + 1 = 197.
int32_t DeviceMonitorBlock::DeviceOfRow(int32_t row) const {
    if (row < 0 || Empty()) return -1;
    if (IsIndexLetter(letter)) return row < 32 ? row : -1;
    for (const DeviceMonitorSegment& s : segments)
        if (row >= s.firstRow && row < s.firstRow + s.Rows()) return s.first + (row - s.firstRow) * s.step;
    return -1;
}

// Both bounds are inclusive, and a device in the gap between two runs gives null. The pointer
// refers into the segments vector, so it must not outlive a change to it.
const DeviceMonitorSegment* DeviceMonitorBlock::SegmentOf(int32_t device) const {
    for (const DeviceMonitorSegment& s : segments)
        if (device >= s.first && device <= s.last) return &s;
    return nullptr;
}

// The division drops the position within the row: M8013 gives (8013 - 8000) / 10 = 1. For V and Z
// the argument is already a row number, so V3 has to be passed as 7.
int32_t DeviceMonitorBlock::RowOfDevice(int32_t device) const {
    if (IsIndexLetter(letter)) return device >= 0 && device < 32 ? device : -1;
    const DeviceMonitorSegment* s = SegmentOf(device);
    return s ? s->firstRow + (device - s->first) / s->step : -1;
}

std::string DeviceMonitorBlock::Label(int32_t row) const {
    if (IsIndexLetter(letter)) {
        if (row < 0 || row >= 32) return {};
        // Even rows are Z and odd rows V, so row 7 gives V3.
        return Format("%c%d", row % 2 == 0 ? 'Z' : 'V', row / 2);
    }
    const int32_t device = DeviceOfRow(row);
    if (device < 0) return {};
    if (letter == 'X' || letter == 'Y') return Format("%c%.3o", letter, unsigned(device));
    return Format("%c%d", letter, int(device));
}

DeviceMonitorBlock LayoutDeviceMonitorBlock(const MonitorDevice& device, const MonitorDeviceLimits& limits) {
    DeviceMonitorBlock block;
    block.letter = device.letter;
    const DeviceRanges& r = limits.ranges;
    const bool small = limits.SmallFamily();
    const bool ranged = limits.RangeFamily();
    const int32_t n = device.device;
    auto add = [&block](int32_t first, int32_t last, int32_t step) {
        // The empty test matters for V and Z, where RowCount answers 32 even before a segment
        // exists. A range whose last device lies below its first adds nothing, so a model can
        // leave a second range out.
        const int32_t row = block.segments.empty() ? 0 : block.RowCount();
        if (last >= first) block.segments.push_back({first, last, step, row});
    };
    switch (device.letter) {
    case 'X':
    case 'Y':
        add(0, 255, 8);
        break;
    case 'M':
        if (ranged) {
            // A number between the two ranges selects the second block but has no row in it, so
            // its selected row is -1.
            if (n <= r.mFirstMax)
                add(0, r.mFirstMax, 10);
            else
                add(r.mSecondMin, r.mMax, 10);
        } else if (n < 8000) {
            // The last device need not fill its row: M1535 leaves the row labelled M1530 with six
            // devices, while M7679 fills the row of M7670.
            add(0, small ? 1535 : 7679, 10);
        } else {
            add(8000, 8511, 10);
        }
        break;
    case 'S':
        add(0, ranged ? r.sMax : small ? 1023 : 4095, 10);
        break;
    case 'T':
        if (ranged) {
            add(0, r.tFirstMax, 1);
        } else if (small) {
            add(0, 39, 1);
            // Both timer runs share one table, so T196 follows T39 directly, at row 40.
            add(196, 255, 1);
        } else {
            add(0, 511, 1);
        }
        break;
    case 'C':
        if (ranged) {
            if (n <= r.cFirstMax)
                add(0, r.cFirstMax, 1);
            else
                add(r.cSecondMin, r.cMax, 1);
        } else if (small) {
            if (n <= 99)
                add(0, 99, 1);
            else
                add(220, 255, 1);
        } else {
            // The blocks part at C200 because counters from there on take two registers, and the
            // poll uses one register width for a whole block.
            if (n <= 199)
                add(0, 199, 1);
            else
                add(200, 255, 1);
        }
        break;
    case 'D':
        if (ranged) {
            add(0, r.dFirstMax, 1);
            add(r.dSecondMin, r.dMax, 1);
        } else if (small) {
            add(0, 511, 1);
            add(8000, 8511, 1);
        } else {
            add(0, 8511, 1);
        }
        break;
    case 'W':
        add(0, limits.family == 5 ? r.wMax : 9999, 1);
        break;
    case 'V':
    case 'Z':
        // The row lookups don't use this segment's numbers, but it keeps Empty() false, without
        // which DeviceOfRow and the poll would treat the block as having no rows.
        add(0, 31, 1);
        break;
    default:
        break;
    }
    return block;
}

// V and Z are converted to their interleaved row here, Z3 to 6 and V3 to 7, because RowOfDevice
// would take the bare number 3 as a row.
int32_t DeviceMonitorSelectedRow(const DeviceMonitorBlock& block, const MonitorDevice& device) {
    if (device.letter == 'Z') return 2 * device.device;
    if (device.letter == 'V') return 2 * device.device + 1;
    return block.RowOfDevice(device.device);
}

DeviceMonitorColumns DeviceMonitorColumnsOf(char letter) {
    switch (letter) {
    case 'X':
    case 'Y':
        return DeviceMonitorColumns::Octal;
    case 'M':
    case 'S':
        return DeviceMonitorColumns::Decimal;
    case 'C':
    case 'T':
        return DeviceMonitorColumns::TimerCounter;
    case 'D':
    case 'W':
    case 'V':
    case 'Z':
        return DeviceMonitorColumns::Word;
    default:
        return DeviceMonitorColumns::NewWindow;
    }
}

bool DeviceMonitorFormatEnabled(char letter) {
    return DeviceMonitorColumnsOf(letter) == DeviceMonitorColumns::Word;
}

// Timer and counter rows have no format choice, so the radix applies to them whatever format is
// passed.
bool DeviceMonitorRadixEnabled(char letter, int32_t format) {
    switch (DeviceMonitorColumnsOf(letter)) {
    case DeviceMonitorColumns::TimerCounter:
        return true;
    case DeviceMonitorColumns::Word:
        return format == 0 || format == 1;
    default:
        return false;
    }
}

} // namespace qv
