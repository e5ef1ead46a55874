// The library's tables are complete: every text has its simplified Chinese,
// English and traditional Chinese form, no key is written twice, and the
// menus are well formed. The rows are read from the table files themselves.
#include "glossia/Glossia.h"
#include "glossia/GlossiaTableRows.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::MenuTextRows;
using test::OtherKeyedTables;
using test::StringRows;
using test::TableRow;

struct MenuTableRow {
    int line;
    int32_t menu;
    int32_t depth;
    uint32_t command;
    const char* zh;
};

#define QV_MENU(menu, depth, command, key, zh, en, tw) {__LINE__, menu, depth, command, zh},

std::vector<MenuTableRow> FrameMenuShape() {
    return {
#include "glossia/data/menus/FrameMenuRows.inc"
    };
}
std::vector<MenuTableRow> EditorMenuShape() {
    return {
#include "glossia/data/menus/EditorMenuRows.inc"
    };
}

#undef QV_MENU

// A text with a form in every language: all three or none.
void ExpectEveryLanguage(const TableRow& row) {
    SCOPED_TRACE(std::string(row.file) + " line " + std::to_string(row.line) + ": " + row.zh);
    ASSERT_NE(row.en, nullptr);
    ASSERT_NE(row.tw, nullptr);
    const bool hasText = row.zh[0] != '\0';
    EXPECT_EQ(row.en[0] != '\0', hasText);
    EXPECT_EQ(row.tw[0] != '\0', hasText);
    // Each language's text has every character in its code page: nothing
    // turns into '?' on the screen.
    EXPECT_TRUE(FromUtf8Exact(row.zh, CodePage::Gbk936)) << "not all in code page 936";
    EXPECT_TRUE(FromUtf8Exact(row.en, CodePage::Gbk936)) << "not all in code page 936";
    EXPECT_TRUE(FromUtf8Exact(row.tw, CodePage::Big5_950)) << "not all in code page 950: " << row.tw;
}

void ExpectUniqueKeys(const std::vector<TableRow>& rows) {
    std::set<int64_t> keys;
    for (const TableRow& row : rows)
        EXPECT_TRUE(keys.insert(row.key).second)
            << row.file << " line " << row.line << ": key " << row.key << " written twice";
}

TEST(GlossiaTables, EveryTextIsInAllThreeLanguagesUnderAKeyOfItsOwn) {
    const std::vector<TableRow> strings = StringRows();
    ExpectUniqueKeys(strings);
    for (const TableRow& row : strings)
        ExpectEveryLanguage(row);
    for (const std::vector<TableRow>& table : OtherKeyedTables()) {
        ExpectUniqueKeys(table);
        for (const TableRow& row : table)
            ExpectEveryLanguage(row);
    }
    for (const TableRow& row : MenuTextRows())
        ExpectEveryLanguage(row);
}

// Each menu's rows stand together, start at depth 0, go down one level only
// below a popup, and every popup has items.
void ExpectWellFormedMenus(const std::vector<MenuTableRow>& rows) {
    std::set<int32_t> finished;
    for (size_t i = 0; i < rows.size(); ++i) {
        const MenuTableRow& row = rows[i];
        SCOPED_TRACE("line " + std::to_string(row.line));
        const bool first = i == 0 || rows[i - 1].menu != row.menu;
        if (first) {
            EXPECT_TRUE(finished.insert(row.menu).second) << "menu " << row.menu << " is split";
            EXPECT_EQ(row.depth, 0);
            continue;
        }
        const MenuTableRow& before = rows[i - 1];
        const bool beforeIsPopup = before.command == 0 && before.zh[0] != '\0';
        if (row.depth > before.depth) {
            EXPECT_EQ(row.depth, before.depth + 1);
            EXPECT_TRUE(beforeIsPopup) << "only a popup has items";
        } else {
            EXPECT_FALSE(beforeIsPopup) << "a popup without items";
        }
    }
}

TEST(GlossiaTables, MenusAreWellFormed) {
    ExpectWellFormedMenus(FrameMenuShape());
    ExpectWellFormedMenus(EditorMenuShape());
}

// The exports hand out the menus, the hot keys and the dialog texts in the
// language chosen.
TEST(GlossiaTables, MenusHotKeysAndDialogTextsComeInTheLanguageChosen) {
    int32_t count = 0;
    GlossiaSetLanguage(GlossiaEnglish);
    const GlossiaMenuItem* menu = GlossiaLoadMenu(128, &count);
    ASSERT_GT(count, 0);
    EXPECT_STREQ(menu[0].text, "&File");
    EXPECT_EQ(menu[1].command, 32822u);
    EXPECT_STREQ(menu[1].text, "&New\tCtrl+N");
    GlossiaSetLanguage(GlossiaSimplifiedChinese);
    EXPECT_STREQ(GlossiaLoadMenu(128, &count)[0].text, "文件(&F)");

    EXPECT_EQ(GlossiaLoadMenu(1, &count), nullptr);
    EXPECT_EQ(count, 0);

    const GlossiaAccelerator* keys = GlossiaLoadAccelerators(128, &count);
    ASSERT_GT(count, 0);
    EXPECT_EQ(keys[0].command, 57601u);
    EXPECT_STREQ(keys[0].key, "Ctrl+O");
    EXPECT_EQ(GlossiaLoadAccelerators(7, &count), nullptr);
    EXPECT_EQ(count, 0);

    for (const auto& [dialog, control] : {std::pair{0, 0}, {-1, 0}, {40000, 0}, {100, -1}, {100, 70000}})
        EXPECT_STREQ(GlossiaDialogText(dialog, control), "") << dialog << "," << control;
}

} // namespace
} // namespace qv
