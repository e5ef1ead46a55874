#include "glossia/Tables.h"

#include <iterator>

namespace glossia {

namespace {
// Model names are the same in every language. They are spelt exactly as the
// model description files spell them, since a chosen name is turned back into
// a model code by comparing the two byte for byte.
const TextRow kModelRows[] = {
#define QV_MODEL(code, name) {code, name, nullptr, nullptr},
#include "glossia/data/ModelNameRows.inc"
#undef QV_MODEL
};
} // namespace

const TextTable& ModelNameTable() {
    static const TextTable* table = new TextTable(kModelRows, std::size(kModelRows));
    return *table;
}

} // namespace glossia
