#include "support/FakeControllerImage.h"

namespace qv::test {

namespace {

constexpr uint8_t kIdMask = 0x93;
constexpr uint16_t kLevelWord = 0xF0EA;
constexpr uint16_t kMaskWord = 0xF0EB;
constexpr uint16_t kModelRegister = 0x6279;
constexpr uint16_t kVersionRegister = 0x627A;
constexpr uint16_t kProgramArea = 0x8000;
constexpr uint16_t kClockRegister = 0x6285;
constexpr uint8_t kNoPassword[4] = {0x5B, 0x8E, 0x2D, 0x7C};

// Modbus exception codes.
constexpr uint8_t kIllegalFunction = 0x01;
constexpr uint8_t kIllegalAddress = 0x02;
constexpr uint8_t kIllegalValue = 0x03;
constexpr uint8_t kRefused = 0x04;

uint16_t At(const std::vector<uint8_t>& r, size_t i) {
    return uint16_t(r[i] << 8 | r[i + 1]);
}

std::vector<uint8_t> Exception(const std::vector<uint8_t>& r, uint8_t code) {
    return {r[0], uint8_t(r[1] | 0x80), code};
}

std::vector<uint8_t> Echo(const std::vector<uint8_t>& r, size_t bytes) {
    return {r.begin(), r.begin() + long(bytes)};
}

// The items from address on lie inside the 64 Ki entries of an area.
bool RangeFits(uint32_t address, uint32_t count) {
    return address + count <= 0x10000;
}

} // namespace

FakeControllerImage::FakeControllerImage() {
    for (auto& area : m_areas)
        area.assign(0x10000, 0);
    SetWord(Area::Register, kVersionRegister, 30);
    SetWord(Area::Register, 0x6477, 2100);
}

std::vector<uint16_t>& FakeControllerImage::Words(Area area) {
    return m_areas[size_t(area)];
}

const std::vector<uint16_t>& FakeControllerImage::Words(Area area) const {
    return m_areas[size_t(area)];
}

uint16_t FakeControllerImage::Word(Area area, uint16_t address) const {
    return Words(area)[address];
}

void FakeControllerImage::SetWord(Area area, uint16_t address, uint16_t value) {
    Words(area)[address] = value;
}

void FakeControllerImage::UpdateLevelWord() {
    const uint16_t level = passwordLevel == 0 ? 0 : uint16_t(passwordLevel + (unlocked ? 4 : 0));
    SetWord(Area::Data, kLevelWord, level);
}

bool FakeControllerImage::HasAddresses(Area area, uint32_t address, uint32_t count) const {
    if (!modelAddressesOnly) return true;
    const AddressSpans& spans = area == Area::Coil ? coilSpans : registerSpans;
    for (const auto& [start, length] : spans)
        if (address >= start && address + count <= start + length) return true;
    return false;
}

std::vector<uint8_t> FakeControllerImage::Answer(const std::vector<uint8_t>& r) {
    if (r.size() < 2) return {};
    const uint8_t function = r[1];
    // The loop test, the hang-up notice and the station query go to station 1
    // whatever the controller's station is.
    const bool fixedStation = function == 0x3A || function == 0x3B || function == 0x11;
    if (!fixedStation && r[0] != station) return {};
    switch (function) {
    case 0x01: { // read coils
        const uint32_t address = At(r, 2), count = At(r, 4);
        if (count == 0 || count > 2000) return Exception(r, kIllegalValue);
        if (!RangeFits(address, count) || !HasAddresses(Area::Coil, address, count))
            return Exception(r, kIllegalAddress);
        std::vector<uint8_t> reply = {r[0], function, uint8_t((count + 7) / 8)};
        reply.resize(3 + reply[2], 0);
        for (uint32_t i = 0; i < count; ++i)
            if (Words(Area::Coil)[address + i]) reply[3 + i / 8] |= uint8_t(1 << (i % 8));
        return reply;
    }
    case 0x03:   // read holding registers
    case 0x66:   // program read
    case 0x6B: { // data read
        const uint32_t address = At(r, 2), count = At(r, 4);
        const uint32_t most = function == 0x03 ? 125 : 127;
        if (count == 0 || count > most) return Exception(r, kIllegalValue);
        if (!RangeFits(address, count)) return Exception(r, kIllegalAddress);
        if (function == 0x03 && !HasAddresses(Area::Register, address, count))
            return Exception(r, kIllegalAddress);
        const Area area = function == 0x03 ? Area::Register : function == 0x66 ? Area::Program : Area::Data;
        const uint8_t mask = function == 0x66 ? transferMask : 0;
        std::vector<uint8_t> reply = {r[0], function, uint8_t(2 * count)};
        for (uint32_t i = 0; i < count; ++i) {
            const uint16_t w = Words(area)[address + i];
            reply.push_back(uint8_t((w >> 8) ^ mask));
            reply.push_back(uint8_t((w & 0xFF) ^ mask));
        }
        return reply;
    }
    case 0x05: { // write single coil
        const uint16_t value = At(r, 4);
        if (value != 0xFF00 && value != 0x0000) return Exception(r, kIllegalValue);
        if (!HasAddresses(Area::Coil, At(r, 2), 1)) return Exception(r, kIllegalAddress);
        Words(Area::Coil)[At(r, 2)] = value == 0xFF00 ? 1 : 0;
        return Echo(r, 6);
    }
    case 0x06: // write single register
        if (!HasAddresses(Area::Register, At(r, 2), 1)) return Exception(r, kIllegalAddress);
        Words(Area::Register)[At(r, 2)] = At(r, 4);
        return Echo(r, 6);
    case 0x08: // diagnostics: echo
        return Echo(r, r.size());
    case 0x0F: { // write coils
        const uint32_t address = At(r, 2), count = At(r, 4);
        if (count == 0 || r.size() < 7 || r[6] != (count + 7) / 8 || r.size() != 7u + r[6])
            return Exception(r, kIllegalValue);
        if (!RangeFits(address, count) || !HasAddresses(Area::Coil, address, count))
            return Exception(r, kIllegalAddress);
        for (uint32_t i = 0; i < count; ++i)
            Words(Area::Coil)[address + i] = (r[7 + i / 8] >> (i % 8)) & 1;
        return Echo(r, 6);
    }
    case 0x10:   // write registers
    case 0x65:   // program write
    case 0x6A: { // data write
        const uint32_t address = At(r, 2), count = At(r, 4);
        if (count == 0 || r.size() < 7 || r[6] != 2 * count || r.size() != 7u + r[6])
            return Exception(r, kIllegalValue);
        if (!RangeFits(address, count)) return Exception(r, kIllegalAddress);
        if (function == 0x10 && !HasAddresses(Area::Register, address, count))
            return Exception(r, kIllegalAddress);
        const Area area = function == 0x10 ? Area::Register : function == 0x65 ? Area::Program : Area::Data;
        const uint8_t mask = function == 0x65 ? transferMask : 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint16_t w = uint16_t((r[7 + 2 * i] ^ mask) << 8 | (r[8 + 2 * i] ^ mask));
            Words(area)[address + i] = w;
            if (function == 0x65) programWrites.emplace_back(uint16_t(address + i), w);
        }
        return Echo(r, 6);
    }
    case 0x11: // report station
        return {0x01, 0x11, 0x01, station};
    case 0x12: { // port query: the four ports' station numbers, then a fifth byte
        std::vector<uint8_t> reply = {r[0], 0x12, 0x05};
        reply.insert(reply.end(), portStations.begin(), portStations.end());
        reply.push_back(0x00);
        return reply;
    }
    case 0x20:
        return CamWrite(r);
    case 0x21:
        return CamRead(r);
    case 0x30:
    case 0x31:
    case 0x32:
        return canGateway.Answer(r);
    case 0x3A: // loop test
    case 0x3B: // hang-up notice
        return {0x01, function};
    case 0x67:
        return TransferOpen(r);
    case 0x68: // transfer close
        transferOpen = false;
        transferMask = 0;
        return Echo(r, 6);
    case 0x69:
        return Patch(r);
    case 0x6C:
        return SystemCommand(r);
    default:
        return Exception(r, kIllegalFunction);
    }
}

