#pragma once
// A controller that answers the program transfer frames (transfer open and
// close, program read and write, data write) over a pseudo-terminal or a
// loopback TCP link, on its own thread. It records every frame, keeps the
// program words written to it (unmasked with the transfer's mask) and serves
// a program for reading. One frame, chosen by its index, can be answered
// with a fault. Every wait is bounded.
#include "support/ByteChannel.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::test {

class ScriptedProgramController {
public:
    enum class Fault {
        None,
        WrongEcho,  // byte 1 of the reply is not the request's function code
        WrongCount, // byte 5 of the reply is not the request's word count
        NoReply,    // no answer: the link times out
        BadCrc,     // the reply's CRC is wrong
    };

    struct Frame {
        std::vector<uint8_t> bytes;
        bool crcOk = false;
        uint8_t Function() const { return bytes.size() > 1 ? bytes[1] : 0; }
        uint16_t Address() const { return bytes.size() > 3 ? uint16_t(bytes[2] << 8 | bytes[3]) : 0; }
    };

    // program: the words a program read returns, before masking.
    explicit ScriptedProgramController(ByteChannel& channel, std::vector<uint16_t> program = {});
    ~ScriptedProgramController();
    ScriptedProgramController(const ScriptedProgramController&) = delete;
    ScriptedProgramController& operator=(const ScriptedProgramController&) = delete;

    // Answers frame number index (from 0) with the fault.
    void FailFrame(size_t index, Fault fault);
    void Start();
    // Stops after the frame in hand and waits for the thread.
    void Stop();

    std::vector<Frame> Frames() const;
    // Program words written, by word address, unmasked.
    std::map<uint16_t, uint16_t> ProgramMemory() const;

    // The mask a transfer-open frame announces: r1 AND r2.
    static uint8_t MaskOf(const Frame& open) { return uint8_t(open.bytes[2] & open.bytes[3]); }

private:
    void Run();
    bool ReadBytes(std::vector<uint8_t>& into, size_t count);
    std::vector<uint8_t> Answer(const Frame& f);

    ByteChannel& m_channel;
    std::vector<uint16_t> m_program;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<size_t, Fault> m_faults;
    std::vector<Frame> m_frames;
    std::map<uint16_t, uint16_t> m_memory;
    uint8_t m_mask = 0;
};

} // namespace qv::test
