#include "platform/EllipsisText.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EllipsisText, CutsWholeCharactersAndAddsThreeDots) {
    test::RecordingDrawContext dc; // eight pixels a byte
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
        // A double-byte character is never split.
        {"a\xD6\xD0\xCE\xC4\xD7\xD6", 47, "a..."},
        {"a\xD6\xD0\xCE\xC4\xD7\xD6", 48, "a\xD6\xD0..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EllipsisText(dc, c.text, c.width), c.shown) << c.text << " " << c.width;
}

} // namespace
} // namespace qv
