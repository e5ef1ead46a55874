/*
 * Answers two questions about a mnemonic: whether the catalogue's kind marks it as an output
 * instruction, and whether it stands without operands.
 */
#include "editors/il/ILStatementKinds.h"

#include "core/catalogue/InstrCatalogue.h"

#include <algorithm>
#include <array>

namespace qv {

bool IsOutputInstruction(std::string_view mnemonic) {
    const int32_t row = FindMnemonic(mnemonic);
    // An unknown mnemonic has a negative row, which must not index the table.
    if (row < 0) return false;
    const int32_t group = InstrMnemonicTable[row].kind;
    return group == 11 || group == 12 || group == 13 || group == 16;
}

bool IsOperandlessMnemonic(std::string_view mnemonic) {
    static constexpr std::array<std::string_view, 25> kMnemonics = {
        "NOP", "ANB",  "ORB",  "MPS", "MRD", "MPP", "INV",  "JCS",  "JCR", "SMCS", "SMCR", "RET",  "FEND",
        "END", "SRET", "IRET", "EI",  "DI",  "WDT", "WDTP", "NEXT", "ANR", "ANRP", "DANR", "DANRP"};
    // The match is exact, so callers must pass the mnemonic in upper case.
    return std::find(kMnemonics.begin(), kMnemonics.end(), mnemonic) != kMnemonics.end();
}

} // namespace qv
