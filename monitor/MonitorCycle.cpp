/*
 * Runs one monitor cycle: finds the coils and registers a watch set needs, reads them in windows
 * and builds the named value records. RecordBuilder serves both ends: run over incomplete data it
 * makes CycleData note the addresses that were missed, run over the data read it yields the
 * records. The target of an indexed operand is known only once its index register is read, so
 * there are two rounds of collecting and reading before the final build. A window that fails ends
 * the cycle with its message and without values.
 */
#include "monitor/MonitorCycle.h"

#include "core/statement/StatementText.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyCrc.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <string>

namespace qv {

namespace {

constexpr int32_t kReadCoilsFailedText = 61460;     // "读线圈出错!"
constexpr int32_t kReadRegistersFailedText = 61461; // "读寄存器错误!"
constexpr int32_t kStatusCoilCount = 8;

// The values read so far, by window; lookups that miss are noted when the
// caller collects what to read next.
class CycleData {
public:
    // values[i] belongs to address window.start + i, so there must be one value for each address
    // of the window.
    struct Block {
        ReadWindow window;
        std::vector<uint16_t> values; // one per coil (0 or 1) or register
    };

    void Add(Block block) { m_blocks.push_back(std::move(block)); }
    // Lookups write into these lists although they are const. The caller owns the lists and must
    // pass nulls again before they go away.
    void CollectMisses(std::vector<int32_t>* coils, std::vector<int32_t>* registers) {
        m_missingCoils = coils;
        m_missingRegisters = registers;
    }
    bool Coil(int32_t address, int32_t& bit) const { return Find(true, address, bit); }
    bool Register(int32_t address, int32_t& word) const { return Find(false, address, word); }

private:
    bool Find(bool coils, int32_t address, int32_t& value) const {
        for (const Block& b : m_blocks) {
            if (b.window.coils == coils && b.window.Holds(address)) {
                value = b.values[size_t(address - b.window.start)];
                return true;
            }
        }
        // The same address can be noted several times; duplicates are not removed here.
        std::vector<int32_t>* misses = coils ? m_missingCoils : m_missingRegisters;
        if (misses) misses->push_back(address);
        return false;
    }

    std::vector<Block> m_blocks;
    std::vector<int32_t>* m_missingCoils = nullptr;
    std::vector<int32_t>* m_missingRegisters = nullptr;
};

// Builds the records of a watch set from the data; lookups that miss leave
// the record out (and are noted while collecting).
class RecordBuilder {
public:
    // Keeps references to both arguments, so they must outlive the builder.
    RecordBuilder(const MonitorCycleContext& context, const CycleData& data)
        : m_context(context), m_data(data) {}

    std::vector<MonitorValueRecord> Build(const MonitorWatchSet& watch) {
        m_records.clear();
        static constexpr WatchArea kBitAreas[] = {WatchArea::X, WatchArea::Y, WatchArea::M,
                                                  WatchArea::S, WatchArea::T, WatchArea::C};
        static constexpr char kBitLetters[] = {'X', 'Y', 'M', 'S', 'T', 'C'};
        for (size_t i = 0; i < std::size(kBitAreas); ++i)
            for (int32_t n : watch.Area(kBitAreas[i]))
                PlainBit(kBitLetters[i], n);
        // The ';' marks the current value of a timer or counter, as opposed to its contact, which
        // the bit areas above watch under the same number.
        for (int32_t n : watch.timerValues)
            PlainWord("T", ";T", n, AddressMapUse::Cycle);
        for (int32_t n : watch.counterValues)
            PlainWord("C", ";C", n, AddressMapUse::Cycle);
        for (int32_t n : watch.Area(WatchArea::D))
            PlainWord("D", "D", n, AddressMapUse::Cycle);
        for (int32_t n : watch.Area(WatchArea::W))
            PlainWord("W", "W", n, AddressMapUse::Cycle);
        for (int32_t n : watch.Area(WatchArea::Z))
            PlainWord("Z", "Z", n, AddressMapUse::Cycle);
        for (int32_t n : watch.Area(WatchArea::V))
            PlainWord("V", "V", n, AddressMapUse::Cycle);
        for (const std::string& text : watch.doubleWords)
            DoubleWord(text);
        for (const std::string& text : watch.watchTexts)
            Composite(text);
        return std::move(m_records);
    }

private:
    void Append(const std::string& name, int32_t value) {
        m_records.push_back(MakeMonitorValueRecord(name, value));
    }