// [st][0x67][M][E][Lb][check] (+ 'R'/'W', 0 in the long form): the check
// byte takes Lb's bits where M has a zero and E's where it has a one; the
// mask of the transfer is E AND M.
std::vector<uint8_t> FakeControllerImage::TransferOpen(const std::vector<uint8_t>& r) {
    if (r.size() != 6 && r.size() != 8) return Exception(r, kIllegalValue);
    const uint8_t m = r[2], e = r[3], lb = r[4];
    if (r[5] != uint8_t((lb & ~m) | (e & m)) || (e & m) == 0) return Exception(r, kIllegalValue);
    // A controller with its own mask word takes only frames built from it.
    const uint16_t maskWord = Word(Area::Data, kMaskWord);
    if (maskWord != 0 && (m != (maskWord >> 8) || lb != (maskWord & 0xFF)))
        return Exception(r, kIllegalValue);
    // VB8, MV200 and MV300 controllers from version 5 on take the long form
    // only, every other controller the short one.
    const bool longForm = family >= 3 && family <= 5 && Word(Area::Register, kVersionRegister) >= 5;
    if ((r.size() == 8) != longForm) return Exception(r, kIllegalValue);
    if (longForm && ((r[6] != 'R' && r[6] != 'W') || r[7] != 0)) return Exception(r, kIllegalValue);
    // A locked controller opens no transfer.
    if (passwordLevel != 0 && !unlocked) return Exception(r, kRefused);
    transferMask = uint8_t(e & m);
    transferOpen = true;
    return {r[0], 0x67};
}

