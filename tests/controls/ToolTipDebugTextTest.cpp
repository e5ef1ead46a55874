// The tooltip's debug table.
#include "controls/tooltip/ToolTipDebugText.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One row of the table: value goes in, and shown is the exact text expected back.
struct ValueCase {
    const char* value;
    const char* shown;
};

class ToolTipDebugValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ToolTipDebugValues, AreCutAndCannotOpenTags) {
    // The page has to be set before the call, because the limit counts bytes in it, and a Chinese
    // character takes two there against three in UTF-8.
    SetSystemCodePage(CodePage::Gbk936);
    // Up to 25 bytes pass whole. A value of 26 keeps its first 21 and gains the four bytes of "
    // ...", which makes 25 again; where byte 21 is half a character, only 20 are kept.
    EXPECT_EQ(ToolTipDebugValue(GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolTipDebugValues,
    ::testing::Values(ValueCase{"short", "short"},
                      ValueCase{"1234567890123456789012345", "1234567890123456789012345"},
                      ValueCase{"12345678901234567890123456", "123456789012345678901 ..."},
                      ValueCase{"<b>title", "?b>title"},
                      // 20 bytes, then a double-byte character that 21 would split.
                      ValueCase{"12345678901234567890中文中", "12345678901234567890 ..."},
                      // 30 bytes in memory, 20 as written: not cut.
                      ValueCase{"一二三四五六七八九十", "一二三四五六七八九十"}));

TEST(ToolTipDebugTable, HoldsTheWindowItsOwnerAndTheCursor) {
    // The width in the table is derived from the rectangle: 110 - 10 = 100. The handle is padded
    // to eight hex digits.
    ToolTipWindowFacts window{"QPushButton", "OK", 0x1234, 1001, 0x50010000, {10, 20, 110, 45}, false};
    const std::string text = ToolTipDebugText(window, nullptr, {7, 8});
    // A search backwards from position 0 can match only at the very start, so the result 0 means
    // that the text begins with this markup.
    EXPECT_EQ(text.rfind("<table><tr><td><font color=darkblue>Window</font><table border=1>", 0), 0u);
    EXPECT_NE(text.find("<tr><td width=70 bgcolor=buttonface>Handle</td>"
                        "<td width=130 bgcolor=window>0x00001234</td></tr>"),
              std::string::npos);
    EXPECT_NE(text.find(">(10, 20)-(110, 45)<"), std::string::npos);
    EXPECT_NE(text.find(">Width</td><td width=130 bgcolor=window>100<"), std::string::npos);
    EXPECT_NE(text.find(">Has Tooltip</td><td width=130 bgcolor=window>No<"), std::string::npos);
    EXPECT_NE(text.find(">Title</td><td width=130 bgcolor=window>N/A<"), std::string::npos);
    EXPECT_NE(text.find(">Y</td><td width=130 bgcolor=window>8</td></tr></table></td></tr></table>"),
              std::string::npos);
}

} // namespace
} // namespace qv