    bool CoilOf(AddressMapUse use, const DeviceRef& device, int32_t& address) const {
        return CoilAddress(use, m_context.model, device, address) &&
               SpansCover(m_context.space.coils, address, 1);
    }

    // The value of count registers from address (1 or 2; low word first).
    bool RegistersAt(int32_t address, int32_t count, int32_t& value) const {
        // Checked before any lookup, so an address outside the model's space is never noted as
        // missing and never asked for.
        if (!SpansCover(m_context.space.registers, address, count)) return false;
        int32_t low = 0, high = 0;
        bool ok = m_data.Register(address, low);
        // The lookup stands left of && so that it runs even when the low word missed; otherwise
        // the high word would not be noted in the same pass.
        if (count == 2) ok = m_data.Register(address + 1, high) && ok;
        if (!ok) return false;
        // Unsigned, so that a high word with its top bit set does not overflow: low 0xFFFE with
        // high 0xFFFF gives -2.
        value = int32_t(uint32_t(low) + 65536u * uint32_t(high));
        return true;
    }

    // Watched X and Y numbers carry octal digits as a decimal number.
    static bool WatchedDevice(char letter, int32_t n, DeviceRef& device) {
        return ParseDeviceText(std::string(1, letter) + std::to_string(n), device);
    }

    void PlainBit(char letter, int32_t n) {
        DeviceRef device;
        int32_t address = 0, bit = 0;
        if (!WatchedDevice(letter, n, device) || !CoilOf(AddressMapUse::Cycle, device, address)) return;
        // The record is named from the coil address, not from the watched letter and number.
        if (m_data.Coil(address, bit)) Append(CoilDeviceName(address), bit);
    }

    void PlainWord(const char* letter, const char* prefix, int32_t n, AddressMapUse use) {
        const DeviceRef device{letter[0], n};
        int32_t address = 0, value = 0;
        if (!RegisterAddress(use, m_context.model, device, address)) return;
        if (RegistersAt(address, ValueRegisterCount(device), value))
            Append(prefix + std::to_string(n), value);
    }

    void DoubleWord(const std::string& text) {
        DeviceRef device;
        int32_t address = 0, value = 0;
        if (!ParseDeviceText(text, device) ||
            !RegisterAddress(AddressMapUse::Composite, m_context.model, device, address))
            return;
        // The last device of an area has no partner for a high word, so its single register is
        // read and the high word counts as 0.
        const int32_t count = IsLastOfArea(m_context.model, device) ? 1 : 2;
        if (RegistersAt(address, count, value)) Append("#" + text, value);
    }

    // The value of an index register: its low 16 bits signed, or for a
    // 32-bit operand the pair it starts (Zn with Vn as the high word).
    bool IndexOffset(const std::string& token, bool wide, int32_t& offset) const {
        DeviceRef index;
        int32_t address = 0, value = 0;
        if (!ParseDeviceText(token, index) ||
            !RegisterAddress(AddressMapUse::Composite, m_context.model, index, address))
            return false;
        const int32_t count = wide && !IsLastOfArea(m_context.model, index) ? 2 : 1;
        if (!RegistersAt(address, count, value)) return false;
        // A stored 0xFFFF reads as 65535 and becomes -1, so D10 with this index means D9. A pair
        // already fills 32 bits and needs no extension.
        offset = count == 2 ? value : int32_t(int16_t(uint16_t(value)));
        return true;
    }

