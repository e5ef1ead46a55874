#pragma once
// The texts of a device value table's values: their number formats, how a
// typed value is read and which values a device kind and width accept.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

namespace ValueFormat {
enum : int32_t { Hex = 0, Decimal = 1, Float = 2 };
}
namespace ValueWidth {
enum : int32_t { None = -1, Bits16 = 0, Bits32 = 1 }; // None: bit devices (M, S)
}

// The row label of a device: the kind's letter and the number ("D100");
// kind 3, the 32-bit counters, is "C" too.
std::string DeviceRowLabel(int32_t kind, int32_t number);

// Whole-text conversions to 32 bits in the way of strtoul: leading blanks,
// an optional sign (a minus negates modulo 2^32), for base 16 an optional
// "0x", then at least one digit; a magnitude above 32 bits gives 0xFFFFFFFF.
// The result is false unless every character was used; value then holds
// what the leading part gave.
bool ParseHexValue(std::string_view text, uint32_t& value);
bool ParseDecimalValue(std::string_view text, uint32_t& value);

// The largest magnitude of a floating-point value typed in: Set Device Value
// and the value tables take numbers from -kFloatValueLimit to
// kFloatValueLimit and name that range when they refuse one (a float holds
// a little more, infinity none of it).
inline constexpr double kFloatValueLimit = 3.4e38;
bool IsFloatValueInRange(double value);

// The 32 bits of a floating-point text read as a single-precision float
// (what atof reads of it; 0 when nothing).
uint32_t FloatTextBits(std::string_view text);

// A value in a format: "%x", "%d" (signed), or "%.6e" of the 32 bits taken
// as a single-precision float.
std::string ValueText(uint32_t value, int32_t format);
// The text of one device word (the low 16 bits of value) in a format: in
// decimal taken as signed ("-1" for ffff), otherwise as ValueText.
std::string WordValueText(uint32_t value, int32_t format);
// A value text read in a format; a text that is not a complete number gives
// what its conversion produced.
uint32_t ValueOfText(std::string_view text, int32_t format);

// The lowest and highest value a kind shown at a width and in a format
// takes: for M and S 0 and 1; otherwise by the width of the kind's values
// (16 bits for D, T, C 16-bit and W in 16-bit width, 32 bits in 32-bit width
// and for C 32-bit) 0 to the largest unsigned value, and in decimal, which
// shows values signed, the signed values of that width (-32768 to 32767,
// -2147483648 to 2147483647). False for a kind and width that take nothing
// (D without a width, an unknown kind).
bool ValueRangeOf(int32_t format, int32_t kind, int32_t width, int64_t& low, int64_t& high);

// Whether a value text may stand in a table of kind and width shown in
// format (a trailing CR LF is dropped first): a hexadecimal text of at most
// 8 characters, a decimal one of at most 10 characters or a minus and 10
// digits, that is a complete number within ValueRangeOf, or a floating-point
// one of digits, "+", "-", "." and "e" whose number (what atof reads of it)
// lies within IsFloatValueInRange.
bool IsValueValid(std::string_view text, int32_t format, int32_t kind, int32_t width);

} // namespace qv