// [st][0x69][aH][aL][0][old][0][new][2 new][code]: the old words at the
// address give way to the new ones; the program behind them moves.
std::vector<uint8_t> FakeControllerImage::Patch(const std::vector<uint8_t>& r) {
    if (r.size() < 9) return Exception(r, kIllegalValue);
    const uint32_t address = At(r, 2), oldLength = r[5], newLength = r[7];
    if (r[8] != 2 * newLength || r.size() != 9 + 2 * newLength || address < kProgramArea)
        return Exception(r, kIllegalValue);
    std::vector<uint16_t>& program = Words(Area::Program);
    std::vector<uint16_t> code;
    for (uint32_t i = 0; i < newLength; ++i)
        code.push_back(uint16_t((r[9 + 2 * i] ^ transferMask) << 8 | (r[10 + 2 * i] ^ transferMask)));
    program.erase(program.begin() + long(address), program.begin() + long(address + oldLength));
    program.insert(program.begin() + long(address), code.begin(), code.end());
    program.resize(0x10000, 0);
    return Echo(r, 8);
}

std::vector<uint8_t> FakeControllerImage::SystemCommand(const std::vector<uint8_t>& r) {
    if (r.size() >= 4 && r[2] == 'P' && r[3] == 'S') return Password(r);
    if (r.size() >= 4 && r[2] == 'P' && r[3] == 'W') return Identification(r);
    if (r.size() == 6 && r[2] == 'C' && r[3] == 'l' && r[4] == 'e' && r[5] == 'a') {
        Clear();
        return Echo(r, 6);
    }
    if (r.size() == 12 && r[2] == 0xFF && r[3] == 0x03) { // set the clock: BCD values from 0x6285
        // Second, minute, hour, day, month, year - 2000 in BCD, then the
        // weekday; the clock registers hold them as plain numbers.
        for (int i = 0; i < 6; ++i)
            SetWord(Area::Register, uint16_t(kClockRegister + i),
                    uint16_t((r[4 + i] >> 4) * 10 + (r[4 + i] & 0x0F)));
        SetWord(Area::Register, kClockRegister + 5,
                uint16_t(Word(Area::Register, kClockRegister + 5) + 2000));
        SetWord(Area::Register, kClockRegister + 6, r[10]);
        return {r[0], 0x6C, 0xFF, 0x03};
    }
    if (r.size() != 6) return Exception(r, kIllegalValue);
    if (r[2] == 0xFF && r[3] == 0x00) {
        if (r[4] == 'R' && r[5] == 'U') running = true;
        if (r[4] == 'S' && r[5] == 'T') running = false;
        return Echo(r, 6);
    }
    static constexpr uint8_t kPortSubCodes[4] = {0x01, 0x05, 0x06, 0x07};
    for (size_t port = 0; port < portStations.size(); ++port) {
        if (r[2] != 0xFF || r[3] != kPortSubCodes[port]) continue;
        // The port takes its new station number; the line's port answers
        // as it from the next frame on.
        const std::vector<uint8_t> reply = Echo(r, 6);
        portStations[port] = r[5];
        if (int(port) == linePort) station = r[5];
        return reply;
    }
    if (r[2] == 0xFF && r[3] == 0x02) return {r[0], 0x6C, 0xFF, 0x02, uint8_t(running ? 'R' : 'S'), 0x00};
    if (r[2] == 0xFF && r[3] == 0x04 && r[4] == 0xFF && r[5] == 0x00) ++flashSaves;
    return Echo(r, 6); // cartridge commands and further settings
}

