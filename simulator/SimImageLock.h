#pragma once
// The lock of the simulated device image: the scan holds it from its first
// step to its last; writers wait for it at most their time-out. Built on a
// mutex and a condition variable (rather than a timed mutex) so that every
// waiter, timed or not, is one the thread checkers understand.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qv {

class SimImageLock {
public:
    // Waits as long as it takes.
    void lock();
    // Waits at most the time-out; false when the image stayed held.
    bool try_lock_for(std::chrono::milliseconds timeout);
    void unlock();
    // How many threads wait for the image now.
    int32_t Waiting() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    int32_t m_waiting = 0;
};

} // namespace qv
