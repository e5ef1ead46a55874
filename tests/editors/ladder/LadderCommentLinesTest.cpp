#include "editors/ladder/LadderCommentLines.h"
#include "editors/ladder/LadderDeviceCommentLines.h"

#include "support/GbkText.h"
#include "support/StringCopyWarnings.h"

#include <gtest/gtest.h>

QV_BEGIN_STRING_TABLE

namespace qv {
namespace {

TEST(LadderCommentLines, CommentRowsBreakAt110Columns) {
    const std::string han = test::Gbk("中");
    struct Case {
        std::string text;
        int32_t lines;
    } cases[] = {
        {"", 1},
        {std::string(110, 'a'), 1},
        {std::string(111, 'a'), 1}, // the last byte never starts a line
        {std::string(120, 'a'), 2},
        {std::string(221, 'a'), 2},
        {std::string(222, 'a'), 3},
        {"ab\r\ncd", 2},
        {std::string(109, 'a') + han + "bc", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountWrappedLines(c.text), c.lines) << c.text.size();
}

TEST(LadderCommentLines, TheBrokenCopyNeverSplitsACharacter) {
    const std::string han = test::Gbk("中");
    EXPECT_EQ(BreakCommentLines(std::string(120, 'a')),
              std::string(110, 'a') + "\r\n" + std::string(10, 'a'));
    // A character starting at column 109 ends the line at 111 columns.
    const std::string text = std::string(109, 'a') + han + "bc";
    EXPECT_EQ(BreakCommentLines(text), std::string(109, 'a') + han + "\r\nbc");
    EXPECT_EQ(BreakCommentLines("ab\r\ncd"), "ab\r\ncd");
}

TEST(LadderDeviceCommentLines, LinesByCellKind) {
    const std::string han = test::Gbk("中");
    const std::string ascii25 = "abcdefghijklmnopqrstuvwxy";
    struct Case {
        std::string comment;
        int32_t kind;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 3, {}},
        {ascii25, 3, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {ascii25, 2, {"abcdefghijklmn", "opqrstuvwxy"}},
        {ascii25, 11, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        // A character whose lead byte is the tenth byte goes to the next line.
        {"123456789" + han + "abcdefgh", 3, {"123456789", han + "abcdefgh"}},
        {"123456789" + han + "abcdefgh", 11, {"123456789", han + "abcdefgh"}},
        {"1234567890123" + han + "abcdefgh", 2, {"1234567890123", han + "abcdefgh"}},
        // White space around the pieces is dropped.
        {"abcdefghij   klm", 4, {"abcdefghij", "klm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitDeviceCommentLines(c.comment, c.kind), c.lines) << c.comment << " kind " << c.kind;
}

} // namespace
} // namespace qv

QV_END_STRING_TABLE
