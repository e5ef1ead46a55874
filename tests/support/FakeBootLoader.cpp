/*
 * Plays the controller's side of a firmware update on a worker thread. Run cuts the incoming bytes
 * into requests, checks their CRC, passes the good ones to Answer and sends its reply with a CRC
 * added. Answer records a request before it decides whether to stay silent, so the getters also
 * show requests that got no reply. The mutex guards these records, which the worker writes and the
 * test's thread reads.
 */
#include "support/FakeBootLoader.h"

#include "support/AsciiFrame.h"

#include <algorithm>

namespace qv::test {

namespace {

// The short wait sets how soon an idle worker sees m_stop; the longer one lets the rest of a begun
// request arrive.
constexpr int kPollMs = 20;
constexpr int kRestMs = 500;

bool FrameCrcOk(const std::vector<uint8_t>& frame) {
    // Two CRC bytes need at least one byte of body before them.
    if (frame.size() < 3) return false;
    const std::vector<uint8_t> body(frame.begin(), frame.end() - 2);
    return WithCrc(body) == frame;
}

} // namespace

FakeBootLoader::FakeBootLoader(ByteChannel& channel) : m_channel(channel) {}

FakeBootLoader::~FakeBootLoader() {
    Stop();
}

void FakeBootLoader::WrongPageReplies(int32_t page, int32_t count) {
    std::lock_guard lock(m_mutex);
    m_wrongReplies[page] = count;
}

void FakeBootLoader::Silence(Request kind) {
    std::lock_guard lock(m_mutex);
    m_silent.push_back(kind);
}

void FakeBootLoader::Start() {
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void FakeBootLoader::Stop() {
    m_stop = true;
    // The join makes sure the worker no longer uses the channel once Stop returns; joinable lets
    // the destructor call Stop again.
    if (m_thread.joinable()) m_thread.join();
}

void FakeBootLoader::Run() {
    while (!m_stop) {
        std::vector<uint8_t> frame = m_channel.Receive(1, kPollMs);
        if (frame.empty()) continue;
        const uint8_t first = frame[0];
        // A probe is one bare byte without a CRC, and so is its answer. It is counted outside
        // update mode too.
        if (first == 0x55) {
            bool answer = false;
            {
                std::lock_guard lock(m_mutex);
                ++m_probes;
                answer = m_updateMode;
            }
            if (answer) m_channel.Send({0xA5});
            continue;
        }
        size_t rest = 0;
        if (first == 0x02) {
            // The first byte is already read, so a speed request has 6 bytes in all.
            rest = 5;
        } else if (first == 0x01) {
            const std::vector<uint8_t> code = m_channel.Receive(1, kRestMs);
            if (code.empty()) continue;
            frame.push_back(code[0]);
            if (code[0] == 0x05)
                rest = 1028; // page number, data and CRC after the two bytes
            else if (code[0] == 0x07)
                rest = 6;
            else if (code[0] == 0x06)
                rest = 3;
            else
                continue;
        } else {
            continue; // noise on the line
        }
        const std::vector<uint8_t> more = m_channel.Receive(rest, kRestMs);
        frame.insert(frame.end(), more.begin(), more.end());
        // A short or damaged request is dropped unrecorded, and the sender sees only silence.
        if (more.size() != rest || !FrameCrcOk(frame)) continue;
        const std::vector<uint8_t> reply = Answer(frame);
        if (!reply.empty()) m_channel.Send(WithCrc(reply));
    }
}

std::vector<uint8_t> FakeBootLoader::Answer(const std::vector<uint8_t>& r) {
    std::lock_guard lock(m_mutex);
    auto silent = [this](Request kind) {
        return std::find(m_silent.begin(), m_silent.end(), kind) != m_silent.end();
    };
    if (r[0] == 0x02) {
        m_speedRequest = r;
        if (silent(Request::Speed)) return {};
        return {0x02, 0x3B, m_modelCode != 0 ? m_modelCode : r[2]};
    }
    switch (r[1]) {
    case 0x05: {
        const int32_t page = r[2] | r[3] << 8;
        m_pageRequests.push_back(page);
        // A page request has 1030 bytes; without the 4 in front and the 2 of the CRC, 1024 bytes
        // of data remain. A resent page replaces the earlier data.
        m_pages[page] = std::vector<uint8_t>(r.begin() + 4, r.end() - 2);
        if (silent(Request::Page)) return {};
        if (auto it = m_wrongReplies.find(page); it != m_wrongReplies.end() && it->second > 0) {
            --it->second;
            // Only the low byte changes and it wraps: page 0x00FF is answered as page 0x0000.
            return {0x01, 0x05, uint8_t(r[2] + 1), r[3]};
        }
        return {0x01, 0x05, r[2], r[3]};
    }
    case 0x07:
        ++m_finishes;
        if (silent(Request::Finish)) return {};
        return {0x01, 0x07, uint8_t(m_failFinish ? 0x02 : 0x01)};
    case 0x06:
        ++m_runs;
        if (silent(Request::Run)) return {};
        return {0x01, 0x06, 0x01};
    default:
        return {};
    }
}

size_t FakeBootLoader::Probes() const {
    std::lock_guard lock(m_mutex);
    return m_probes;
}

std::vector<uint8_t> FakeBootLoader::SpeedRequest() const {
    std::lock_guard lock(m_mutex);
    return m_speedRequest;
}

std::vector<int32_t> FakeBootLoader::PageRequests() const {
    std::lock_guard lock(m_mutex);
    return m_pageRequests;
}

std::map<int32_t, std::vector<uint8_t>> FakeBootLoader::Pages() const {
    std::lock_guard lock(m_mutex);
    return m_pages;
}

size_t FakeBootLoader::Finishes() const {
    std::lock_guard lock(m_mutex);
    return m_finishes;
}

size_t FakeBootLoader::Runs() const {
    std::lock_guard lock(m_mutex);
    return m_runs;
}

} // namespace qv::test
