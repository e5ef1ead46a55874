/*
 * Serves request frames one after another on a worker thread, until it is stopped or a frame has
 * an unknown function code or a wrong CRC. Run works out each frame's length, records it, lets
 * Answer build the reply without its CRC, then applies the fault set for that index and sends.
 * Function 0x67 sets the mask for later reads and writes; before it the mask is 0 and words travel
 * unchanged. Only the worker uses m_mask, so it needs no lock.
 */
#include "support/ScriptedProgramController.h"

#include "core/file/Crc16.h"

namespace qv::test {

namespace {

constexpr int kSliceMs = 20;

// The low byte goes first: a CRC of 0x1234 is appended as 34 12.
void AppendCrc(std::vector<uint8_t>& bytes) {
    const uint16_t crc = Crc16Modbus(bytes.size(), bytes.data());
    bytes.push_back(uint8_t(crc & 0xFF));
    bytes.push_back(uint8_t(crc >> 8));
}

} // namespace

ScriptedProgramController::ScriptedProgramController(ByteChannel& channel, std::vector<uint16_t> program)
    : m_channel(channel), m_program(std::move(program)) {}

ScriptedProgramController::~ScriptedProgramController() {
    Stop();
}

void ScriptedProgramController::FailFrame(size_t index, Fault fault) {
    std::lock_guard lock(m_mutex);
    // Takes effect only if set before that frame is recorded; a second call for the same index
    // replaces the fault.
    m_faults[index] = fault;
}

void ScriptedProgramController::Start() {
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
}

void ScriptedProgramController::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

std::vector<ScriptedProgramController::Frame> ScriptedProgramController::Frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::map<uint16_t, uint16_t> ScriptedProgramController::ProgramMemory() const {
    std::lock_guard lock(m_mutex);
    return m_memory;
}

// count is the total size wanted for into, not the number of bytes to add, so Run can extend the
// same frame with a larger total. When bytes do not come, m_stop ends the wait.
bool ScriptedProgramController::ReadBytes(std::vector<uint8_t>& into, size_t count) {
    while (into.size() < count && !m_stop) {
        const auto piece = m_channel.Receive(count - into.size(), kSliceMs);
        into.insert(into.end(), piece.begin(), piece.end());
    }
    return into.size() == count;
}

std::vector<uint8_t> ScriptedProgramController::Answer(const Frame& f) {
    const std::vector<uint8_t>& b = f.bytes;
    std::vector<uint8_t> reply;
    switch (f.Function()) {
    case 0x67:
        m_mask = MaskOf(f);
        reply = {0x01, 0x67, 0x00};
        break;
    case 0x66: {
        const uint8_t count = b[5];
        reply = {0x01, 0x66, uint8_t(2 * count)};
        for (uint8_t i = 0; i < count; ++i) {
            const uint16_t w = i < m_program.size() ? m_program[i] : 0;
            // High byte first, each byte masked: 0x1234 with mask 0x0F goes out as 1D 3B.
            reply.push_back(uint8_t((w >> 8) ^ m_mask));
            reply.push_back(uint8_t((w & 0xFF) ^ m_mask));
        }
        break;
    }
    case 0x65: {
        std::lock_guard lock(m_mutex);
        for (uint8_t i = 0; i < b[5]; ++i)
            m_memory[uint16_t(f.Address() + i)] =
                uint16_t((b[7 + 2 * i] ^ m_mask) << 8 | (b[8 + 2 * i] ^ m_mask));
    }
        [[fallthrough]];
    default:
        reply.assign(b.begin(), b.begin() + 6); // the echo: station to word count
    }
    return reply;
}

void ScriptedProgramController::Run() {
    bool connected = false;
    while (!connected && !m_stop)
        connected = m_channel.WaitConnected(kSliceMs);
    for (size_t index = 0; !m_stop; ++index) {
        Frame f;
        if (!ReadBytes(f.bytes, 2)) return;
        const uint8_t function = f.bytes[1];
        size_t length = 8;
        if (function == 0x65 || function == 0x6A) {
            if (!ReadBytes(f.bytes, 7)) return;
            // Seven bytes before the data, two per word and two of CRC: 3 words make 15 bytes.
            length = 9 + 2 * size_t(f.bytes[5]);
        } else if (function < 0x66 || function > 0x68) {
            length = 2; // unknown: record it and stop answering
        }
        if (!ReadBytes(f.bytes, length)) return;
        // A two-byte unknown frame counts as failed, which ends the run below once the frame is
        // recorded.
        f.crcOk = length > 2 && Crc16Modbus(length - 2, f.bytes.data()) ==
                                    uint16_t(f.bytes[length - 2] | f.bytes[length - 1] << 8);
        Fault fault = Fault::None;
        {
            std::lock_guard lock(m_mutex);
            m_frames.push_back(f);
            if (auto it = m_faults.find(index); it != m_faults.end()) fault = it->second;
        }
        if (!f.crcOk) return;
        std::vector<uint8_t> reply = Answer(f);
        // The echo and the count are changed before the CRC is appended, so the reply still
        // carries a matching CRC and only the field itself is wrong.
        if (fault == Fault::WrongEcho) reply[1] ^= 0x01;
        // The size test leaves the three-byte reply to 0x67 as it is.
        if (fault == Fault::WrongCount && reply.size() > 5) reply[5] ^= 0x01;
        AppendCrc(reply);
        if (fault == Fault::BadCrc) reply.back() ^= 0xFF;
        if (fault != Fault::NoReply) m_channel.Send(reply);
    }
}

} // namespace qv::test
