/*
 * Checks copying and pasting of row texts on small in-memory grids. Copying turns a list of row
 * indexes into lines of text; pasting feeds lines to consecutive rows from a start row and returns
 * how many rows it wrote. The paste tests compare the row texts as well as that count, since rows
 * written before a stop keep their new values.
 */
#include "document/DeviceValueClipboard.h"
#include "ValueTableAliases.h"
#include "document/DeviceValueTexts.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::vector<std::string> Texts(const DeviceValueGrid& grid) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < grid.RowCount(); ++i)
        texts.push_back(grid.RowText(i));
    return texts;
}

TEST(DeviceValueClipboard, CopyEndsEveryTextWithCrLf) {
    const DeviceValueGrid grid({"t", D, 0, 3, ValueWidth::Bits16, ValueFormat::Decimal, {10, 20, 30, 40}});
    EXPECT_EQ(CopyValueTexts(grid, {1, 2}), "20\r\n30\r\n");
    // Rows 7 and -1 do not exist in this grid of four, so they add nothing, not even an empty
    // line.
    EXPECT_EQ(CopyValueTexts(grid, {3, 7, -1}), "40\r\n");
    EXPECT_EQ(CopyValueTexts(grid, {}), "");
}

TEST(DeviceValueClipboard, PasteByLines) {
    struct Case {
        const char* what;
        int32_t kind;
        size_t from;
        const char* text;
        size_t written;
        std::vector<std::string> texts;
    } cases[] = {
        {"CR LF lines", D, 0, "1\r\n2\r\n3", 3, {"1", "2", "3", "9", "9"}},
        {"lone LF lines", D, 1, "1\n2\n", 2, {"9", "1", "2", "9", "9"}},
        {"a trailing break ends the paste", D, 0, "1\r\n", 1, {"1", "9", "9", "9", "9"}},
        {"an empty line in the middle is 0", D, 0, "1\r\n\r\n3\r\n", 3, {"1", "0", "3", "9", "9"}},
        {"an empty line before the last break is 0", D, 3, "1\n\n", 2, {"9", "9", "9", "1", "0"}},
        {"mixed line ends", D, 0, "1\n2\r\n3", 3, {"1", "2", "3", "9", "9"}},
        {"stops at the last row", D, 3, "1\n2\n3\n4", 2, {"9", "9", "9", "1", "2"}},
        {"stops at a refused line", D, 0, "1\n70000\n3", 1, {"1", "9", "9", "9", "9"}},
        {"a lone CR is part of the text", D, 0, "1\r2", 0, {"9", "9", "9", "9", "9"}},
        {"empty text", D, 0, "", 0, {"9", "9", "9", "9", "9"}},
        {"bits take 0 and 1 only", M, 0, "1\n0\n2\n1", 2, {"1", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        // A bit cannot hold the marker 9, so the bit case starts at 0. There the count of 2 is
        // what shows that the second row was written, as its text is 0 either way.
        const int32_t start = c.kind == M ? 0 : 9;
        DeviceValueGrid grid(
            {"t", c.kind, 0, 4, ValueWidth::Bits16, ValueFormat::Decimal, std::vector<int32_t>(5, start)});
        EXPECT_EQ(PasteValueTexts(grid, c.from, c.text), c.written) << c.what;
        EXPECT_EQ(Texts(grid), c.texts) << c.what;
    }
}

// In 32-bit rows of five devices the last row stands for one device: a
// paste stops there at a value that needs two words.
TEST(DeviceValueClipboard, PasteStopsAtTheLoneLastRowAboveAWord) {
    DeviceValueGrid grid(
        {"t", D, 0, 4, ValueWidth::Bits32, ValueFormat::Decimal, std::vector<int32_t>(5, 0)});
    EXPECT_EQ(PasteValueTexts(grid, 0, "70000\r\n70000\r\n70000"), 2u);
    EXPECT_EQ(Texts(grid), (std::vector<std::string>{"70000", "70000", "0"}));
    // -1 fits one word, so the lone row that refused 70000 takes it and counts as one row written.
    EXPECT_EQ(PasteValueTexts(grid, 2, "-1"), 1u);
}

} // namespace
} // namespace qv
