#pragma once
// The live value of an operand in the decimal floating-point form: one 32-bit
// value whose low half is a signed 16-bit mantissa and whose high half a
// signed 16-bit exponent of ten (for a word device, the device and the next).
#include <string>

namespace qv {

// The value mantissa * 10^exponent in the float format of the live values,
// the raw 32-bit value in hexadecimal while the hexadecimal display is on,
// and nothing when live values are off or the operand cannot be read.
std::string DecimalFloatMonitorText(const std::string& operand);

} // namespace qv
