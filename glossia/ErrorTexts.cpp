/*
 * Turns three row files into three separate error tables, so the same code can carry a different
 * message in each. A table is made on the first call of its function and never freed, which keeps
 * the text pointers it hands out valid.
 */
#include "glossia/Tables.h"

#include <iterator>

namespace glossia {

namespace {
// One row shape serves the three includes below, so the macro is undefined only after the last.
#define QV_TEXT(code, zh, en, tw) {code, zh, en, tw},
const TextRow kLadderErrorRows[] = {
#include "glossia/data/LadderErrorRows.inc"
};
const TextRow kBooleanErrorRows[] = {
#include "glossia/data/BooleanErrorRows.inc"
};
const TextRow kSfcErrorRows[] = {
#include "glossia/data/SfcErrorRows.inc"
};
#undef QV_TEXT
} // namespace

const TextTable& LadderErrorTable() {
    static const TextTable* table = new TextTable(kLadderErrorRows, std::size(kLadderErrorRows));
    return *table;
}

const TextTable& BooleanErrorTable() {
    static const TextTable* table = new TextTable(kBooleanErrorRows, std::size(kBooleanErrorRows));
    return *table;
}

const TextTable& SfcErrorTable() {
    static const TextTable* table = new TextTable(kSfcErrorRows, std::size(kSfcErrorRows));
    return *table;
}

} // namespace glossia
