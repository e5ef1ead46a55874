#pragma once
// The display image: a copy of the whole device image made at the end of
// every scan, with the device ranges of its run. Views and monitors read
// simulated values only from it, never from the image a scan works on.
#include "simulator/SimDeviceImage.h"
#include "simulator/SimDeviceRanges.h"

#include <cstdint>
#include <string_view>

namespace qv {

struct SimDisplayImage {
    SimDeviceImage image;
    SimDeviceRanges ranges;
};

// One device, or a bit group, by device text (the letter alone, or a whole
// group text such as K4M0 at width 1), number and width 0, 1, 16 or 32.
// 1 and the value when it can be read, else 0 with value unchanged. Word
// values are not sign-extended; counter values are given as stored.
int32_t GetSimDeviceValue(const SimDisplayImage& display, std::string_view device, int32_t number,
                          int32_t& value, int32_t width);
// A whole operand as a program writes it: a constant, a device, an indexed
// device or a bit group, at width 0, 16 or 32.
int32_t ReadSimOperand(const SimDisplayImage& display, std::string_view operand, int32_t& value,
                       int32_t width);

} // namespace qv
