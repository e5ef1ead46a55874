#pragma once
// Short names for the value formats, widths and table kinds of device value
// tables, so that the tests' tables of cases stay readable. File-local, as
// the tests that use them are.
#include "document/DeviceValueTexts.h"

#include <cstdint>

namespace qv {
namespace {

inline constexpr int32_t Hex = ValueFormat::Hex, Dec = ValueFormat::Decimal, Flt = ValueFormat::Float;
inline constexpr int32_t W16 = ValueWidth::Bits16, W32 = ValueWidth::Bits32, None = ValueWidth::None;
inline constexpr int32_t D = ValueTableKind::D, T = ValueTableKind::T, C16 = ValueTableKind::C16,
                         C32 = ValueTableKind::C32, M = ValueTableKind::M, S = ValueTableKind::S,
                         W = ValueTableKind::W;

} // namespace
} // namespace qv
