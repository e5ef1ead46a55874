#include "glossia/Tables.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace glossia {

namespace {

struct OperandDescriptionText {
    const char* zh;
    const char* en;
    const char* tw;
};

// The distinct descriptions in the three languages.
constexpr OperandDescriptionText kOperandDescriptionTexts[] = {
#define QV_OPERAND(zh, en, tw) {zh, en, tw},
#include "glossia/data/OperandDescriptionRows.inc"
#undef QV_OPERAND
};

// The catalogue's description of each operand row, in table order.
constexpr const char* kCatalogueOperandDescriptions[] = {
#define QV_OPERAND_ROW(code, pos, devices, kind, desc) desc,
#include "core/catalogue/InstrOperandRows.inc"
#undef QV_OPERAND_ROW
};
constexpr size_t kOperandDescriptionRowCount = std::size(kCatalogueOperandDescriptions);

constexpr bool SameOperandDescription(const char* a, const char* b) {
    for (; *a != '\0' || *b != '\0'; ++a, ++b)
        if (*a != *b) return false;
    return true;
}

// One table row per operand row, keyed by its index in the catalogue. A
// catalogue description without its row in the data file ends constant
// evaluation, so the library does not build without every translation.
consteval std::array<TextRow, kOperandDescriptionRowCount> BuildOperandDescriptionRows() {
    std::array<TextRow, kOperandDescriptionRowCount> rows{};
    for (size_t i = 0; i < kOperandDescriptionRowCount; ++i) {
        const OperandDescriptionText* found = nullptr;
        for (const OperandDescriptionText& text : kOperandDescriptionTexts)
            if (SameOperandDescription(text.zh, kCatalogueOperandDescriptions[i])) found = &text;
        if (found == nullptr)
            throw "an operand description of the catalogue has no row in OperandDescriptionRows.inc";
        rows[i] = TextRow{int32_t(i), found->zh, found->en, found->tw};
    }
    return rows;
}

constexpr std::array<TextRow, kOperandDescriptionRowCount> kOperandDescriptionRows =
    BuildOperandDescriptionRows();

} // namespace

const TextTable& OperandTextTable() {
    static const TextTable* table =
        new TextTable(kOperandDescriptionRows.data(), kOperandDescriptionRows.size());
    return *table;
}

} // namespace glossia
