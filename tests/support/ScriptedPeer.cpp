/*
 * Plays the far end of a link on a worker thread. Run waits for the connection, then takes the
 * steps in order: read, record, compare, act. A mismatch, a time-out or a stop before the request
 * is complete ends the run with m_allMatched still false. The mutex guards only the results, so
 * they can be read while the thread waits on the channel.
 */
#include "support/ScriptedPeer.h"

#include <chrono>

namespace qv::test {

namespace {

// Waits are cut into slices so that a peer being destroyed stops soon.
constexpr int kScriptedPeerSliceMs = 50;

} // namespace

PeerStep PeerStep::Answer(std::vector<uint8_t> request, std::vector<uint8_t> reply) {
    return {std::move(request), Action::Reply, std::move(reply)};
}

PeerStep PeerStep::Silent(std::vector<uint8_t> request) {
    return {std::move(request), Action::NoReply, {}};
}

PeerStep PeerStep::BadCrc(std::vector<uint8_t> request, std::vector<uint8_t> reply) {
    return {std::move(request), Action::CorruptCrc, std::move(reply)};
}

PeerStep PeerStep::Hangup(std::vector<uint8_t> request) {
    return {std::move(request), Action::Close, {}};
}

ScriptedPeer::ScriptedPeer(ByteChannel& channel, std::vector<PeerStep> script, int stepTimeoutMs)
    : m_channel(channel), m_script(std::move(script)), m_stepTimeoutMs(stepTimeoutMs) {}

ScriptedPeer::~ScriptedPeer() {
    // Set before Join, so that Run's wait loops end at their next check and not at the full step
    // time-out.
    m_stop = true;
    Join();
}

void ScriptedPeer::Start() {
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
}

void ScriptedPeer::Join() {
    if (m_thread.joinable()) m_thread.join();
}

std::vector<std::vector<uint8_t>> ScriptedPeer::Received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool ScriptedPeer::AllMatched() const {
    std::lock_guard lock(m_mutex);
    return m_allMatched;
}

void ScriptedPeer::Run() {
    using Clock = std::chrono::steady_clock;
    bool connected = false;
    // Counts slices, not measured time: 5000 ms allows at most 100 calls of 50 ms.
    for (int waited = 0; !connected && !m_stop && waited < m_stepTimeoutMs; waited += kScriptedPeerSliceMs)
        connected = m_channel.WaitConnected(kScriptedPeerSliceMs);
    if (!connected) return;

    for (const PeerStep& step : m_script) {
        std::vector<uint8_t> got;
        const auto deadline = Clock::now() + std::chrono::milliseconds(m_stepTimeoutMs);
        while (got.size() < step.expect.size() && !m_stop && Clock::now() < deadline) {
            // Asks for no more than the bytes still missing, so that the start of a following
            // request is left for the next step.
            const auto piece = m_channel.Receive(step.expect.size() - got.size(), kScriptedPeerSliceMs);
            got.insert(got.end(), piece.begin(), piece.end());
        }
        {
            // Recorded before the comparison, so that a short or wrong request shows up in
            // Received too.
            std::lock_guard lock(m_mutex);
            m_received.push_back(got);
        }
        if (got != step.expect) return;

        std::vector<uint8_t> reply = step.reply;
        switch (step.action) {
        case PeerStep::Action::Reply:
            m_channel.Send(reply);
            break;
        case PeerStep::Action::NoReply:
            break;
        case PeerStep::Action::CorruptCrc:
            // A last byte of 0x3C goes out as 0xC3; an empty reply has no last byte to invert.
            if (!reply.empty()) reply.back() ^= 0xFF;
            m_channel.Send(reply);
            break;
        case PeerStep::Action::Close:
            m_channel.CloseLink();
            break;
        }
    }
    // Reached only when every step matched; an empty script gets here as soon as the link is
    // connected.
    std::lock_guard lock(m_mutex);
    m_allMatched = true;
}

} // namespace qv::test
