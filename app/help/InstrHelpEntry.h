#pragma once
// One hit of the instruction help: an instruction form with its operand
// count, its short text (the tip of its hits list) and its full description.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct InstrHelpEntry {
    uint16_t nOperands = 0;
    std::string strMnemonic;
    // "(f12)" when the instruction has a function label, then its tip text.
    std::string strSummary;
    std::string strDescription;

    bool operator==(const InstrHelpEntry&) const = default;
};

using InstrHelpHits = std::vector<InstrHelpEntry>;

} // namespace qv
