/*
 * Builds the table of instruction group names, keyed by group number, on the first request and
 * keeps it from then on.
 */
#include "glossia/Tables.h"

#include <iterator>

namespace glossia {

namespace {
const TextRow kGroupRows[] = {
#define QV_TEXT(group, zh, en, tw) {group, zh, en, tw},
#include "glossia/data/GroupNameRows.inc"
#undef QV_TEXT
};
} // namespace

const TextTable& GroupNameTable() {
    static const TextTable* table = new TextTable(kGroupRows, std::size(kGroupRows));
    return *table;
}

} // namespace glossia
