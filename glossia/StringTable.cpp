/*
 * Joins two row files into one table of numbered strings. Where both use an id, the row from
 * StringTableRows.inc wins because it stands first.
 */
#include "glossia/Tables.h"

#include <iterator>

namespace glossia {

namespace {
const TextRow kStringRows[] = {
#define QV_TEXT(id, zh, en, tw) {id, zh, en, tw},
#include "glossia/data/StringTableRows.inc"
#include "glossia/data/strings/AreaStringRows.inc"
#undef QV_TEXT
};
} // namespace

const TextTable& StringTable() {
    static const TextTable* table = new TextTable(kStringRows, std::size(kStringRows));
    return *table;
}

} // namespace glossia
