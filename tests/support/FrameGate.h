#pragma once
// Stops a transfer at a point until the test's thread is done, so that what
// the test does falls inside the transfer: a fake controller's arrival
// callback (or a scripted prompt) calls Reached, which waits there (with the
// fake locked) until the test calls Open. The link's reply time-out must leave
// the test that time.
#include "support/WaitGuard.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qv::test {

class FrameGate {
public:
    // On the fake's thread; only the first call waits.
    void Reached() {
        std::unique_lock lock(m_mutex);
        if (m_reached) return;
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::milliseconds(kWaitGuardMs), [this] { return m_open; });
    }
    // False when the transfer never reached the frame.
    bool WaitReached() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kWaitGuardMs),
                                  [this] { return m_reached; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
};

} // namespace qv::test