    // 4k bits from a device on; bits of devices the model lacks read 0.
    bool GroupValue(const DeviceRef& first, int32_t k, int32_t& value) const {
        int32_t address = 0;
        // The first device must exist; the ones after it may run past the end of the model's
        // range.
        if (k < 1 || k > 8 || !CoilOf(AddressMapUse::Composite, first, address)) return false;
        uint32_t bits = 0;
        bool ok = true;
        for (int32_t i = 0; i < 4 * k; ++i) {
            const DeviceRef device{first.letter, first.number + i};
            int32_t bit = 0;
            if (!CoilOf(AddressMapUse::Composite, device, address)) continue;
            // A miss does not end the loop, so one collecting pass notes the whole group instead
            // of one coil per pass.
            if (!m_data.Coil(address, bit)) ok = false;
            // The first device is the lowest bit: with k = 1 and states 1, 0, 1, 0 the value is 5.
            // With k = 8, i reaches 31, hence the unsigned shift.
            if (bit) bits |= 1u << i;
        }
        value = int32_t(bits);
        return ok;
    }

    // Takes K and exactly one digit. K0 and K9 pass here and are turned down by the range check in
    // GroupValue.
    static bool GroupCount(const std::string& token, int32_t& k) {
        if (token.size() != 2 || token[0] != 'K' || !IsAsciiDigit(token[1])) return false;
        k = token[1] - '0';
        return true;
    }

    // Sorts a watched text by its token count: three tokens are a bit group with an index, two are
    // a plain bit group or an indexed operand, and other counts give no record. A leading '#' asks
    // for 32 bits and stays in the record's name; a leading ';' is dropped.
    void Composite(const std::string& watched) {
        std::string t = watched;
        bool wide = false;
        if (t.size() > 1 && t[0] == '#') {
            wide = true;
            t.erase(0, 1);
        } else if (t.size() >= 2 && t[0] == ';') {
            t.erase(0, 1);
        }
        if (t.empty()) return;
        std::vector<std::string> tokens;
        ParseOperandList(t, tokens);
        const std::string name = (wide ? "#" : "") + t;
        int32_t value = 0;
        if (tokens.size() == 3) {
            int32_t k = 0, offset = 0;
            DeviceRef device;
            // Until the index has been read, this returns with its register noted; the coils of
            // the group are noted by the second collecting pass.
            if (!GroupCount(tokens[0], k) || !ParseDeviceText(tokens[1], device) ||
                !IndexOffset(tokens[2], wide, offset))
                return;
            device.number += offset;
            if (device.number < 0) return;
            if (GroupValue(device, k, value)) Append(name, value);
            return;
        }
        if (tokens.size() != 2) return;
        // Decides what a K text means: K4 with M0 is a group of 16 bits, K4 with V0 is the
        // constant 4 plus an index.
        const bool indexed = !tokens[1].empty() && (tokens[1][0] == 'V' || tokens[1][0] == 'Z');
        if (t[0] == 'K' && !indexed) {
            int32_t k = 0;
            DeviceRef device;
            if (GroupCount(tokens[0], k) && ParseDeviceText(tokens[1], device) &&
                GroupValue(device, k, value))
                Append(name, value);
            return;
        }
        IndexedOperand(t, tokens[0], tokens[1], wide, name);
    }

    // Adds the index to the number of the base and looks up the result. H and K are constants
    // whose sum is itself the value, bit letters lead to a coil and the rest to registers.
    void IndexedOperand(const std::string& t, const std::string& base, const std::string& index, bool wide,
                        const std::string& name) {
        int32_t offset = 0;
        if (base.size() < 2 || !IndexOffset(index, wide, offset)) return;
        const char letter = base[0];
        const bool isIndex = index[0] == 'V' || index[0] == 'Z';
        // X and Y count in octal: X17 is number 15, and an index of 1 makes it 16, which is X20. A
        // digit 8 or 9 there ends the parse without a record.
        const int radix = letter == 'H' ? 16 : (letter == 'X' || letter == 'Y') ? 8 : 10;
        int64_t number = 0;
        for (char c : base.substr(1)) {
            const int digit = IsAsciiDigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
            // Testing before the multiplication keeps the number well within 64 bits, yet still
            // lets the eight digits of HFFFFFFFF through.
            if (digit >= radix || number > 0x7FFFFFFF) return;
            number = number * radix + digit;
        }
        const int64_t sum = number + offset;
        if ((letter == 'H' || letter == 'K') && isIndex) {
            // The sum wraps at 32 bits: HFFFFFFFF with an index of 2 shows as 1.
            Append(name, int32_t(uint32_t(sum)));
            return;
        }
        // Tested on the 64-bit sum, before it is narrowed to a device number.
        if (sum < 0 || sum > 99999) return;
        const DeviceRef device{letter, int32_t(sum)};
        int32_t address = 0, value = 0;
        if (letter == 'M' || letter == 'S' || letter == 'X' || letter == 'Y') {
            if (CoilOf(AddressMapUse::Composite, device, address) && m_data.Coil(address, value))
                Append(name, value);
            return;
        }
        if (!RegisterAddress(AddressMapUse::Composite, m_context.model, device, address)) return;
        // A 32-bit operand takes a pair unless it is the last of its area; otherwise the device
        // itself decides how many registers its value has.
        const int32_t count = wide && !IsLastOfArea(m_context.model, device) ? 2 : ValueRegisterCount(device);
        if (!RegistersAt(address, count, value)) return;
        // Composite removed any ';', so timer and counter values get it here, whether or not the
        // watched text had one.
        Append(wide ? name : (t[0] == 'T' || t[0] == 'C') ? ";" + t : t, value);
    }

