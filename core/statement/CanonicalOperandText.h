#pragma once
// The canonical text of operands, as programs store and compare them: X and
// Y numbers with three digits, decimal numbers without leading zeros,
// hexadecimal constants without leading zeros, interrupt pointers in
// upper-case hexadecimal and floating-point constants with at most six
// significant digits.
#include <string>
#include <string_view>

namespace qv {

// How a kind of program writes what the canonical rules leave open. The
// defaults are the IL program's.
struct OperandTextStyle {
    // An interrupt pointer with its input letter (IA1) keeps the letter
    // instead of being read as a hexadecimal number.
    bool keepInterruptLetter = false;
    // A word starting with I is one token (I1A gives I01A).
    bool interruptWordWhole = false;
};

// The canonical tokens of one or more operands, joined without separators
// (x10 -> X010, K0100 -> K100, D0010V1 -> D10V1).
std::string CanonicalOperandText(std::string_view text, const OperandTextStyle& style = {});

// The canonical form of a floating-point constant token "E...": E1.50 ->
// E1.5, E1234567 -> E1234570, E150+1 -> E1.5+3. A value that is no finite
// 32-bit float keeps the token as written.
std::string CanonicalFloatConstant(std::string_view token);

// The single-precision value of a floating-point constant token "E...",
// plain (E1.5) or in the exponent form (E1.5+3 is 1500), read without regard
// to the process locale.
float FloatConstantValue(std::string_view token);

} // namespace qv
