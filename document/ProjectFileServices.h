#pragma once
// What the project file takes from outside: the clock that seeds the filler
// of each password block and the generator that makes the filler. The
// defaults are the system clock and the classic C library generator;
// tests fix both to make saved files byte for byte repeatable.
#include <cstdint>
#include <functional>

namespace qv {

class FillerGenerator {
public:
    virtual ~FillerGenerator() = default;
    virtual void Seed(uint32_t seed) = 0;
    // The next value; its low byte is one filler byte.
    virtual int32_t Next() = 0;
};

// The linear congruential generator of the classic C library (multiplier
// 214013, increment 2531011, bits 16-30 of the state).
class CrtRandomGenerator : public FillerGenerator {
public:
    void Seed(uint32_t seed) override { m_state = seed; }
    int32_t Next() override {
        m_state = m_state * 214013u + 2531011u;
        return int32_t((m_state >> 16) & 0x7FFF);
    }

private:
    uint32_t m_state = 1;
};

struct ProjectFileServices {
    // Seconds since the epoch.
    std::function<int64_t()> clock;
    // Not owned; null uses a generator of the file's own.
    FillerGenerator* filler = nullptr;
};

} // namespace qv