    const MonitorCycleContext& m_context;
    const CycleData& m_data;
    std::vector<MonitorValueRecord> m_records;
};

// Asked for in each cycle whatever is watched, because RunMonitorCycle derives the controller's
// status from them.
void AddStatusNeeds(MonitorNeeds& needs) {
    for (int32_t i = 0; i < kStatusCoilCount; ++i)
        needs.coils.push_back(kStatusCoil + i);
    for (int32_t a : {kErrorCodeRegister, kWarningCodeRegister, kScanWordRegister})
        needs.registers.push_back(a);
}

MonitorNeeds CollectMisses(const MonitorWatchSet& watch, const MonitorCycleContext& context,
                           CycleData& data) {
    MonitorNeeds needs;
    // The build below runs for its misses alone and its records are discarded. Noting is switched
    // off again afterwards because the pointers refer to this function's local lists.
    data.CollectMisses(&needs.coils, &needs.registers);
    RecordBuilder(context, data).Build(watch);
    data.CollectMisses(nullptr, nullptr);
    return needs;
}

// Coils and registers are planned apart, since they are read with different function codes and
// have different window limits.
std::vector<ReadWindow> PlanWindows(const MonitorNeeds& needs, const MonitorCycleContext& context) {
    std::vector<ReadWindow> windows =
        PlanReadWindows(true, needs.coils, context.space.coils, kCoilWindowLimit);
    std::vector<ReadWindow> registers = PlanReadWindows(false, needs.registers, context.space.registers,
                                                        RegisterWindowLimit(context.model.family));
    windows.insert(windows.end(), registers.begin(), registers.end());
    return windows;
}

class CycleReader {
public:
    CycleReader(const MonitorCycleContext& context, const MonitorExchange& exchange,
                MonitorCycleResult& result)
        : m_context(context), m_exchange(exchange), m_result(result) {}

    // One exchange; false (with the message noted) on any failure.
    bool Exchange(const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength,
                  int32_t wrongReplyText) {
        // Counted before the outcome is known and with the expected reply length, so a failed
        // exchange counts in full.
        ++m_result.frames;
        m_result.bytes += length + replyLength;
        const int32_t err = m_exchange(request, length, reply, replyLength);
        if (err != 0) {
            m_result.errorText = ModbusMessageOfLinkResult(err);
            return false;
        }
        // A Modbus exception reply carries the function code with its top bit set, so it ends up
        // here too.
        if (reply[1] != request[1]) {
            m_result.errorText = wrongReplyText;
            return false;
        }
        return true;
    }

    // Calls the exchange directly instead of through Exchange, which would record an error text
    // for a failure that is tolerated here.
    void RunState() {
        uint8_t request[8] = {m_context.station, 0x6C, 0xFF, 0x02, 0x00, 0x00};
        AppendFrameCrc(request, 6);
        uint8_t reply[8] = {};
        ++m_result.frames;
        m_result.bytes += sizeof request + sizeof reply;
        // A run state that cannot be read leaves the pane empty; the reads
        // that follow report a broken link.
        if (m_exchange(request, sizeof request, reply, sizeof reply) != 0) return;
        // The reply must repeat the function and the two bytes after it before its state byte
        // counts: 'R' gives 1, another value 0.
        if (reply[1] == 0x6C && reply[2] == 0xFF && reply[3] == 0x02)
            m_result.runState = reply[4] == 'R' ? 1 : 0;
    }

