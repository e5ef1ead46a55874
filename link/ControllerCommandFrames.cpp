/*
 * Builds the request that asks for the controller's model and judges the replies to the commands
 * around a transfer. The checks share no state; each tests the length before it indexes a byte, so
 * a short or empty reply is refused and not read past its end.
 */
#include "link/ControllerCommandFrames.h"
#include "link/FunctionCodes.h"

#include "link/FrameBuilders.h"

namespace qv {

namespace {

constexpr uint16_t kControllerCommandFramesModelRegister = 0x6279;

bool IsCommandEcho(std::span<const uint8_t> reply, uint8_t first, uint8_t second) {
    return reply.size() >= kCommandReplySize && reply[1] == kSystemCommand && reply[2] == 0xFF &&
           reply[3] == 0x00 && reply[4] == first && reply[5] == second;
}

} // namespace

bool IsModelNeverWritten(int32_t modelCode) {
    return modelCode == 218 || modelCode == 4437;
}

std::array<uint8_t, 8> BuildModelReadFrame(uint8_t station) {
    std::array<uint8_t, 8> frame{};
    // The register address is passed as high byte 0x62 and low byte 0x79.
    MakeReadRegsFrame(station, 1, frame.data(), uint8_t(kControllerCommandFramesModelRegister >> 8), uint8_t(kControllerCommandFramesModelRegister));
    return frame;
}

std::optional<int32_t> ModelCodeFromReply(std::span<const uint8_t> reply) {
    if (reply.size() < kModelReplySize || reply[1] != kReadRegisters) return std::nullopt;
    // High byte first: 0x11 and 0x55 give 17 x 256 + 85 = 4437, one of the codes
    // IsModelNeverWritten names.
    return int32_t(reply[3]) * 256 + reply[4];
}

std::optional<bool> RunStateFromReply(std::span<const uint8_t> reply) {
    if (reply.size() < kCommandReplySize || reply[1] != kSystemCommand || reply[2] != 0xFF ||
        reply[3] != 0x02)
        return std::nullopt;
    return reply[4] == 'R';
}

bool IsStopReply(std::span<const uint8_t> reply) {
    return IsCommandEcho(reply, 'S', 'T');
}

bool IsRunReply(std::span<const uint8_t> reply) {
    return IsCommandEcho(reply, 'R', 'U');
}

bool IsPasswordReply(std::span<const uint8_t> reply) {
    return reply.size() >= kCommandReplySize && reply[1] == kSystemCommand;
}

} // namespace qv
