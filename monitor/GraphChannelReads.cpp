/*
 * Turns graph channels into controller reads and the replies back into one reading per channel.
 * Planning resolves a channel to a coil or register address and merges the addresses into windows;
 * reading runs the windows in order, holds their values side by side, and then assembles each
 * channel from the windows that hold its addresses. Plan, readings and channels share one index,
 * so a channel without an address still keeps its slot. The simulator path needs no plan and asks
 * the display image for each operand.
 */
#include "monitor/GraphChannelReads.h"

#include "monitor/DeviceAddressMap.h"
#include "monitor/MonitorModbusExchange.h"
#include "simulator/SimDisplayImage.h"

namespace qv {

namespace {

// The untouched default, address -1, comes back when the text does not parse, the model gives no
// address or the address space does not cover it.
GraphChannelRead PlanGraphChannel(const GraphChannel& channel, const MonitorModel& model,
                                  const ModelAddressSpace& space) {
    GraphChannelRead read;
    DeviceRef device;
    if (!ParseDeviceText(channel.device, device)) return read;
    int32_t address = -1;
    if (channel.IsBit()) {
        if (!CoilAddress(AddressMapUse::SetValue, model, device, address) ||
            !SpansCover(space.coils, address, 1))
            return read;
        return {true, address, 1};
    }
    // Both registers of a 32-bit channel must be covered; if the second lies outside the space,
    // the channel gets no address rather than half a value.
    const int32_t count = channel.bits == 32 ? 2 : 1;
    if (!RegisterAddress(AddressMapUse::SetValue, model, device, address) ||
        !SpansCover(space.registers, address, count))
        return read;
    return {false, address, count};
}

// The window of the kind that holds the address, or -1.
int32_t GraphWindowOf(const std::vector<ReadWindow>& windows, bool coils, int32_t address) {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].coils == coils && windows[i].Holds(address)) return int32_t(i);
    return -1;
}

} // namespace

GraphReadPlan PlanGraphReads(const std::vector<GraphChannel>& channels, const MonitorDeviceLimits& limits) {
    const MonitorModel model = limits.Model();
    const ModelAddressSpace space = ModelAddressSpaceOf(model);
    GraphReadPlan plan;
    std::vector<int32_t> coils;
    std::vector<int32_t> registers;
    for (const GraphChannel& channel : channels) {
        const GraphChannelRead read = PlanGraphChannel(channel, model, space);
        plan.channels.push_back(read);
        if (read.address < 0) continue;
        for (int32_t i = 0; i < read.count; ++i)
            (read.coil ? coils : registers).push_back(read.address + i);
    }
    plan.windows = PlanReadWindows(true, coils, space.coils, kCoilWindowLimit);
    const std::vector<ReadWindow> words =
        PlanReadWindows(false, registers, space.registers, RegisterWindowLimit(limits.family));
    // Coil windows first, register windows after: ReadGraphChannels pairs values with windows by
    // this index.
    plan.windows.insert(plan.windows.end(), words.begin(), words.end());
    return plan;
}

GraphReadResult ReadGraphChannels(OnlineState& online, const GraphReadPlan& plan) {
    GraphReadResult result;
    result.readings.resize(plan.channels.size());
    // Per window: its coils (one byte per coil) or words, empty when its
    // read failed or never ran.
    std::vector<std::vector<uint16_t>> values(plan.windows.size());
    for (size_t w = 0; w < plan.windows.size(); ++w) {
        const ReadWindow& window = plan.windows[w];
        int32_t message = 0;
        if (window.coils) {
            std::vector<uint8_t> bits;
            message = MonitorReadCoils(online, uint16_t(window.start), window.count, bits);
            // Coils are packed eight to a byte, lowest bit first: the coil at offset 10 is bit 2
            // of byte 1.
            if (message == 0)
                for (int32_t i = 0; i < window.count; ++i)
                    values[w].push_back(uint16_t(bits[size_t(i / 8)] >> (i % 8) & 1));
        } else {
            message = MonitorReadRegisters(online, uint16_t(window.start), window.count, values[w]);
            // Empty marks a failed window for the assembly below, so partial words must not stay.
            if (message != 0) values[w].clear();
        }
        if (message != 0 && result.message == 0) result.message = message;
        // The remaining windows keep empty values, so their channels come out as Failed without
        // another request.
        if (message == kMonitorNotConnected) break;
    }
    for (size_t c = 0; c < plan.channels.size(); ++c) {
        const GraphChannelRead& read = plan.channels[c];
        GraphReading& reading = result.readings[c];
        if (read.address < 0) continue;
        uint32_t raw = 0;
        reading.state = GraphReading::Read;
        for (int32_t i = 0; i < read.count; ++i) {
            // Looked up per register, so a pair may lie across two windows; if either one failed,
            // the whole channel fails.
            const int32_t w = GraphWindowOf(plan.windows, read.coil, read.address + i);
            if (w < 0 || values[size_t(w)].empty()) {
                reading.state = GraphReading::Failed;
                break;
            }
            const ReadWindow& window = plan.windows[size_t(w)];
            // The first register is the low word: 0x0002 followed by 0x0001 gives 0x00010002.
            raw |= uint32_t(values[size_t(w)][size_t(read.address + i - window.start)]) << (16 * i);
        }
        if (reading.state == GraphReading::Read) reading.raw = raw;
    }
    return result;
}

std::vector<GraphReading> ReadGraphChannelsSimulated(const SimDisplayImage& display,
                                                     const std::vector<GraphChannel>& channels) {
    std::vector<GraphReading> readings(channels.size());
    for (size_t c = 0; c < channels.size(); ++c) {
        const GraphChannel& channel = channels[c];
        int32_t value = 0;
        // An operand the display image cannot give stays None, not Failed, so the sampler plots it
        // from raw 0 instead of repeating the previous sample.
        if (ReadSimOperand(display, channel.device, value, channel.IsBit() ? 0 : channel.bits))
            readings[c] = {GraphReading::Read, uint32_t(value)};
    }
    return readings;
}

} // namespace qv
