#pragma once
// The instruction-specific limits on constant, timer and counter operands,
// checked before a function instruction is encoded.
#include "vorbix/StatementFields.h"
#include "vorbix/VorbixCatalogue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv::vorbix {

namespace detail {

struct RangeLimit {
    int16_t code;
    int8_t operand;
    int32_t min, max;
};

// Limits that apply only when the operand is a K or H constant.
inline constexpr RangeLimit kRangeLimits[] = {
    {130, 2, 1, 4},     {130, 3, 1, 4},   {130, 5, 1, 4},   {131, 2, 1, 4},     {131, 3, 1, 4},
    {131, 5, 1, 4},     {136, 3, 0, 512}, {137, 3, 0, 512}, {138, 3, 0, 512},   {139, 3, 0, 512},
    {140, 3, 0, 512},   {141, 3, 0, 512}, {194, 2, 0, 16},  {196, 2, 0, 16},    {198, 2, 0, 16},
    {199, 2, 0, 16},    {202, 2, 0, 16},  {204, 2, 0, 16},  {206, 2, 0, 16},    {208, 2, 0, 16},
    {195, 2, 0, 32},    {197, 2, 0, 32},  {200, 2, 0, 32},  {201, 2, 0, 32},    {203, 2, 0, 32},
    {205, 2, 0, 32},    {207, 2, 0, 32},  {209, 2, 0, 32},  {218, 3, 2, 512},   {219, 3, 2, 512},
    {220, 3, 2, 512},   {221, 3, 2, 512}, {232, 3, 0, 15},  {234, 3, 0, 15},    {233, 3, 0, 31},
    {235, 3, 0, 31},    {236, 3, 1, 64},  {237, 3, 1, 64},  {238, 3, 1, 64},    {239, 3, 1, 64},
    {265, 4, 1, 256},   {267, 4, 1, 256}, {266, 4, 1, 128}, {268, 4, 1, 128},   {269, 4, 1, 64},
    {270, 4, 1, 64},    {368, 4, 1, 64},  {271, 2, 0, 2},   {272, 2, 1, 32767}, {275, 4, 1, 32767},
    {276, 2, 2, 32767}, {277, 2, 1, 32},  {277, 3, 1, 6},   {282, 4, 1, 2},     {285, 3, 0, 7},
    {286, 4, 0, 3},     {292, 3, 1, 256}, {293, 3, 1, 256}, {294, 3, 1, 256},   {295, 3, 1, 256},
    {296, 3, 1, 256},   {297, 3, 1, 256}, {298, 1, 0, 7},   {299, 1, 0, 7},     {300, 1, 0, 7},
    {301, 1, 0, 7},     {397, 3, 0, 1},   {397, 4, 0, 2},   {398, 5, 0, 2},     {399, 5, 0, 2},
    {401, 5, 0, 2},     {402, 5, 0, 2},   {455, 5, 0, 2},   {456, 5, 0, 2},     {400, 4, 0, 2},
    {430, 4, 4, 4},
};

// The codes CheckSpecialLimits looks at.
inline constexpr int16_t kSpecialLimitCodes[] = {210, 211, 212, 213, 214, 215, 216, 217, 222, 223, 240,
                                                 254, 255, 256, 269, 270, 368, 272, 276, 277, 407, 429};

consteval std::array<bool, kCodeLimit> BuildLimitedCodes() {
    std::array<bool, kCodeLimit> t{};
    for (const RangeLimit& l : kRangeLimits)
        t[size_t(l.code)] = true;
    for (int16_t c : kSpecialLimitCodes)
        t[size_t(c)] = true;
    return t;
}

inline constexpr std::array<bool, kCodeLimit> kLimitedCodes = BuildLimitedCodes();

} // namespace detail

// False when an operand of the statement breaks a limit of its instruction
// (code) in the mode.
bool CheckInstructionLimits(int32_t code, const StatementFields& fields, int32_t mode);

// The same with the operands' texts given one by one (operand n at n - 1).
bool CheckInstructionLimits(int32_t code, std::span<const std::string_view> operands, int32_t mode);

// Whether the instruction has limits at all, so that a caller can skip
// gathering its operands.
constexpr bool HasInstructionLimits(int32_t code) {
    return code >= 0 && code < kCodeLimit && detail::kLimitedCodes[size_t(code)];
}

} // namespace qv::vorbix