    bool Read(const ReadWindow& w, CycleData& data) {
        uint8_t request[8] = {m_context.station,     uint8_t(w.coils ? 0x01 : 0x03),
                              uint8_t(w.start >> 8), uint8_t(w.start & 0xFF),
                              uint8_t(w.count >> 8), uint8_t(w.count & 0xFF)};
        AppendFrameCrc(request, 6);
        // Ten coils take (10 + 7) / 8 = 2 bytes, ten registers 20. The 5 bytes added below are
        // station, function, byte count and CRC.
        const uint32_t dataBytes = w.coils ? uint32_t(w.count + 7) / 8 : uint32_t(2 * w.count);
        std::vector<uint8_t> reply(dataBytes + 5, 0);
        if (!Exchange(request, sizeof request, reply.data(), uint32_t(reply.size()),
                      w.coils ? kReadCoilsFailedText : kReadRegistersFailedText))
            return false;
        CycleData::Block block{w, std::vector<uint16_t>(size_t(w.count), 0)};
        for (int32_t i = 0; i < w.count; ++i) {
            // Data starts at byte 3. Coils are packed lowest bit first, registers come high byte
            // first: 0x12 then 0x34 is 0x1234.
            block.values[size_t(i)] =
                w.coils ? uint16_t((reply[3 + size_t(i / 8)] >> (i % 8)) & 1)
                        : uint16_t(reply[3 + 2 * size_t(i)] << 8 | reply[4 + 2 * size_t(i)]);
        }
        data.Add(std::move(block));
        return true;
    }

private:
    const MonitorCycleContext& m_context;
    const MonitorExchange& m_exchange;
    MonitorCycleResult& m_result;
};

} // namespace

MonitorCycleContext MakeMonitorCycleContext(const MonitorModel& model, uint8_t station) {
    return {model, ModelAddressSpaceOf(model), station};
}

// With no data each lookup misses, so the result lists what can be known before any read; for an
// indexed operand that is its index register, not its target.
MonitorNeeds CollectMonitorNeeds(const MonitorWatchSet& watch, const MonitorCycleContext& context) {
    CycleData empty;
    MonitorNeeds needs = CollectMisses(watch, context, empty);
    AddStatusNeeds(needs);
    return needs;
}

std::vector<ReadWindow> PlanFirstPass(const MonitorNeeds& needs, const MonitorCycleContext& context) {
    return PlanWindows(needs, context);
}

MonitorCycleResult RunMonitorCycle(const MonitorWatchSet& watch, const MonitorCycleContext& context,
                                   const MonitorExchange& exchange) {
    MonitorCycleResult result;
    CycleReader reader(context, exchange, result);
    reader.RunState();
    CycleData data;
    for (const ReadWindow& w : PlanFirstPass(CollectMonitorNeeds(watch, context), context))
        if (!reader.Read(w, data)) return result;
    // Indexed targets are known once their index registers are read.
    for (const ReadWindow& w : PlanWindows(CollectMisses(watch, context, data), context))
        if (!reader.Read(w, data)) return result;

    int32_t status = 0, value = 0;
    // Bit i of the status is coil kStatusCoil + i; a coil that was not read counts as 0.
    for (int32_t i = 0; i < kStatusCoilCount; ++i)
        if (data.Coil(kStatusCoil + i, value) && value) status |= 1 << i;
    if (data.Register(kScanWordRegister, value)) result.scanWord = value;
    // Bit 4 takes precedence over bit 5: with both set, 0x30, the status is 1 and the code comes
    // from the error register.
    if (status & 0x10) {
        result.plcStatus = 1;
        data.Register(kErrorCodeRegister, result.diagnosticCode);
    } else if (status & 0x20) {
        result.plcStatus = 2;
        data.Register(kWarningCodeRegister, result.diagnosticCode);
    }
    // Noting is off by now, so a lookup that still misses simply leaves its record out.
    result.values = RecordBuilder(context, data).Build(watch);
    return result;
}

} // namespace qv
