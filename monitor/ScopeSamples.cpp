/*
 * Stores samples in nine rings, one for times and one per trace, that share m_start and m_size.
 * Append grows them when full, TrimTo moves the start forward, and Clear keeps the capacity for
 * reuse.
 */
#include "monitor/ScopeSamples.h"

namespace qv {

namespace {

// Slot masks with the capacity less one, so this must be a power of two; doubling in Grow keeps it
// so.
constexpr size_t kScopeFirstCapacity = 256;

// The ring's samples moved to the front of a buffer of the new capacity.
void UnrollScopeRing(std::vector<double>& ring, size_t start, size_t size, size_t capacity) {
    std::vector<double> grown(capacity);
    for (size_t i = 0; i < size; ++i)
        grown[i] = ring[(start + i) & (ring.size() - 1)];
    ring.swap(grown);
}

} // namespace

void ScopeSamples::Grow() {
    const size_t capacity = m_times.empty() ? kScopeFirstCapacity : 2 * m_times.size();
    if (!m_times.empty()) {
        UnrollScopeRing(m_times, m_start, m_size, capacity);
        for (std::vector<double>& trace : m_values)
            UnrollScopeRing(trace, m_start, m_size, capacity);
    } else {
        m_times.assign(capacity, 0.0);
        for (std::vector<double>& trace : m_values)
            trace.assign(capacity, 0.0);
    }
    // The start is reset only after every ring has been unrolled from the old one.
    m_start = 0;
}

void ScopeSamples::Append(double time, const Values& values) {
    // Growing comes first, because in a full ring Slot(m_size) is the oldest sample's slot.
    if (m_size == m_times.size()) Grow();
    const size_t slot = Slot(m_size);
    m_times[slot] = time;
    for (size_t trace = 0; trace < kTraces; ++trace)
        m_values[trace][slot] = values[trace];
    ++m_size;
}

void ScopeSamples::TrimTo(double span) {
    while (m_size > 0 && NewestTime() - OldestTime() > span) {
        m_start = Slot(1);
        --m_size;
    }
}

void ScopeSamples::Clear() {
    m_start = 0;
    m_size = 0;
}

} // namespace qv
