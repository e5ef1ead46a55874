/*
 * Finds the devices behind the visible rows, plans the reads that fetch them, and fills one set of
 * value buffers from the controller or the simulator. PlanDeviceMonitorPoll comes first: its
 * start, end and width fix the buffer sizes in MakeDeviceMonitorValues and the offset of every
 * value. The controller reader then runs the planned reads in order, while the simulator reader
 * ignores them and walks the device range itself. Both leave marks for what was not read, so the
 * row texts need not know the source.
 */
#include "monitor/DeviceMonitorPoll.h"

#include "monitor/DeviceAddressMap.h"
#include "monitor/MonitorModbusExchange.h"
#include "simulator/SimDisplayImage.h"

#include <algorithm>

namespace qv {

namespace {

// The first device of the second of two address blocks the window spans
// (M1536, M8256, S1024, C256), or -1.
int32_t PollSplitDevice(char letter, int32_t start, int32_t end) {
    // A break counts only when it lies after the first device: a window starting at M1536 already
    // sits in one address block and needs no cut.
    auto spans = [start, end](int32_t b) { return start < b && end >= b; };
    switch (letter) {
    // One result is enough for the fixed M layouts, since 0-7679 contains only the break at 1536
    // and 8000-8511 only the one at 8256.
    case 'M':
        if (spans(1536)) return 1536;
        if (spans(8256)) return 8256;
        return -1;
    case 'S':
        return spans(1024) ? 1024 : -1;
    case 'C':
        return spans(256) ? 256 : -1;
    default:
        return -1;
    }
}

// Coil reads of first..last into the bit values at their device offset, cut
// at the request limit.
void PlanCoilReads(DeviceMonitorPlan& plan, const MonitorModel& model, int32_t first, int32_t last) {
    // Only the first device of each piece has its address looked up; the others are taken to
    // follow it coil by coil. The range must therefore not cross an address break, which PollRuns
    // sees to. A range of 4500 coils becomes 2000, 2000 and 500.
    for (int32_t from = first; from <= last; from += kDeviceMonitorCoilsMax) {
        const int32_t count = std::min(last - from + 1, kDeviceMonitorCoilsMax);
        int32_t address = 0;
        // A piece without an address is left out of the plan, and its bits keep the value -1 for
        // not read.
        if (!CoilAddress(AddressMapUse::DeviceMonitor, model, {plan.letter, from}, address)) continue;
        plan.reads.push_back({true, DeviceMonitorBuffer::Bits, uint16_t(address), count, from - plan.start});
    }
}

void PlanRegisterReads(DeviceMonitorPlan& plan, const MonitorModel& model, int32_t first, int32_t last,
                       bool setValues) {
    // The run is planned as a single read, with count and offset in registers rather than devices:
    // C205 to C209 in a window starting at C200 with width 2 gives count 10 at offset 10.
    int32_t address = 0;
    const DeviceRef device{plan.letter, first};
    // Without an address no read is planned. Value registers then stay unmarked, and set values
    // stay 0.
    if (!(setValues ? SetValueRegisterAddress(model, device, address)
                    : RegisterAddress(AddressMapUse::DeviceMonitor, model, device, address)))
        return;
    plan.reads.push_back({false, setValues ? DeviceMonitorBuffer::SetValues : DeviceMonitorBuffer::Words,
                          uint16_t(address), (last - first + 1) * plan.width,
                          (first - plan.start) * plan.width});
}

// The runs of devices that lie in one address block each: the block's
// segments cut at the address breaks.
std::vector<std::pair<int32_t, int32_t>> PollRuns(const DeviceMonitorBlock& block, int32_t start,
                                                  int32_t end) {
    // A window can need cutting for two reasons. D500 to D8010 over the runs 0-511 and 8000-8511
    // gives 500-511 and 8000-8010, leaving out the gap; M1530 to M1549 within one run gives
    // 1530-1535 and 1536-1549 because the addresses break there.
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (const DeviceMonitorSegment& s : block.segments) {
        int32_t first = std::max(start, s.first);
        const int32_t last = std::min(end, s.last);
        if (first > last) continue;
        const int32_t split = PollSplitDevice(block.letter, first, last);
        // The split device always lies after first, so neither of the two runs is empty.
        if (split > 0) {
            runs.emplace_back(first, split - 1);
            first = split;
        }
        runs.emplace_back(first, last);
    }
    return runs;
}

} // namespace

DeviceMonitorPlan PlanDeviceMonitorPoll(const DeviceMonitorBlock& block, int32_t topRow, int32_t pageRows,
                                        const MonitorDeviceLimits& limits) {
    const MonitorModel model = limits.Model();
    DeviceMonitorPlan plan;
    plan.letter = block.letter;
    const int32_t rows = block.RowCount();
    // The plan returned here keeps start at -1, which is what Empty() tests.
    if (block.Empty() || topRow < 0 || topRow >= rows) return plan;
    const int32_t lastRow = std::min(topRow + pageRows + 1, rows - 1);
    const char letter = block.letter;
    // The whole index table is read on each refresh, wherever the window is scrolled. Starting at
    // Z0 makes the register offset equal to the row number, so no further mapping is needed.
    if (letter == 'V' || letter == 'Z') {
        plan.start = 0;
        plan.end = 31;
        int32_t address = 0;
        if (RegisterAddress(AddressMapUse::DeviceMonitor, model, {'Z', 0}, address))
            plan.reads.push_back({false, DeviceMonitorBuffer::Words, uint16_t(address), 32, 0});
        return plan;
    }
    plan.start = block.DeviceOfRow(topRow);
    const int32_t lastLabel = block.DeviceOfRow(lastRow);
    const DeviceMonitorSegment* lastSegment = block.SegmentOf(lastLabel);
    // The last row may reach past its run: label M1530 plus 9 is 1539, cut to 1535. lastRow was
    // limited to the labelled rows above, so the segment pointer is not null here.
    plan.end = std::min(lastLabel + lastSegment->step - 1, lastSegment->last);

    if (letter == 'M' || letter == 'S') {
        // The end of the address block the window reaches: a break inside it
        // or the block's last device.
        const DeviceMonitorSegment* first = block.SegmentOf(plan.start);
        int32_t boundary = PollSplitDevice(letter, plan.start, plan.end);
        // The boundary is the first device after the read, so its distance from the start is the
        // number of coils up to it.
        if (boundary < 0 && plan.end == first->last) boundary = plan.end + 1;
        // Each step up adds a row of 10 devices, which moves the remainder by 2, so three steps
        // are enough for any even distance. From M1510 to the break at 1536 the distance is 26,
        // then 36, 46 and 56, which divides by 8, and the start becomes M1480. The last condition
        // keeps the start inside its segment, even if the distance is then still uneven.
        for (int32_t step = 0; boundary > 0 && step < kDeviceMonitorAlignSteps &&
                               (boundary - plan.start) % 8 != 0 && plan.start - first->step >= first->first;
             ++step)
            plan.start -= first->step;
    }
    // One width serves the whole plan, which holds only while a block does not mix 16-bit and
    // 32-bit counters. It has to be set before the register reads are planned, as their counts and
    // offsets use it.
    if (letter == 'C' && plan.start >= 200) plan.width = 2;

    for (const auto& [first, last] : PollRuns(block, plan.start, plan.end)) {
        switch (letter) {
        case 'X':
        case 'Y':
        case 'M':
        case 'S':
            PlanCoilReads(plan, model, first, last);
            break;
        case 'T':
        case 'C':
            // A timer or counter row is put together from three separate reads, so its coil, value
            // and set value need not come from the same instant.
            PlanCoilReads(plan, model, first, last);
            PlanRegisterReads(plan, model, first, last, false);
            PlanRegisterReads(plan, model, first, last, true);
            break;
        default:
            PlanRegisterReads(plan, model, first, last, false);
            break;
        }
    }
    return plan;
}

// The size test is needed besides Has(): values of an empty plan have start and end at -1, so
// Has(-1) is true while the vector has no elements.
bool DeviceMonitorValues::WordRead(int32_t device, int32_t part) const {
    if (!Has(device)) return false;
    const size_t at = size_t((device - start) * width + part);
    return at < wordRead.size() && wordRead[at] != 0;
}

// A device outside the window gives 0, the same as a real zero, so callers ask WordRead first. The
// part must be below width.
uint16_t DeviceMonitorValues::Word(int32_t device, int32_t part) const {
    return Has(device) ? words[size_t((device - start) * width + part)] : 0;
}

// Set values carry no read mark of their own; one that was not fetched reads as 0.
uint16_t DeviceMonitorValues::SetValue(int32_t device, int32_t part) const {
    return Has(device) ? setValues[size_t((device - start) * width + part)] : 0;
}

DeviceMonitorValues MakeDeviceMonitorValues(const DeviceMonitorPlan& plan) {
    DeviceMonitorValues values;
    values.letter = plan.letter;
    values.start = plan.start;
    values.end = plan.end;
    values.width = plan.width;
    // Count() would give 1 for an empty plan, because start and end are both -1, so the buffers
    // are left without elements here.
    if (plan.Empty()) return values;
    const size_t devices = size_t(plan.Count());
    // Bits start at -1 and wordRead at 0, so whatever no read reaches can still be told from a
    // real 0.
    values.bits.assign(devices, -1);
    values.words.assign(devices * size_t(plan.width), 0);
    values.setValues.assign(devices * size_t(plan.width), 0);
    values.wordRead.assign(devices * size_t(plan.width), 0);
    return values;
}

DeviceMonitorPollResult ReadDeviceMonitorPlan(OnlineState& online, const DeviceMonitorPlan& plan) {
    DeviceMonitorPollResult result;
    result.values = MakeDeviceMonitorValues(plan);
    DeviceMonitorValues& v = result.values;
    for (const DeviceMonitorRead& read : plan.reads) {
        if (read.coils) {
            std::vector<uint8_t> bytes;
            result.message = MonitorReadCoils(online, read.address, read.count, bytes);
            // The first failure ends the refresh; values from the reads before it stay in the
            // result beside the message.
            if (result.message != 0) return result;
            // Coils arrive packed with the lowest bit first: coil 10 of a read is bit 2 of byte 1.
            for (int32_t i = 0; i < read.count; ++i)
                v.bits[size_t(read.at + i)] = int8_t(bytes[size_t(i / 8)] >> (i % 8) & 1);
            continue;
        }
        std::vector<uint16_t> words;
        result.message = MonitorReadRegisters(online, read.address, read.count, words);
        if (result.message != 0) return result;
        std::vector<uint16_t>& target = read.target == DeviceMonitorBuffer::SetValues ? v.setValues : v.words;
        std::copy(words.begin(), words.end(), target.begin() + read.at);
        // Only value registers are marked, so the set values alone never make a timer or counter
        // row appear.
        if (read.target == DeviceMonitorBuffer::Words)
            std::fill_n(v.wordRead.begin() + read.at, read.count, uint8_t(1));
    }
    return result;
}

DeviceMonitorValues ReadDeviceMonitorSimulation(const SimDisplayImage& display, const DeviceMonitorPlan& plan,
                                                const DeviceMonitorBlock& block) {
    DeviceMonitorValues v = MakeDeviceMonitorValues(plan);
    if (plan.Empty()) return v;
    const char letter = plan.letter;
    const SimDeviceImage& image = display.image;
    const std::string_view name(&letter, 1);
    for (int32_t d = plan.start; d <= plan.end; ++d) {
        const bool indexRow = letter == 'V' || letter == 'Z';
        // Devices in the gap between two runs keep their not-read marks, as they do when the
        // controller is polled.
        if (!indexRow && block.SegmentOf(d) == nullptr) continue;
        const size_t k = size_t(d - plan.start);
        // Register offset of the device's low word: C205 in a window starting at C200 with width 2
        // is at 10, its high word at 11.
        const size_t at = k * size_t(plan.width);
        int32_t value = 0;
        switch (letter) {
        case 'X':
        case 'Y':
        case 'M':
        case 'S':
            if (GetSimDeviceValue(display, name, d, value, 0)) v.bits[k] = int8_t(value != 0);
            break;
        case 'T':
            if (GetSimDeviceValue(display, name, d, value, 0)) v.bits[k] = int8_t(value != 0);
            // Value and set value come straight from the image arrays, so the number is checked
            // against their size first; a timer beyond it stays unread.
            if (d < SimDeviceImage::kTimerCells) {
                v.words[at] = image.tValue[size_t(d)];
                v.setValues[at] = image.tSet[size_t(d)];
                v.wordRead[at] = 1;
            }
            break;
        case 'C':
            if (GetSimDeviceValue(display, name, d, value, 0)) v.bits[k] = int8_t(value != 0);
            if (d < SimDeviceImage::kCounterCells) {
                // The unsigned copy lets the shift below deliver the plain upper half. A value of
                // -2 is FFFFFFFE and is stored as FFFE, then FFFF, the low word first as in the
                // controller's pairs.
                const uint32_t current = uint32_t(image.cValue[size_t(d)]);
                const uint32_t set = uint32_t(image.cSet[size_t(d)]);
                v.words[at] = uint16_t(current);
                v.setValues[at] = uint16_t(set);
                v.wordRead[at] = 1;
                if (plan.width == 2) {
                    v.words[at + 1] = uint16_t(current >> 16);
                    v.setValues[at + 1] = uint16_t(set >> 16);
                    v.wordRead[at + 1] = 1;
                }
            }
            break;
        case 'V':
        case 'Z': {
            // Row 2n is Zn, row 2n + 1 is Vn, as the controller's registers.
            const std::string_view index(d % 2 == 0 ? "Z" : "V");
            // d is a row number here, so half of it is the index register's number: row 7 asks for
            // V3.
            if (GetSimDeviceValue(display, index, d / 2, value, 16)) {
                v.words[at] = uint16_t(value);
                v.wordRead[at] = 1;
            }
            break;
        }
        default:
            if (GetSimDeviceValue(display, name, d, value, 16)) {
                v.words[at] = uint16_t(value);
                v.wordRead[at] = 1;
            }
            break;
        }
    }
    return v;
}

} // namespace qv
