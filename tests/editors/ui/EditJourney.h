#pragma once
// What the editors' journey tests share: the seeded choices of one journey,
// the log of its steps that a failure prints, whether it has failed (its
// later steps would only repeat the fault), and how many journeys to run
// (QORVEN_EDIT_JOURNEYS=<n> for a longer run than the normal one).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>

namespace qv::test {

class EditJourney {
public:
    void Start(uint32_t seed) {
        m_rng.seed(seed);
        log.str({});
        log << "seed " << seed << ":";
        m_failuresBefore = FailureCount();
    }
    // 0 to n - 1.
    int32_t Pick(int32_t n) { return n <= 1 ? 0 : std::uniform_int_distribution<int32_t>(0, n - 1)(m_rng); }
    bool Failed() const { return FailureCount() > m_failuresBefore; }
    // Ends the journey: a failed one prints its steps.
    void Finish() const {
        if (Failed()) ADD_FAILURE() << log.str();
    }

    std::ostringstream log;

private:
    static int FailureCount() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    std::mt19937 m_rng;
    int m_failuresBefore = 0;
};

// The journeys to run: 'normal', or QORVEN_EDIT_JOURNEYS when it is set.
inline int EditJourneyCount(int normal) {
    const char* count = std::getenv("QORVEN_EDIT_JOURNEYS");
    return count && std::atoi(count) > 0 ? std::atoi(count) : normal;
}

} // namespace qv::test
