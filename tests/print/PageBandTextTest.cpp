// How a header or footer slot's text is wrapped, sized and drawn within its
// part of the band.
#include "print/PageBandText.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Every column 10 units wide: a double-byte character takes two.
int32_t TenPerColumn(const std::string& text) {
    return int32_t(EncodedLength(text, SystemCodePage())) * 10;
}

struct WrapCase {
    const char* what;
    std::string text;
    int32_t room;
    std::vector<std::string> lines;
};

TEST(PageBandWrapping, BreaksAtSpacesThenBetweenWholeCharacters) {
    const WrapCase cases[] = {
        {"fits", "short", 100, {"short"}},
        {"at the last space that fits", "one two three", 75, {"one two", "three"}},
        {"the spaces at a break dropped", "abc   def", 40, {"abc", "def"}},
        {"a space right after the room", "abcd efgh", 40, {"abcd", "efgh"}},
        {"a word longer than the room", "abcdefgh", 35, {"abc", "def", "gh"}},
        {"a long word after a short one", "ab cdefghijkl", 50, {"ab", "cdefg", "hijkl"}},
        {"double-byte characters whole", "中文字", 50, {"中文", "字"}},
        {"a double-byte character after a single byte", "a中文", 20, {"a", "中", "文"}},
        {"spaces between double-byte words", "输送 电机 控制", 90, {"输送 电机", "控制"}},
        {"a character wider than the room", "中", 5, {"中"}},
        {"traditional characters whole", "頁碼輸送帶", 50, {"頁碼", "輸送", "帶"}},
        {"a text that fits as it is", " ab  ", 100, {" ab  "}},
        {"no line of the spaces at a break", "abcd    ef", 40, {"abcd", "ef"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = WrapPageBandText(c.text, c.room, TenPerColumn);
        EXPECT_EQ(lines, c.lines);
    }
}

// A band 300 units wide: each third 100. With metrics that follow the font,
// a byte is half the font's height wide and a line the font's height high.
class PageBandLayout : public ::testing::Test {
protected:
    PageBandLayout() { dc.metricsFollowFont = true; }

    // Words of four letters, as many as make the bytes (4 + 5n).
    static std::string Words(size_t bytes) {
        std::string text = "word";
        while (text.size() < bytes)
            text += " word";
        return text;
    }

    RecordingDrawContext dc;
    const Font font{"SimHei", 20, 400, false, false, false, 10};
    const PageBand band{0, 300};
    const PageBandPoints xs{0, 150, 225};
};

TEST_F(PageBandLayout, WrapsInTheBandsFontAndShrinksOnlyPastTheLinesItTakes) {
    struct Case {
        const char* what;
        size_t bytes;
        size_t lines;    // 0: at most kPageBandMaxLines
        int32_t minSize; // the font's height at least
        int32_t maxSize; // and at most
    };
    const int32_t readable = 20 * kPageBandReadablePercent / 100;
    const Case cases[] = {
        {"one line", 8, 1, 20, 20},
        {"wrapped in the band's font", 34, 4, 20, 20},
        {"smaller, not below the readable size", 49, 0, readable, 19},
        {"below it only when nothing else fits", 94, 0, 1, readable - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PageBandLines laid = LayOutPageBandText(dc, font, band, 1, xs[1], Words(c.bytes));
        if (c.lines > 0) {
            EXPECT_EQ(laid.lines.size(), c.lines);
        } else {
            EXPECT_GT(laid.lines.size(), 1u);
            EXPECT_LE(laid.lines.size(), kPageBandMaxLines);
        }
        EXPECT_GE(laid.font.height, c.minSize);
        EXPECT_LE(laid.font.height, c.maxSize);
        // The width shrinks with the height.
        EXPECT_EQ(laid.font.width, laid.font.height / 2);
        EXPECT_EQ(laid.lineHeight, laid.font.height);
        std::string joined;
        for (const std::string& line : laid.lines) {
            dc.SetFont(laid.font);
            EXPECT_LE(dc.GetTextExtent(line).cx, 100) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, Words(c.bytes)); // nothing lost
    }
}

TEST_F(PageBandLayout, TheBandIsAsTallAsItsTallestSlotAndOneLineAtLeast) {
    EXPECT_EQ(PageBandTextHeight(dc, font, band, xs, {"", "", ""}), 20);
    EXPECT_EQ(PageBandTextHeight(dc, font, band, xs, {"left", "centre", "right"}), 20);
    // The right slot has a quarter of the band: 75 units, 7 bytes a line.
    EXPECT_EQ(PageBandTextHeight(dc, font, band, xs, {"", "centre", "one two three"}), 40);
    EXPECT_EQ(PageBandTextHeight(dc, font, band, xs, {Words(34), "", "one two three"}), 80);
    EXPECT_EQ(dc.font, font);
}

TEST_F(PageBandLayout, LinesStandBelowEachOtherCentredOrFromTheirPoints) {
    DrawPageBand(dc, font, band, xs, 50, {"aaaa bbbbbbbb", "cc dddddddd", ""});
    EXPECT_EQ(dc.CallsStartingWith("textout"),
              (std::vector<std::string>{"textout 'aaaa' 0,50", "textout 'bbbbbbbb' 0,70",
                                        "textout 'cc' 140,50", "textout 'dddddddd' 110,70"}));
    EXPECT_EQ(dc.font, font);
    // On a page whose y grows upwards the next line stands lower, at a smaller y.
    dc.calls.clear();
    DrawPageBandText(dc, font, {0, 150, true}, 0, 0, 50, "aaaa bbbb");
    EXPECT_EQ(dc.CallsStartingWith("textout"),
              (std::vector<std::string>{"textout 'aaaa' 0,50", "textout 'bbbb' 0,30"}));
}

} // namespace
} // namespace qv::test
