#pragma once
// The canonical text of operands and statements that the system stores and
// compares, and whether a search text names a device.
#include <cstdint>
#include <string>

namespace qv {

// The two conventions of canonical texts: the ladder and IL side's, and the
// FBD editor's, which keeps a word starting with I whole (I1A gives I01A).
// Both write a floating-point exponent of zero with its digit (E1.5+0).
enum class OperandTextForm { Ladder, Fbd };

// lineKind 0: one operand (with its index register); 1: a whole statement,
// the mnemonic followed by its operands; 2, 3, 4: a comment line, returned
// behind ";", "<" or "*". Any other kind gives "".
std::string NormalizeOperandText(const std::string& text, int32_t lineKind,
                                 OperandTextForm form = OperandTextForm::Ladder);

// True when the text names a device rather than a constant: a letter and
// decimal digits (I may carry A-D first; X and Y take octal digits) that is
// no K, H or E constant. D100 and X017 are devices; K100, X18, H1F are not.
bool CheckDeviceText(const std::string& text);

} // namespace qv
