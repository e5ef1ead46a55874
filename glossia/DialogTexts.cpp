/*
 * Builds the table of dialog texts, with dialog and control numbers packed into one key: dialog 2,
 * control 5 is found under 2 * 65536 + 5 = 131077.
 */
#include "glossia/Tables.h"

#include <iterator>

namespace glossia {

namespace {
const TextRow kDialogRows[] = {
#define QV_DIALOG(dialog, control, zh, en, tw) {DialogTextKey(dialog, control), zh, en, tw},
#include "glossia/data/dialogs/AreaDialogRows.inc"
#undef QV_DIALOG
};
} // namespace

const TextTable& DialogTextTable() {
    static const TextTable* table = new TextTable(kDialogRows, std::size(kDialogRows));
    return *table;
}

} // namespace glossia
