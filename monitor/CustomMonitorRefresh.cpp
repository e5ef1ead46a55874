/*
 * Refreshes a custom monitor in stages that pass plain data along: rows become a plan of addresses
 * and read windows, the plan becomes readings, and the readings become the rows' value texts. The
 * simulator route skips the plan and yields the same kind of readings, so one function applies
 * both. Rows, row plans and readings are matched by index alone, so the list must keep its order
 * between planning and applying. A row that cannot be read still takes its place, with a state
 * that leaves its text as it was.
 */
#include "monitor/CustomMonitorRefresh.h"

#include "monitor/MonitorModbusExchange.h"
#include "platform/ByteString.h"
#include "simulator/SimDisplayImage.h"

#include <algorithm>
#include <bit>

namespace qv {

namespace {

// The values of the windows read, with whether each was read.
struct CustomReadBlock {
    ReadWindow window;
    bool read = false;
    // One entry per coil (0 or 1) or per register, indexed by address minus window.start.
    std::vector<uint16_t> values;
};

// Finds the first block holding the address. The coil flag has to match too, because coils and
// registers are numbered separately and one number can mean either. The result points into blocks
// and lasts only while that vector is not changed.
const CustomReadBlock* CustomBlockOf(const std::vector<CustomReadBlock>& blocks, bool coils,
                                     int32_t address) {
    for (const CustomReadBlock& block : blocks)
        if (block.window.coils == coils && block.window.Holds(address)) return &block;
    return nullptr;
}

} // namespace

CustomMonitorRead CustomMonitorReadOf(const CustomMonitorRow& row) {
    if (row.device.empty()) return CustomMonitorRead::Skip;
    switch (row.device[0]) {
    case 'X':
    case 'Y':
    case 'M':
    case 'S':
        return CustomMonitorRead::Bit;
    case 'D':
    case 'W':
    case 'V':
    case 'Z':
        return CustomMonitorRead::Word;
    case 'T':
    case 'C':
        return row.width == CustomMonitorWidth::Bit ? CustomMonitorRead::Bit : CustomMonitorRead::Word;
    default:
        return CustomMonitorRead::Skip;
    }
}

CustomMonitorPlan PlanCustomMonitorRefresh(const std::vector<CustomMonitorRow>& rows,
                                           const MonitorModel& model, const ModelAddressSpace& space) {
    CustomMonitorPlan plan;
    std::vector<int32_t> coils;
    std::vector<int32_t> registers;
    for (const CustomMonitorRow& row : rows) {
        // Starts as Skip; it is filled in only once the device parses, has an address in this
        // model and lies wholly within its address space.
        CustomMonitorRowPlan rowPlan;
        DeviceRef device;
        int32_t address = 0;
        const CustomMonitorRead read = CustomMonitorReadOf(row);
        if (read != CustomMonitorRead::Skip && ParseDeviceText(row.device, device)) {
            if (read == CustomMonitorRead::Bit) {
                if (CoilAddress(AddressMapUse::Controller, model, device, address) &&
                    SpansCover(space.coils, address, 1)) {
                    rowPlan = {read, address, 1};
                    coils.push_back(address);
                }
            } else {
                // A pair needs both registers inside one span. With D limited to 0-511 and
                // 8000-8511, D511 sits at 17719 and 17720 belongs to no device, so a double word
                // there is skipped while a single word is read.
                const int32_t count = row.width == CustomMonitorWidth::DoubleWord ? 2 : 1;
                if (RegisterAddress(AddressMapUse::Controller, model, device, address) &&
                    SpansCover(space.registers, address, count)) {
                    rowPlan = {read, address, count};
                    for (int32_t i = 0; i < count; ++i)
                        registers.push_back(address + i);
                }
            }
        }
        // Pushed for skipped rows as well, so that plan.rows[i] still describes rows[i].
        plan.rows.push_back(rowPlan);
    }
    // Coil windows go in first, so a failing coil read ends the refresh before a register is
    // requested.
    plan.windows = PlanReadWindows(true, std::move(coils), space.coils, kCoilWindowLimit);
    const std::vector<ReadWindow> words =
        PlanReadWindows(false, std::move(registers), space.registers, RegisterWindowLimit(model.family));
    plan.windows.insert(plan.windows.end(), words.begin(), words.end());
    return plan;
}

// Runs all windows first and only then assembles the rows, since several rows can share a window
// and a pair may take its halves from two. An early stop returns with no rows at all, and applying
// that result changes no text.
CustomMonitorRefreshResult ReadCustomMonitorPlan(OnlineState& online, const CustomMonitorPlan& plan) {
    CustomMonitorRefreshResult result;
    std::vector<CustomReadBlock> blocks;
    for (const ReadWindow& window : plan.windows) {
        CustomReadBlock block{window, false, {}};
        int32_t message = 0;
        if (window.coils) {
            std::vector<uint8_t> bytes;
            message = MonitorReadCoils(online, uint16_t(window.start), window.count, bytes);
            // Coils arrive packed eight to a byte, lowest bit first: coil 10 of the window is bit
            // 2 of bytes[1].
            if (message == 0)
                for (int32_t i = 0; i < window.count; ++i)
                    block.values.push_back(uint16_t(bytes[size_t(i / 8)] >> (i % 8) & 1));
        } else {
            message = MonitorReadRegisters(online, uint16_t(window.start), window.count, block.values);
        }
        // Without coils the window stops; without the link nothing more is read.
        if (message != 0 && (window.coils || message == kMonitorNotConnected)) {
            result.stopMessage = message;
            return result;
        }
        // Later register failures do not replace the first message.
        if (message != 0 && result.registerMessage == 0) result.registerMessage = message;
        // A failed register window is kept with read false, so its rows come out as Failed rather
        // than Keep.
        block.read = message == 0;
        blocks.push_back(std::move(block));
    }
    for (const CustomMonitorRowPlan& row : plan.rows) {
        CustomMonitorReading reading;
        reading.bit = row.read == CustomMonitorRead::Bit;
        if (row.read != CustomMonitorRead::Skip) {
            reading.state = CustomMonitorReading::Read;
            for (int32_t i = 0; i < row.count; ++i) {
                const CustomReadBlock* block = CustomBlockOf(blocks, reading.bit, row.address + i);
                // One missing half spoils a pair. The value goes back to 0 because the low word
                // may already be in it.
                if (!block || !block->read) {
                    reading.state = CustomMonitorReading::Failed;
                    reading.value = 0;
                    break;
                }
                // The first register is the low word: 0x5678 followed by 0x1234 gives 0x12345678.
                reading.value |= uint32_t(block->values[size_t(row.address + i - block->window.start)])
                                 << (16 * i);
            }
        }
        result.rows.push_back(reading);
    }
    return result;
}

// Gives one reading per row in row order, as the controller route does, but has no failed state:
// an operand that cannot be read stays at Keep.
std::vector<CustomMonitorReading> ReadCustomMonitorSimulation(const SimDisplayImage& display,
                                                              const std::vector<CustomMonitorRow>& rows) {
    std::vector<CustomMonitorReading> readings;
    for (const CustomMonitorRow& row : rows) {
        CustomMonitorReading reading;
        const CustomMonitorRead read = CustomMonitorReadOf(row);
        reading.bit = read == CustomMonitorRead::Bit;
        const bool pair = row.width == CustomMonitorWidth::DoubleWord;
        // The operand is asked for as 0 for a bit, 32 for a pair and 16 for a single word; a bit
        // row ignores its width here.
        int32_t value = 0;
        // A device the image does not have keeps its text, as one without
        // an address does on the controller.
        if (read != CustomMonitorRead::Skip && ReadSimOperand(display, row.device, value,
                                                              reading.bit ? 0
                                                              : pair      ? 32
                                                                          : 16)) {
            reading.state = CustomMonitorReading::Read;
            // A single word is cut to 16 bits so that it equals what a register read gives: -1
            // becomes 0xFFFF, not 0xFFFFFFFF.
            reading.value = reading.bit || pair ? uint32_t(value) : uint32_t(value) & 0xFFFFu;
        }
        readings.push_back(reading);
    }
    return readings;
}

// Formats without padding, so 0x00FF shows as FF. Only the signed format looks at the width:
// 0xFFFF is -1 in a single register but 65535 in a pair. The float format reinterprets the bits
// instead of converting the number, so 0x3F800000 gives 1.00000e+00.
bool CustomMonitorWordText(int32_t width, int32_t format, uint32_t value, std::string& text) {
    switch (format) {
    case CustomMonitorFormat::Hex:
        text = Format("%X", value);
        return true;
    case CustomMonitorFormat::Unsigned:
        text = Format("%u", value);
        return true;
    case CustomMonitorFormat::Signed:
        // One register is a 16-bit word, whatever width code the row has.
        text = Format("%d", width != CustomMonitorWidth::DoubleWord ? int(int16_t(uint16_t(value)))
                                                                    : int(int32_t(value)));
        return true;
    case CustomMonitorFormat::Float:
        text = Format("%.5e", double(std::bit_cast<float>(value)));
        return true;
    default:
        return false;
    }
}

// Works on the shorter of the two lengths, so rows without a reading keep their text.
void ApplyCustomMonitorReadings(CCustomMonitorList& list, const std::vector<CustomMonitorReading>& readings) {
    std::vector<CustomMonitorRow>& rows = list.Rows();
    const size_t n = std::min(rows.size(), readings.size());
    for (size_t i = 0; i < n; ++i) {
        const CustomMonitorReading& reading = readings[i];
        CustomMonitorRow& row = rows[i];
        if (reading.state == CustomMonitorReading::Keep) continue;
        if (reading.state == CustomMonitorReading::Failed) {
            row.value.clear();
            continue;
        }
        if (reading.bit) {
            row.value = Format("%d", int(reading.value));
            continue;
        }
        // Formatted into a local first, so an unknown format code leaves the row's present text in
        // place.
        std::string text;
        if (CustomMonitorWordText(row.width, row.format, reading.value, text)) row.value = std::move(text);
    }
}

} // namespace qv
