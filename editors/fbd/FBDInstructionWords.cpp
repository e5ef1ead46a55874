/*
 * Turns an instruction's mnemonic into its catalogue class and the names of its operands. The
 * mnemonic gives a catalogue row, the row's code fetches the tip from the text service, and the
 * tip is split so that an operand position indexes its words directly.
 */
#include "editors/fbd/FBDInstructionWords.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/services/CResTextService.h"

namespace qv {

namespace {
constexpr size_t kTipWordsCounted = 8;
}

std::vector<std::string> SplitInstructionTipWords(const std::string& tip) {
    std::vector<std::string> words;
    size_t start = 0;
    // Two spaces in a row give an empty word that still takes a position, and an empty tip gives
    // one empty word. Text after the eighth word is dropped.
    while (words.size() < kTipWordsCounted) {
        const size_t space = tip.find(' ', start);
        words.push_back(tip.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

int32_t CatalogueClassOf(const std::string& mnemonic, int32_t fallback) {
    const int32_t row = FindMnemonic(mnemonic);
    return row < 0 ? fallback : InstrMnemonicTable[row].code;
}

std::string OperandNameOf(const std::string& mnemonic, int32_t position) {
    const int32_t row = FindMnemonic(mnemonic);
    const CResTextService* texts = CResTextService::Instance();
    // The row must be tested before it indexes the table, and a negative position before the cast
    // to size_t below would make it huge.
    if (row < 0 || !texts || position < 0) return {};
    const std::vector<std::string> words =
        SplitInstructionTipWords(texts->FindInstructionTip(InstrMnemonicTable[row].code));
    return size_t(position) < words.size() ? words[size_t(position)] : std::string();
}

} // namespace qv
