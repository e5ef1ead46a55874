#pragma once
// The samples of the scope chart: one time stamp and eight trace values per
// sample, oldest first, each in a ring of its own that shares one start and
// length. The chart keeps a window of time, so once the window is full a
// sample comes in as the oldest goes out, in constant time and without
// allocating.
#include <array>
#include <cstddef>
#include <vector>

namespace qv {

class ScopeSamples {
public:
    static constexpr size_t kTraces = 8;
    using Values = std::array<double, kTraces>;

    void Append(double time, const Values& values);
    // Drops the oldest samples while the newest is more than span seconds
    // younger than the oldest.
    void TrimTo(double span);
    void Clear();

    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    // Sample i counts from the oldest.
    double Time(size_t i) const { return m_times[Slot(i)]; }
    double Value(size_t trace, size_t i) const { return m_values[trace][Slot(i)]; }
    double OldestTime() const { return Time(0); }
    double NewestTime() const { return Time(m_size - 1); }
    double NewestValue(size_t trace) const { return Value(trace, m_size - 1); }

private:
    // The capacity is a power of two, so a slot is a mask away.
    size_t Slot(size_t i) const { return (m_start + i) & (m_times.size() - 1); }
    void Grow();

    std::vector<double> m_times;
    std::array<std::vector<double>, kTraces> m_values;
    size_t m_start = 0;
    size_t m_size = 0;
};

} // namespace qv
