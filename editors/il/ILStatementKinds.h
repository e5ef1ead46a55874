#pragma once
// Mnemonic classes the IL editor decides by: output instructions (the only
// statements an output comment may follow) and the mnemonics that take no
// operand (never taken for P-label aliases).
#include <string_view>

namespace qv {

// The mnemonic's statement kind is OUT, OUTI, the applied and control
// instructions, or the operand-less program-flow instructions (11, 12, 13,
// 16); a mnemonic outside the catalogue is none.
bool IsOutputInstruction(std::string_view mnemonic);
// NOP, ANB, ORB, ..., DANRP: the 25 mnemonics written without operands.
bool IsOperandlessMnemonic(std::string_view mnemonic);

} // namespace qv
