#pragma once
// The frames of an on-line update as its plan defines them: which exchanges
// are made in which order, the bytes of the online-edit request and of the
// directory record written back, and what each exchange's outcome does to the
// document's record of the controller.
#include "compile/OnlineUpdatePlan.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

// The exchanges of an update, numbered in the order they are made.
enum class UpdateFrame : int32_t {
    ReadDirectory = 1,  // 0x6B: the program's directory record (program longer)
    WriteDirectory = 2, // 0x6A: the record back with the new step count (program longer)
    OpenTransfer = 3,   // 0x67, write mode
    OnlineEdit = 4,     // 0x69
    CloseTransfer = 5,  // 0x68 with the plan's total
};

// The exchanges the plan needs: the directory record only when the program
// became longer.
std::vector<UpdateFrame> UpdateFrameOrder(const OnlineUpdatePlan& plan);

// Size of the directory record in bytes (16 words).
inline constexpr size_t kDirectoryRecordBytes = 32;
using DirectoryRecord = std::array<uint8_t, kDirectoryRecordBytes>;

// The record as read, with bytes 1 and 2 holding the step count, high byte
// first; the other 30 bytes go back unchanged.
DirectoryRecord WithStepCount(DirectoryRecord record, int32_t stepCount);

// The online-edit request: station, 0x69, address (high, low), 0, old length,
// 0, new length, byte count, the plan's code words each byte combined with
// the transfer mask by exclusive or, CRC-16 low and high: 11 + 2 x size
// bytes.
std::vector<uint8_t> BuildOnlineEditRequest(uint8_t station, const OnlineUpdatePlan& plan, uint8_t mask);

// What the outcome of one exchange does to the document's step-count table
// and synchronous-update flag. The program's entry takes the new count only
// once the directory write succeeded, so the table never claims a length the
// controller's directory does not hold. A failure at any exchange after the
// directory read may leave the controller's program part-changed and no
// longer the project's: synchronous update ends.
void ApplyFrameOutcome(const OnlineUpdatePlan& plan, UpdateFrame frame, bool succeeded,
                       std::vector<int32_t>& stepCounts, int32_t& syncUpdate);

} // namespace qv
