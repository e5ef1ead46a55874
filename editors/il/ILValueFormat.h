#pragma once
// How a monitored or simulated value reads in an IL value row: ON or OFF for
// a bit, a 16-bit or 32-bit integer in decimal or hexadecimal, or a
// floating-point number, each integer and float text closed by the ")" that
// matches the row label's "(".
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int32_t kILOffText = 61627; // "OFF"
inline constexpr int32_t kILOnText = 61628;  // "ON"

struct ILValueText {
    std::string text;
    Colour colour;
};

// The text of 'value' under 'watchText' in a value row of a statement of
// 'mnemonic'; firstRow: the row is the statement's first value row (the
// conversion instructions show their source and destination differently).
ILValueText FormatILValue(std::string_view watchText, std::string_view mnemonic, bool firstRow, int32_t value,
                          bool hex);

} // namespace qv
