/*
 * Lends the image to one holder at a time through m_held; m_mutex guards just that flag and the
 * waiter count, so Waiting can answer while the image is held.
 */
#include "simulator/SimImageLock.h"

namespace qv {

void SimImageLock::lock() {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiting;
    m_released.wait(lock, [this] { return !m_held; });
    --m_waiting;
    m_held = true;
}

bool SimImageLock::try_lock_for(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiting;
    const bool free = m_released.wait_for(lock, timeout, [this] { return !m_held; });
    --m_waiting;
    if (!free) return false;
    m_held = true;
    return true;
}

void SimImageLock::unlock() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
    }
    // Sent after the block ends, so the woken thread does not find m_mutex still taken here.
    m_released.notify_one();
}

int32_t SimImageLock::Waiting() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

} // namespace qv
