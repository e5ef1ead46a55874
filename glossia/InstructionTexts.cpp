#include "glossia/Tables.h"

#include <iterator>

namespace glossia {

namespace {
// One row per instruction code: the format text (the same in every
// language: mnemonic and operand short names) and the description.
const TextRow kDescriptionRows[] = {
#define QV_INSTRUCTION(code, tip, zh, en, tw) {code, zh, en, tw},
#include "glossia/data/InstructionTextRows.inc"
#undef QV_INSTRUCTION
};

const TextRow kTipRows[] = {
#define QV_INSTRUCTION(code, tip, zh, en, tw) {code, tip, nullptr, nullptr},
#include "glossia/data/InstructionTextRows.inc"
#undef QV_INSTRUCTION
};
} // namespace

const TextTable& DescriptionTable() {
    static const TextTable* table = new TextTable(kDescriptionRows, std::size(kDescriptionRows));
    return *table;
}

const TextTable& TipTable() {
    static const TextTable* table = new TextTable(kTipRows, std::size(kTipRows));
    return *table;
}

} // namespace glossia
