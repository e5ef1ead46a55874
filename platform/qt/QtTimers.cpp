/*
 * Keeps one QTimer for each id, made on first use and restarted afterwards, and routes its
 * timeouts through Elapsed to the owner's callback. The callback may destroy this object, so a
 * shared flag and a running count guard what follows it.
 */
#include "platform/qt/QtTimers.h"

#include <QtCore/QTimer>

#include <algorithm>

namespace qv {

QtTimers::QtTimers(TimerCallback onElapsed) : m_callback(std::move(onElapsed)) {}

QtTimers::~QtTimers() {
    *m_alive = false;
    for (auto& [id, timer] : m_timers) {
        // The connected lambda holds this, so it must be cut off before a timer that outlives the
        // object through deleteLater.
        timer->disconnect();
        timer->stop();
        // A timer whose timeout is being delivered right now is deleted once
        // the delivery is over.
        if (m_running > 0)
            timer->deleteLater();
        else
            delete timer;
    }
}

void QtTimers::SetTimer(uint32_t id, uint32_t periodMs) {
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer();
        QObject::connect(timer, &QTimer::timeout, [this, id] { Elapsed(id); });
    }
    timer->start(int(std::max(periodMs, kMinimumTimerPeriod)));
}

void QtTimers::KillTimer(uint32_t id) {
    auto it = m_timers.find(id);
    if (it != m_timers.end()) it->second->stop();
}

bool QtTimers::IsRunning(uint32_t id) const {
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

void QtTimers::Elapsed(uint32_t id) {
    // This local copy keeps the flag readable after destruction, when m_running no longer exists.
    const std::shared_ptr<bool> alive = m_alive;
    ++m_running;
    m_callback(id);
    if (*alive) --m_running;
}

std::unique_ptr<Timers> QtTimerSource::MakeTimers(TimerCallback onElapsed) {
    return std::make_unique<QtTimers>(std::move(onElapsed));
}

} // namespace qv
