#include "controls/TabTitleFit.h"
#include "platform/CodePage.h"
#include "support/GbkText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Eight pixels a byte, like the recording context.
int32_t Width(const std::string& text) {
    return int32_t(text.size()) * 8;
}

using test::Gbk;

TEST(TabTitleFit, CutsWholeCharactersAndEndsInDots) {
    SetSystemCodePage(CodePage::Gbk936);
    const std::string fourteen = Gbk("一二三四五六七八九十甲乙丙丁");
    const std::string thirty = fourteen + fourteen + Gbk("戊己");
    struct Case {
        const char* name;
        std::string title;
        int32_t available;
        std::string shown;
    } cases[] = {
        {"fits", Gbk("工程"), 40, Gbk("工程")},
        {"fits exactly", Gbk("工程"), 32, Gbk("工程")},
        // 28 bytes: eight cuts reach 12 bytes (96 pixels), then two more.
        {"cut to fit", fourteen, 100, Gbk("一二三四五") + "..."},
        // Ten cuts leave it too wide: two more go and it stays too wide.
        {"ten cuts at most", thirty, 40, thirty.substr(0, 38) + "..."},
        {"single-byte title", "ABCDEFGHIJ", 60, "ABCD..."},
        // Two bytes from the end would split the double-byte character.
        {"mixed title", "A" + Gbk("工") + "B", 20, "..."},
        {"mixed title, ends double", "AB" + Gbk("工"), 20, "..."},
        {"no room at all", "AB", -5, "..."},
    };
    for (const Case& c : cases) {
        const std::string shown = FitTabTitle(c.title, c.available, Width);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(ToUtf8(shown, CodePage::Gbk936).find('?'), std::string::npos)
            << c.name << ": a split character";
    }
}

TEST(TabTitleFit, CutsDoubleByteCharactersOfTraditionalChinese) {
    SetSystemCodePage(CodePage::Big5_950);
    const std::string title = FromUtf8("專案設定資料", CodePage::Big5_950);
    // Four cuts reach 32 pixels, then one more character goes.
    EXPECT_EQ(FitTabTitle(title, 40, Width), FromUtf8("專", CodePage::Big5_950) + "...");
    SetSystemCodePage(CodePage::Gbk936);
}

} // namespace
} // namespace qv
