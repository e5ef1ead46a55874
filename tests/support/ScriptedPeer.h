#pragma once
// A peer that answers a fixed script on its own thread, over a pseudo-terminal
// or a loopback TCP link: for each step it reads the expected request, records
// what came, and answers as the step says. A request that differs from the
// expected one ends the script without an answer (the link under test then
// times out). Every wait is bounded.
#include "support/ByteChannel.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::test {

struct PeerStep {
    enum class Action {
        Reply,      // send reply as it is (a short reply is a cut one)
        NoReply,    // send nothing: the link under test times out
        CorruptCrc, // send reply with its last byte inverted
        Close,      // end the link: the port vanishes or the peer hangs up
    };
    std::vector<uint8_t> expect; // bytes to read first; empty: act at once
    Action action = Action::Reply;
    std::vector<uint8_t> reply;

    static PeerStep Answer(std::vector<uint8_t> request, std::vector<uint8_t> reply);
    static PeerStep Silent(std::vector<uint8_t> request);
    static PeerStep BadCrc(std::vector<uint8_t> request, std::vector<uint8_t> reply);
    static PeerStep Hangup(std::vector<uint8_t> request = {});
};

class ScriptedPeer {
public:
    ScriptedPeer(ByteChannel& channel, std::vector<PeerStep> script, int stepTimeoutMs = 5000);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    void Start();
    // Waits until the script has run (each step bounded by the step time-out).
    void Join();

    // What arrived for each step reached so far, and whether all steps ran
    // with the requests they expected. Read after Join.
    std::vector<std::vector<uint8_t>> Received() const;
    bool AllMatched() const;

private:
    void Run();

    ByteChannel& m_channel;
    std::vector<PeerStep> m_script;
    int m_stepTimeoutMs;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_received;
    bool m_allMatched = false;
};

} // namespace qv::test
