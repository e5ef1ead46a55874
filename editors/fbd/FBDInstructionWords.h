#pragma once
// The names of an instruction's operands as its tip text gives them: the tip
// is the mnemonic and one word per operand position, split at single spaces.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The first eight words of the tip; word 0 is the mnemonic.
std::vector<std::string> SplitInstructionTipWords(const std::string& tip);
// The catalogue class of a mnemonic (exact match), or fallback when the
// catalogue lacks it.
int32_t CatalogueClassOf(const std::string& mnemonic, int32_t fallback);
// The name of operand position n of the mnemonic's instruction; empty when
// the tip has no such word or the catalogue lacks the mnemonic.
std::string OperandNameOf(const std::string& mnemonic, int32_t position);

} // namespace qv
