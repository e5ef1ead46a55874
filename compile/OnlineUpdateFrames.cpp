/*
 * Turns an update plan into the list of exchanges, the request bytes and the bookkeeping after
 * each exchange. Nothing is sent or remembered here: the caller passes in the directory record,
 * the step-count table and the synchronous-update flag, and reports each outcome back.
 */
#include "compile/OnlineUpdateFrames.h"

#include "core/file/Crc16.h"

#include <algorithm>

namespace qv {

namespace {
constexpr uint8_t kOnlineEditFunction = 0x69;
}

std::vector<UpdateFrame> UpdateFrameOrder(const OnlineUpdatePlan& plan) {
    std::vector<UpdateFrame> frames;
    if (plan.Longer()) frames = {UpdateFrame::ReadDirectory, UpdateFrame::WriteDirectory};
    frames.insert(frames.end(),
                  {UpdateFrame::OpenTransfer, UpdateFrame::OnlineEdit, UpdateFrame::CloseTransfer});
    return frames;
}

DirectoryRecord WithStepCount(DirectoryRecord record, int32_t stepCount) {
    // A count of 300 is stored as 0x01, 0x2C; bits above the low 16 are dropped.
    record[1] = uint8_t(stepCount >> 8);
    record[2] = uint8_t(stepCount);
    return record;
}

std::vector<uint8_t> BuildOnlineEditRequest(uint8_t station, const OnlineUpdatePlan& plan, uint8_t mask) {
    // A negative size gives a request without code bytes. The loop below reads 2 x words bytes of
    // plan.code, so the plan must hold that many.
    const size_t words = size_t(std::clamp(plan.size, 0, kMaxUpdateWords));
    std::vector<uint8_t> frame{station,
                               kOnlineEditFunction,
                               uint8_t(plan.address >> 8),
                               uint8_t(plan.address),
                               0,
                               uint8_t(plan.oldSize),
                               0,
                               uint8_t(words),
                               uint8_t(2 * words)};
    frame.reserve(11 + 2 * words);
    for (size_t i = 0; i < 2 * words; ++i)
        frame.push_back(plan.code[i] ^ mask);
    // The checksum covers the header and the already masked code, so it has to follow the loop.
    const uint16_t crc = Crc16Modbus(frame.size(), frame.data());
    frame.push_back(uint8_t(crc));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

void ApplyFrameOutcome(const OnlineUpdatePlan& plan, UpdateFrame frame, bool succeeded,
                       std::vector<int32_t>& stepCounts, int32_t& syncUpdate) {
    if (!succeeded) {
        if (frame != UpdateFrame::ReadDirectory) syncUpdate = 0;
        return;
    }
    // A negative position becomes a huge index here, so the sign is tested separately below.
    const size_t position = size_t(plan.programPosition);
    if (frame == UpdateFrame::WriteDirectory && plan.programPosition >= 0 && position < stepCounts.size())
        stepCounts[position] = plan.newStepCount;
}

} // namespace qv
