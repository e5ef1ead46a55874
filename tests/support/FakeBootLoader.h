#pragma once
// A controller's boot firmware for the firmware updater's tests, on its own
// thread over a byte channel (a pseudo-terminal): it answers the probe byte
// 0x55 with 0xA5 while in update mode, takes the speed request, the pages,
// the finish and the run request, and records what came. Replies can be made
// wrong per page, and any kind of request can go unanswered. Every wait is
// bounded.
#include "support/ByteChannel.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::test {

class FakeBootLoader {
public:
    // The kinds of request, by their first two bytes.
    enum class Request { Speed, Page, Finish, Run };

    explicit FakeBootLoader(ByteChannel& channel);
    ~FakeBootLoader();
    FakeBootLoader(const FakeBootLoader&) = delete;
    FakeBootLoader& operator=(const FakeBootLoader&) = delete;

    // Set before Start.
    // Answers probes (the controller was powered up in update mode).
    void SetUpdateMode(bool on) { m_updateMode = on; }
    // The model code its speed reply carries (0: the request's).
    void SetModelCode(uint8_t code) { m_modelCode = code; }
    // The next count replies to page p name another page.
    void WrongPageReplies(int32_t page, int32_t count);
    // Requests of this kind get no answer.
    void Silence(Request kind);
    // The finish reply carries another code.
    void FailFinish() { m_failFinish = true; }

    void Start();
    void Stop();

    // What came.
    size_t Probes() const;
    std::vector<uint8_t> SpeedRequest() const; // the last one, CRC included
    // Pages as they came, one entry per request (resends included).
    std::vector<int32_t> PageRequests() const;
    // The data of each page number, as last sent.
    std::map<int32_t, std::vector<uint8_t>> Pages() const;
    size_t Finishes() const;
    size_t Runs() const;

private:
    void Run();
    std::vector<uint8_t> Answer(const std::vector<uint8_t>& request);

    ByteChannel& m_channel;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    bool m_updateMode = true;
    uint8_t m_modelCode = 0;
    bool m_failFinish = false;
    std::map<int32_t, int32_t> m_wrongReplies;
    std::vector<Request> m_silent;
    size_t m_probes = 0;
    std::vector<uint8_t> m_speedRequest;
    std::vector<int32_t> m_pageRequests;
    std::map<int32_t, std::vector<uint8_t>> m_pages;
    size_t m_finishes = 0;
    size_t m_runs = 0;
};

} // namespace qv::test
