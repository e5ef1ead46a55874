#pragma once
// How a monitored or simulated value reads in a ladder cell: the current
// value of a timer or counter coil, and the value of a comparison or box
// operand by the element's width, its float mode and the display base.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Where an operand value is drawn; a few float instructions convert between
// integer and float, so their operand and end cells read differently.
enum class LadderOperandCell { CompareOperand, CompareEnd, BoxOperand, BoxEnd };

// The element state the head cell leaves for its operand cells.
struct LadderValueMode {
    bool wide = false;       // 32-bit values
    bool floating = false;   // floating-point values
    bool hex = false;        // the main frame's hexadecimal display
    std::string boxMnemonic; // the trimmed mnemonic of the box head
};

// A 32-bit value: "%x" in hexadecimal display, else "%d".
std::string Format32BitValue(int32_t value, bool hex);
// The low 16 bits as a signed number: "%x" in hexadecimal display, else "%d".
std::string Format16BitValue(int32_t value, bool hex);
// "%.5e" with the fourth and fifth decimals removed: 1.234e+00.
std::string FormatFloatValue(float value);

// The value text of a timer or counter coil (text such as "T5 K100").
std::string CoilValueText(std::string_view coilText, int32_t value, bool hex);
// The value text of a comparison or box operand.
std::string OperandValueText(std::string_view operand, int32_t value, LadderOperandCell cell,
                             const LadderValueMode& mode);

} // namespace qv
