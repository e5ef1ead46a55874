#pragma once
// Everything a simulation run keeps between statements and scans: the device
// image and its ranges, the logic state, the statement list with its decoded
// statements, edge memory and label tables, the RUN flags and the clock. A
// plain object; its owner decides who touches it when.
#include "core/program/TextEntry.h"
#include "simulator/SimClockRelays.h"
#include "simulator/SimDeviceImage.h"
#include "simulator/SimDeviceRanges.h"
#include "simulator/SimInputRuleScan.h"
#include "simulator/SimInstruction.h"
#include "simulator/SimLogicState.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

namespace qv {

class SimClock;

// Once: statements are decoded by the preparation and the decoded form runs.
// EveryExecution: each statement is decoded afresh from its text whenever it
// runs (the reference the decoded form is checked against).
// Statements a scan interprets before its watchdog looks at the clock, the
// statements between two of its readings after that, and the time after
// which it stops the run.
inline constexpr int32_t kSimWatchdogStatements = 2000;
inline constexpr int32_t kSimWatchdogReadEvery = 64;
inline constexpr uint32_t kSimWatchdogMs = 10000;

enum class SimDecodeMode : uint8_t { Once, EveryExecution };

struct SimLabel {
    int32_t number = 0;
    int32_t index = 0;
    bool operator==(const SimLabel&) const = default;
};

struct SimRunState {
    SimDeviceImage image;
    SimDeviceRanges ranges;
    SimLogicState logic;

    std::vector<TextEntry> statements;
    std::vector<SimInstruction> decoded;
    std::vector<int32_t> edges;
    std::vector<SimLabel> stepLabels;
    std::vector<SimLabel> pointerLabels;
    std::vector<SimLabel> interruptLabels;

    int32_t runFlag = 0;
    int32_t previousRunFlag = 0;
    // The project's model code (D8001 shows its low 16 bits).
    int32_t modelCode = 0;
    // M8011 to M8014, advanced by the 5 ms clock.
    SimClockRelays clockRelays;
    // Whole tenths of a second between the two latest scan ticks (TTMR).
    int32_t tenthSecondDelta = 0;
    // The project's input rules, evaluated at the end of every scan.
    SimInputRuleRun inputRules;
    // Per statement: the key a TKY took last, -1 for none.
    std::vector<int32_t> tenKeyMemory;
    // The bubble passes of SORT: set to 1 when a SORT statement's drive
    // condition rises, one more in every scan of the sort; shared by every
    // SORT statement.
    int32_t sortPass = 0;

    // The scan's watchdog: statements interpreted in this scan (FOR bodies
    // included), the clock reading at its start, and whether it fired.
    int32_t scanStatements = 0;
    uint32_t scanStartMs = 0;
    uint8_t watchdogFired = 0;
    // FOR loops running now, one inside the other.
    int32_t forDepth = 0;
    // Set from another thread to end a running scan early (the owner is
    // going away); checked where the watchdog reads the clock.
    std::atomic<uint8_t> abortScan{0};

    SimClock* clock = nullptr;
    SimDecodeMode decodeMode = SimDecodeMode::Once;

    // The statement at index as the interpreter runs it: the decoded one, or
    // in EveryExecution mode one decoded now into scratch.
    const SimInstruction& InstructionAt(int32_t index, SimInstruction& scratch) const;
    // Counts one interpreted statement; past the first 2,000 of a scan, at
    // every 64th statement, clears the RUN flag and returns true once 10 s
    // have passed since the scan started.
    bool CountStatementForWatchdog() {
        if (scanStatements < std::numeric_limits<int32_t>::max()) ++scanStatements;
        // Past the first statements the clock is read once every few
        // statements only: a reading costs more than most statements.
        if (scanStatements > kSimWatchdogStatements && scanStatements % kSimWatchdogReadEvery == 0)
            ReadWatchdogClock();
        return watchdogFired != 0;
    }
    // The clock reading, 0 without a clock.
    uint32_t Milliseconds() const;

private:
    // Fires the watchdog when 10 s have passed since the scan started, or
    // when another thread asked the scan to end.
    void ReadWatchdogClock();
};

} // namespace qv
