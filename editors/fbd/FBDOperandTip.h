#pragma once
// Small services of the FBD view: the tip text of an operand (its position
// and description, data bits and usable devices from the operand catalogue)
// and the preset text of the list-find command.
#include <cstdint>
#include <string>

namespace qv {

class CFBDProgram;

// Empty when the instruction class has no operand at that position.
std::string GetOperandTipText(int32_t instructionClass, int32_t position);
// The device of the first selected block: a device block's own device, else
// the device of its first valid operand (input 1 to 4, output 1 to 3).
std::string ListFindText(const CFBDProgram& program);

} // namespace qv
