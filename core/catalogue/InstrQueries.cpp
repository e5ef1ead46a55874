/*
 * Finds a mnemonic's catalogue row and reads its kind or width column, and classes an IL line by
 * its first character alone.
 */
#include "core/catalogue/InstrQueries.h"

#include "core/catalogue/InstrCatalogue.h"
#include "platform/ByteString.h"

namespace qv {

int32_t GetInstrClass(std::string_view mnemonic) {
    int32_t row = FindMnemonic(mnemonic);
    return row < 0 ? -1 : InstrMnemonicTable[row].kind;
}

bool IsDoubleWordInstruction(std::string_view mnemonic) {
    // Looks up "dmov" as DMOV; the other two queries take the text as given.
    int32_t row = FindMnemonic(ToUpper(mnemonic));
    return row >= 0 && InstrMnemonicTable[row].width == InstrWidth::Word32;
}

bool IsFloatInstruction(std::string_view mnemonic) {
    int32_t row = FindMnemonic(mnemonic);
    return row >= 0 && InstrMnemonicTable[row].width == InstrWidth::Float;
}

int32_t GetStatementKind(std::string_view line) {
    if (line.empty()) return LineKind::Empty;
    // No blanks are skipped, so a remark marker after a space counts as a statement.
    switch (line.front()) {
    case ';':
        return LineKind::Remark;
    case '<':
        return LineKind::ElementComment;
    case '*':
        return LineKind::LineComment;
    default:
        return LineKind::Statement;
    }
}

} // namespace qv