// [st][0x6C]["P"]["S"][value 2][password 4]: value 4 gives the password,
// 1-3 sets it with that level, 0 with the no-password text clears it.
std::vector<uint8_t> FakeControllerImage::Password(const std::vector<uint8_t>& r) {
    if (r.size() != 10) return Exception(r, kIllegalValue);
    const uint16_t value = At(r, 4);
    const std::array<uint8_t, 4> given = {r[6], r[7], r[8], r[9]};
    if (value == 4) {
        if (passwordLevel != 0 && given != password) return Exception(r, kRefused);
        unlocked = true;
    } else if (value >= 1 && value <= 3) {
        // A protected controller takes a new password only once unlocked.
        if (passwordLevel != 0 && !unlocked) return Exception(r, kRefused);
        password = given;
        passwordLevel = value;
        unlocked = false;
    } else if (value == 0 && std::equal(given.begin(), given.end(), kNoPassword)) {
        if (passwordLevel != 0 && !unlocked) return Exception(r, kRefused);
        password = {};
        passwordLevel = 0;
        unlocked = false;
    } else {
        return Exception(r, kIllegalValue);
    }
    UpdateLevelWord();
    return Echo(r, 6);
}

// [st][0x6C]["P"]["W"][sub ^ M][r][...]: sub-function 1 sets the controller
// identification code (bytes 6-9 masked) and echoes it; sub-function 4
// checks the high half of a program identification code (bytes 7-8) and
// answers with "R" in byte 7 and the low half in bytes 9-10 when it matches.
std::vector<uint8_t> FakeControllerImage::Identification(const std::vector<uint8_t>& r) {
    if (r.size() != 12) return Exception(r, kIllegalValue);
    std::vector<uint8_t> reply = r;
    const uint8_t sub = uint8_t(r[4] ^ kIdMask);
    if (sub == 1) {
        controllerId = uint32_t((r[6] ^ kIdMask) << 24 | (r[7] ^ kIdMask) << 16 | (r[8] ^ kIdMask) << 8 |
                                (r[9] ^ kIdMask));
        hasControllerId = true;
        return reply;
    }
    if (sub == 4) {
        lastProgramIdHigh = uint16_t((r[7] ^ kIdMask) << 8 | (r[8] ^ kIdMask));
        const bool match = hasControllerId && lastProgramIdHigh == controllerId >> 16;
        reply[7] = uint8_t((match ? 0x52 : 0x45) ^ kIdMask);
        reply[9] = uint8_t(((match ? controllerId >> 8 : 0) & 0xFF) ^ kIdMask);
        reply[10] = uint8_t((match ? controllerId & 0xFF : 0) ^ kIdMask);
        return reply;
    }
    return Exception(r, kIllegalValue);
}

// Clear: programs, directory, data and the password go; registers stay.
void FakeControllerImage::Clear() {
    Words(Area::Program).assign(0x10000, 0);
    Words(Area::Data).assign(0x10000, 0);
    password = {};
    passwordLevel = 0;
    unlocked = false;
    running = false;
    ++clears;
    UpdateLevelWord();
}

namespace {

int32_t FakeCamGet(const std::vector<uint8_t>& r, size_t at) {
    return int32_t(uint32_t(r[at]) << 24 | uint32_t(r[at + 1]) << 16 | uint32_t(r[at + 2]) << 8 | r[at + 3]);
}

void FakeCamPut(std::vector<uint8_t>& reply, int32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        reply.push_back(uint8_t(uint32_t(value) >> shift));
}

} // namespace

