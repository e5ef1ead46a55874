/*
 * Serves menus and hot keys as slices of constant arrays. A request scans a column of menu or
 * table numbers for the run of equal ones and returns a pointer to its first row plus the length.
 * Menu rows first pass through a per-language item list, built once for all menus together with
 * texts from a shared TextTable, while hot keys have no language and come straight from their
 * array.
 */
#include "glossia/MenuTemplates.h"

#include "glossia/TextTable.h"

#include <array>
#include <iterator>
#include <mutex>
#include <vector>

namespace glossia {

namespace {

struct MenuRow {
    int32_t menu;
    int32_t depth;
    uint32_t command;
    const char* key;
    TextRow text; // keyed by the row's index
};

// Each menu's rows stand together, in menu order.
const MenuRow kMenuRows[] = {
#define QV_MENU(menu, depth, command, key, zh, en, tw) {menu, depth, command, key, {0, zh, en, tw}},
#include "glossia/data/menus/EditorMenuRows.inc"
#include "glossia/data/menus/FrameMenuRows.inc"
#include "glossia/data/menus/MonitorMenuRows.inc"
#include "glossia/data/menus/ParamsMenuRows.inc"
#undef QV_MENU
};

const GlossiaAccelerator kAcceleratorRows[] = {
#define QV_ACCEL(table, command, key) {command, key},
#include "glossia/data/menus/AcceleratorRows.inc"
#undef QV_ACCEL
};

// The same row file is expanded a second time for the table numbers alone, so index i here and in
// kAcceleratorRows means the same hot key. AcceleratorRows relies on this when it applies a run
// found here to the other array.
const int32_t kAcceleratorTables[] = {
#define QV_ACCEL(table, command, key) table,
#include "glossia/data/menus/AcceleratorRows.inc"
#undef QV_ACCEL
};

// The texts of every row, gathered per language by the shared table.
const TextTable& MenuTextTable() {
    static const TextTable* table = [] {
        // Static because TextTable keeps a pointer to the rows and does not copy them.
        static std::vector<TextRow> rows;
        for (size_t i = 0; i < std::size(kMenuRows); ++i) {
            TextRow row = kMenuRows[i].text;
            // The rows are written with key 0, and TextTable keeps only the first row of a
            // repeated key, so each gets its index as a key of its own.
            row.key = int32_t(i);
            rows.push_back(row);
        }
        return new TextTable(rows.data(), rows.size());
    }();
    return *table;
}

struct LanguageMenus {
    std::once_flag once;
    std::vector<GlossiaMenuItem> items; // parallel to kMenuRows
};

// The language indexes the array unchecked, so the caller must have tested its range, as MenuRows
// does.
const std::vector<GlossiaMenuItem>& ItemsOf(int32_t language) {
    static std::array<LanguageMenus, kLanguageCount> menus;
    LanguageMenus& m = menus[size_t(language)];
    std::call_once(m.once, [&] {
        const TextTable& texts = MenuTextTable();
        m.items.reserve(std::size(kMenuRows));
        for (size_t i = 0; i < std::size(kMenuRows); ++i) {
            const MenuRow& row = kMenuRows[i];
            m.items.push_back({row.depth, row.command, texts.Find(int32_t(i), language), row.key});
        }
    });
    return m.items;
}

// The first row of a table's run in a column of table numbers and its length.
template <typename Numbers>
std::pair<size_t, size_t> RunOf(const Numbers& numbers, size_t size, int32_t number) {
    // For the numbers 128, 128, 129, 129, 129 and a request for 129, first stops at 2 and last at
    // 5, which gives {2, 3}. A number that is absent gives {size, 0}. Only the first run is found,
    // so rows of one number must stand together.
    size_t first = 0;
    while (first < size && numbers(first) != number)
        ++first;
    size_t last = first;
    while (last < size && numbers(last) == number)
        ++last;
    return {first, last - first};
}

} // namespace

const GlossiaMenuItem* MenuRows(int32_t menu, int32_t language, int32_t* count) {
    const auto [first, length] =
        RunOf([](size_t i) { return kMenuRows[i].menu; }, std::size(kMenuRows), menu);
    if (count) *count = int32_t(length);
    if (length == 0 || language < 0 || language >= kLanguageCount) {
        // A known menu in an unknown language has already set a non-zero count, which must not go
        // out with a null pointer.
        if (count) *count = 0;
        return nullptr;
    }
    return ItemsOf(language).data() + first;
}

const GlossiaAccelerator* AcceleratorRows(int32_t table, int32_t* count) {
    const auto [first, length] =
        RunOf([](size_t i) { return kAcceleratorTables[i]; }, std::size(kAcceleratorTables), table);
    if (count) *count = int32_t(length);
    return length == 0 ? nullptr : kAcceleratorRows + first;
}

} // namespace glossia
