#include "platform/EllipsisText.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EllipsisText, CutsWholeCharactersAndAddsThreeDots) {
    test::RecordingDrawContext dc; // eight pixels a byte as written
    struct Case {
        std::string text;
        int32_t width;
        std::string shown;
    };
    const Case cases[] = {
        {"abcdef", 48, "abcdef"},
        {"abcdef", 47, "ab..."},
        {"abcdef", 40, "ab..."},
        {"abcdef", 39, "a..."},
        {"abcdef", 10, "..."},
        {"", 0, ""},
        // A character is never split (中 is two bytes written, 16 pixels,
        // and three in memory).
        {"a中文字符", 47, "a..."},
        {"a中文字符", 48, "a中..."},
        {"a中文字符", 63, "a中..."},
        {"a中文字符", 64, "a中文..."},
        {"a中文字符", 72, "a中文字符"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EllipsisText(dc, c.text, c.width), c.shown) << c.text << " " << c.width;
}

} // namespace
} // namespace qv