// [st][0x20][0][part][bytes][...]: part 0 the header (table, mode, cycle,
// 1093, 1022, n), 1 a block of points from an index, 2 the end (table).
// Replies: [st][0x20][0][part][1][table] for header and end,
// [st][0x20][0][1][2][index] for a block.
std::vector<uint8_t> FakeControllerImage::CamWrite(const std::vector<uint8_t>& r) {
    if (r.size() < 6 || r[2] != 0) return Exception(r, kIllegalValue);
    switch (r[3]) {
    case 0:
        if (r.size() != 26 || r[4] != 0x15 || r[5] > 7) return Exception(r, kIllegalValue);
        m_camPending = CamTable{};
        m_camPendingTable = r[5];
        m_camPending.modeIndex = FakeCamGet(r, 6);
        m_camPending.cycleLength = FakeCamGet(r, 10);
        m_camPending.value1093 = FakeCamGet(r, 14);
        m_camPending.value1022 = FakeCamGet(r, 18);
        m_camPending.pointCount = FakeCamGet(r, 22);
        return {r[0], 0x20, 0x00, 0x00, 0x01, r[5]};
    case 1: {
        const uint32_t first = At(r, 5), count = (r[4] - 2u) / 8;
        if (m_camPendingTable < 0 || r.size() != 7 + 8 * count || r[4] != 8 * count + 2 ||
            first + count > 128)
            return Exception(r, kIllegalValue);
        for (uint32_t i = 0; i < count; ++i) {
            m_camPending.master[first + i] = FakeCamGet(r, 7 + 8 * i);
            m_camPending.slave[first + i] = FakeCamGet(r, 11 + 8 * i);
        }
        return {r[0], 0x20, 0x00, 0x01, 0x02, r[5], r[6]};
    }
    case 2:
        if (m_camPendingTable < 0 || r[5] != m_camPendingTable) return Exception(r, kIllegalValue);
        camTables[size_t(m_camPendingTable)] = m_camPending;
        m_camPendingTable = -1;
        return {r[0], 0x20, 0x00, 0x02, 0x01, r[5]};
    default:
        return Exception(r, kIllegalValue);
    }
}

// [st][0x21][0][part][bytes][...]: the header reply has the write header's
// layout, a block reply the write block's, the end reply is the end frame.
std::vector<uint8_t> FakeControllerImage::CamRead(const std::vector<uint8_t>& r) {
    if (r.size() < 6 || r[2] != 0) return Exception(r, kIllegalValue);
    switch (r[3]) {
    case 0: {
        if (r.size() != 6 || r[4] != 0x15 || r[5] > 7) return Exception(r, kIllegalValue);
        m_camReadTable = r[5];
        const CamTable& t = camTables[r[5]];
        std::vector<uint8_t> reply = {r[0], 0x21, 0x00, 0x00, 0x15, r[5]};
        for (int32_t v : {t.modeIndex, t.cycleLength, t.value1093, t.value1022, t.pointCount})
            FakeCamPut(reply, v);
        return reply;
    }
    case 1: {
        const uint32_t first = At(r, 5), count = (r[4] - 2u) / 8;
        if (m_camReadTable < 0 || r.size() != 7 || r[4] != 8 * count + 2 || first + count > 128)
            return Exception(r, kIllegalValue);
        const CamTable& t = camTables[size_t(m_camReadTable)];
        std::vector<uint8_t> reply = {r[0], 0x21, 0x00, 0x01, r[4], r[5], r[6]};
        for (uint32_t i = 0; i < count; ++i) {
            FakeCamPut(reply, t.master[first + i]);
            FakeCamPut(reply, t.slave[first + i]);
        }
        return reply;
    }
    case 2:
        if (r.size() != 6) return Exception(r, kIllegalValue);
        m_camReadTable = -1;
        return {r[0], 0x21, 0x00, 0x02, 0x01, r[5]};
    default:
        return Exception(r, kIllegalValue);
    }
}

} // namespace qv::test
