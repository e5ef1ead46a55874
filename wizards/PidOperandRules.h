#pragma once
// The operand and condition-number rules of the PID wizard's fields.
#include <string>

namespace qv::wizards {

// The last data register a PID operand may name.
inline constexpr int kLastPidRegister = 7999;
// The words of the parameter block, from the parameter register on.
inline constexpr int kPidBlockWords = 25;

// "D" in either case followed by decimal digits worth 0 to 7999.
bool IsPidDataRegister(const std::string& operand);

// The operand's letter as entered and its number plus n ("D100", 24 gives
// "D124"); false, and out untouched, when the number would leave 0 to 7999.
bool OffsetPidOperand(const std::string& operand, int n, std::string& out);

// The condition letters of the PID dialog, by list index.
enum PidConditionLetter { PidLetterX = 0, PidLetterY = 1, PidLetterM = 2, PidLetterS = 3 };

// The message that refuses a typed condition number: 62850 for X and Y
// (one to three octal digits up to 377), 62851 for M (0 to 7679) and S (0
// to 4095, an empty text may stand); 0 when it may stand. limit receives the number for 62851's "%d".
int PidConditionNumberRefusal(int letter, const std::string& text, int& limit);

} // namespace qv::wizards
