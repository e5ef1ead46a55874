#include "controls/TabTitleFit.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Eight pixels a byte as the title is written: a double-width character
// takes two cells.
int32_t Width(const std::string& text) {
    return int32_t(EncodedLength(text, SystemCodePage())) * 8;
}

bool WholeCharacters(std::string_view text) {
    while (!text.empty()) {
        const Utf8Sequence sequence = ReadUtf8Sequence(text);
        if (sequence.length == 0) return false;
        text.remove_prefix(sequence.length);
    }
    return true;
}

TEST(TabTitleFit, CutsWholeCharactersAndEndsInDots) {
    SetSystemCodePage(CodePage::Gbk936);
    const std::string fourteen = "一二三四五六七八九十甲乙丙丁";
    const std::string thirty = fourteen + fourteen + std::string("戊己");
    struct Case {
        const char* name;
        std::string title;
        int32_t available;
        std::string shown;
    } cases[] = {
        {"fits", std::string("工程"), 40, std::string("工程")},
        {"fits exactly", std::string("工程"), 32, std::string("工程")},
        // 28 bytes: eight cuts reach 12 bytes (96 pixels), then two more.
        {"cut to fit", fourteen, 100, std::string("一二三四五") + "..."},
        // Ten cuts leave it too wide: two more go and it stays too wide.
        {"ten cuts at most", thirty, 40, thirty.substr(0, 19 * 3) + "..."},
        {"single-byte title", "ABCDEFGHIJ", 60, "ABCD..."},
        // Two bytes from the end would split the double-byte character.
        {"mixed title", "A" + std::string("工") + "B", 20, "..."},
        {"mixed title, ends double", "AB" + std::string("工"), 20, "..."},
        {"no room at all", "AB", -5, "..."},
    };
    for (const Case& c : cases) {
        const std::string shown = FitTabTitle(c.title, c.available, Width);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(WholeCharacters(shown)) << c.name << ": a split character";
    }
}

TEST(TabTitleFit, CutsDoubleByteCharactersOfTraditionalChinese) {
    SetSystemCodePage(CodePage::Big5_950);
    // Four cuts reach 32 pixels, then one more character goes.
    EXPECT_EQ(FitTabTitle("專案設定資料", 40, Width), "專...");
    SetSystemCodePage(CodePage::Gbk936);
}

} // namespace
} // namespace qv
