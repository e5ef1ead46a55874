#pragma once
// The on-line synchronous update of a compiled ladder program: which stretch
// of the controller's copy of the program the changed rows replace, how long
// that stretch is there and now, where it lies in controller memory, and the
// code words that replace it. A program that became shorter keeps its length
// in the controller: the stretch is padded with NOP, and the compiled
// networks take the same NOP rows and step numbers so that they keep
// describing what the controller holds.
//
// Planning changes nothing; the padding is applied by the caller once the
// update is certain to go out.
#include "compile/StatementListEncoder.h"
#include "core/ladder/LadderTypes.h"
#include "core/program/RowRange.h"
#include "core/program/TextEntry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// One online edit carries at most this many code words.
inline constexpr int32_t kMaxUpdateWords = 120;
// The code buffer of an update; the 120 words fit with room to spare.
inline constexpr size_t kUpdateCodeBytes = 256;
// Word address of the controller's program area.
inline constexpr int32_t kProgramAreaAddress = 0x8000;

// The controller's programs as the synchronous-update command read them.
struct ControllerPrograms {
    std::vector<int32_t> stepCounts; // code words each program position occupies
    int32_t endsWithEnd = 1;         // the last statement read back was "END"
};

namespace UpdatePlanStatus {
enum : int32_t {
    Ready = 0,
    TooManySteps = 1, // the edit would carry more than kMaxUpdateWords words
    // The compiled networks and the controller's step count disagree beyond
    // the changed rows (the stretch would have a negative old length), or the
    // program position has no step count.
    Inconsistent = 2,
};
}

struct OnlineUpdatePlan {
    int32_t status = UpdatePlanStatus::Ready;
    RowRange changedRows;
    int32_t programPosition = 0;
    int32_t start = 0;    // first step of the stretch (steps counted from the program's start)
    int32_t end = -1;     // last step of the stretch in the compiled program
    int32_t size = 0;     // words the edit carries: the stretch's new length
    int32_t oldSize = 0;  // the stretch's length in the controller
    int32_t oldLast = -1; // last step of the program in the controller
    int32_t shrink = 0;   // steps the program became shorter (negative when longer)
    // The networks that received the statements (wholly inside the changed
    // rows) and the one right before the changed rows; -1 when none.
    int32_t lastNetworkInRange = -1;
    int32_t networkBefore = -1;
    // The statements of the networks inside the changed rows.
    std::vector<TextEntry> statements;
    uint16_t address = 0;          // word address of the stretch in the controller
    uint16_t directoryAddress = 0; // word address of the program's directory record
    int32_t newStepCount = 0;      // the program's step count once the update is in
    int32_t closeTotal = 0;        // the value of the transfer close: every program's words
    std::array<uint8_t, kUpdateCodeBytes> code{};

    // The program became longer: the directory record takes the new count.
    bool Longer() const { return oldSize < size; }
};

// The changed rows as one span when each range starts on the row after the
// previous range's last row; false when they are not adjacent or there are
// none.
bool JoinChangedRanges(const std::vector<RowRange>& ranges, RowRange& span);

// Word address of the directory record of a program position: 16 words per
// position from 0xF000 for positions 0 to 7, from 0xF400 for 8 on.
uint16_t DirectoryRecordAddress(int32_t position);

// The update of the changed rows of a freshly compiled program (networks hold
// its step numbers) whose controller copy is described by controller.
// Refusals come back with an empty statement list.
OnlineUpdatePlan PlanOnlineUpdate(const std::vector<CompiledNetwork>& networks, RowRange changedRows,
                                  const ControllerPrograms& controller, int32_t programPosition);

// Encodes the plan's statements into its zero-filled code buffer, bounded by
// the edit's length; an EncodeStatus, failedIndex indexes plan.statements.
// Words after the statements stay zero: the NOP padding of a shorter stretch.
int32_t EncodeUpdateCode(OnlineUpdatePlan& plan, int32_t& failedIndex);

// For a stretch that keeps its old length (the program did not become
// longer): shrink "NOP" rows go to the network that holds the stretch's end,
// and every network after the stretch moves on by shrink steps.
void PadStretchWithNop(std::vector<CompiledNetwork>& networks, const OnlineUpdatePlan& plan);

} // namespace qv
