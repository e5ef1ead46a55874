/*
 * Checks byte for byte the frames that three builders write into a caller's buffer. Each returns
 * the length, which the helper uses to cut the frame out.
 */
#include "link/SystemCommandFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

std::vector<uint8_t> SystemCommandFramesFrame(const uint8_t* buffer, uint16_t length) {
    return std::vector<uint8_t>(buffer, buffer + length);
}

TEST(SystemCommandFramesTest, BuildsTheEightByteFramesWithTheirCrc) {
    uint8_t buffer[16] = {};
    // The builder runs as an argument, so the buffer is filled before the helper copies it. The
    // last two bytes are the CRC.
    EXPECT_EQ(SystemCommandFramesFrame(buffer, BuildStationIdCommand(1, 0x00, 0x05, buffer)),
              (std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x01, 0x00, 0x05, 0x30, 0x14}));
    EXPECT_EQ(SystemCommandFramesFrame(buffer, BuildFlashCommand(1, 0xFF, 0x00, buffer)),
              (std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x04, 0xFF, 0x00, 0xA1, 0xE6}));
    // The free form takes its payload bytes 4 and 5 first, then 2 and 3.
    EXPECT_EQ(SystemCommandFramesFrame(buffer, BuildSystemCommandEx(2, 0x00, 0x09, 0xFF, 0x07, buffer)),
              (std::vector<uint8_t>{0x02, 0x6C, 0xFF, 0x07, 0x00, 0x09, 0xD0, 0x23}));
}

} // namespace
} // namespace qv
