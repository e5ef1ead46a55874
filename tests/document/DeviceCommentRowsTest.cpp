#include "document/DeviceCommentRows.h"

#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "platform/CodePage.h"
#include "support/ModelCodes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::kMv300Code;

CControllerModel ModelOfMode(int32_t mode, int32_t code = 0) {
    CControllerModel model;
    model.SetModelCode(code);
    model.SetModelMode(mode);
    return model;
}

std::vector<std::string> Names(const DeviceCommentRows& rows) {
    std::vector<std::string> names;
    for (const DeviceCommentRow& row : rows.Rows())
        names.push_back(row.name);
    return names;
}

struct RowNameCase {
    int32_t mode;
    int32_t classKey;
    size_t count;
    const char* first;
    const char* last;
    const char* afterGap; // the first name after the first range; empty when one range
};

TEST(DeviceCommentRowsTest, RowNamesFollowTheFamily) {
    const RowNameCase cases[] = {
        {ModelMode::QH, CommentClass::X, 256, "X000", "X377", ""},
        {ModelMode::QH, CommentClass::M, 1536 + 512, "M0", "M8511", "M8000"},
        {ModelMode::VB8, CommentClass::T, 40 + 60, "T0", "T255", "T196"},
        {ModelMode::VB8, CommentClass::C, 100 + 36, "C0", "C255", "C220"},
        {ModelMode::QH, CommentClass::D, 512 + 512, "D0", "D8511", "D8000"},
        {ModelMode::QH, CommentClass::S, 1024, "S0", "S1023", ""},
        {ModelMode::MV200, CommentClass::T, 256, "T0", "T255", ""},
        {ModelMode::MV200, CommentClass::C, 256, "C0", "C255", ""},
        {ModelMode::MV200, CommentClass::D, 2048 + 512, "D0", "D8511", "D8000"},
        {ModelMode::MV300, CommentClass::T, 512, "T0", "T511", ""},
        {ModelMode::MV300, CommentClass::C, 512, "C0", "C511", ""},
        {ModelMode::MV300, CommentClass::W, 32768, "W0", "W32767", ""},
        {ModelMode::MV300, CommentClass::M, 7680 + 512, "M0", "M8511", "M8000"},
        {ModelMode::Base, CommentClass::T, 512, "T0", "T511", ""},
        {ModelMode::Base, CommentClass::C, 256, "C0", "C255", ""},
        {ModelMode::Base, CommentClass::D, 8512, "D0", "D8511", ""},
        {ModelMode::Base, CommentClass::W, 0, "", "", ""},
        {ModelMode::M7319, CommentClass::T, 512, "T0", "T511", ""},
        {ModelMode::MV200, CommentClass::W, 0, "", "", ""},
        {ModelMode::Base, CommentClass::P, 256, "P0", "P255", ""},
        {ModelMode::Base, CommentClass::V, 16, "V0", "V15", ""},
        {ModelMode::Base, CommentClass::Z, 16, "Z0", "Z15", ""},
    };
    for (const RowNameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " class " << c.classKey);
        const CControllerModel model = ModelOfMode(c.mode);
        CDeviceCommentStore store;
        const DeviceCommentRows rows(model, &store, {}, {});
        const std::vector<std::string>& names = rows.RowNames(c.classKey);
        ASSERT_EQ(names.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(names.front(), c.first);
        EXPECT_EQ(names.back(), c.last);
        if (*c.afterGap) {
            const auto gap = std::find(names.begin(), names.end(), c.afterGap);
            ASSERT_NE(gap, names.end());
            EXPECT_NE(DeviceNumberOf(*(gap - 1)) + 1, DeviceNumberOf(*gap)) << "no gap before " << c.afterGap;
        }
    }
}

TEST(DeviceCommentRowsTest, TheWEntryIsOfferedOnlyInTheMv300Family) {
    for (int32_t mode = 0; mode <= ModelMode::MV300; ++mode) {
        const std::vector<std::string> entries = DeviceCommentRows::ClassEntries(mode);
        EXPECT_EQ(entries.back() == "W", mode == ModelMode::MV300) << mode;
        EXPECT_EQ(entries[8], "Z");
        EXPECT_EQ(entries[9], "V");
    }
    EXPECT_EQ(DeviceCommentRows::ClassKeyOfEntry(8), CommentClass::Z);
    EXPECT_EQ(DeviceCommentRows::ClassKeyOfEntry(10), CommentClass::W);
    EXPECT_EQ(DeviceCommentRows::ClassKeyOfEntry(11), -1);
}

struct FindCase {
    int32_t mode;
    int32_t code;
    int32_t filter;
    const char* typed;
    int32_t messageId;
    int32_t classKey;
    int32_t topRow;
    const char* rowName; // the name of the top row; empty when no scroll
};

TEST(DeviceCommentRowsTest, FindMapsTheTypedDeviceToItsRow) {
    const int32_t none = 0, bad = DeviceCommentRows::kNoSuchDevice;
    const FindCase cases[] = {
        {ModelMode::QH, 0, CommentRowFilter::All, "M8000", none, CommentClass::M, 1536, "M8000"},
        {ModelMode::QH, 0, CommentRowFilter::All, "M2000", none, CommentClass::M, 1535, "M1535"},
        {ModelMode::QH, 0, CommentRowFilter::All, "m10", none, CommentClass::M, 10, "M10"},
        {ModelMode::QH, 0, CommentRowFilter::All, "X17", none, CommentClass::X, 15, "X017"},
        {ModelMode::QH, 0, CommentRowFilter::All, "X18", bad, CommentClass::X, -1, ""},
        {ModelMode::QH, 0, CommentRowFilter::All, "D", none, CommentClass::D, -1, ""},
        {ModelMode::QH, 0, CommentRowFilter::All, "Q", bad, -1, -1, ""},
        {ModelMode::QH, 0, CommentRowFilter::All, "Q5", bad, -1, -1, ""},
        {ModelMode::QH, 0, CommentRowFilter::All, "DX", none, -1, -1, ""},
        {ModelMode::QH, 0, CommentRowFilter::All, "D8100", none, CommentClass::D, 612, "D8100"},
        {ModelMode::QH, 0, CommentRowFilter::All, "C230", none, CommentClass::C, 110, "C230"},
        {ModelMode::QH, 0, CommentRowFilter::All, "C150", none, CommentClass::C, 99, "C99"},
        {ModelMode::VB8, 0, CommentRowFilter::All, "T200", none, CommentClass::T, 44, "T200"},
        {ModelMode::VB8, 0, CommentRowFilter::All, "T100", none, CommentClass::T, 39, "T39"},
        {ModelMode::MV200, 0, CommentRowFilter::All, "M8001", none, CommentClass::M, 1537, "M8001"},
        {ModelMode::MV200, 0, CommentRowFilter::All, "M5000", none, CommentClass::M, 1535, "M1535"},
        {ModelMode::MV200, 0, CommentRowFilter::All, "D8000", none, CommentClass::D, 2048, "D8000"},
        {ModelMode::Base, 0, CommentRowFilter::All, "M7900", bad, CommentClass::M, -1, ""},
        {ModelMode::Base, 0, CommentRowFilter::All, "M8005", none, CommentClass::M, 7685, "M8005"},
        {ModelMode::Base, 0, CommentRowFilter::All, "D8005", none, CommentClass::D, 8005, "D8005"},
        {ModelMode::Base, 0, CommentRowFilter::All, "W5", bad, -1, -1, ""},
        {ModelMode::MV300, kMv300Code, CommentRowFilter::All, "W5", none, CommentClass::W, 5, "W5"},
        {ModelMode::MV300, kMv300Code, CommentRowFilter::All, "w", none, CommentClass::W, -1, ""},
        {ModelMode::Base, 0, CommentRowFilter::All, "M9000", bad, CommentClass::M, -1, ""},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const CControllerModel model = ModelOfMode(c.mode, c.code);
        CDeviceCommentStore store;
        DeviceCommentRows rows(model, &store, {}, {});
        rows.ChangeFilter(c.filter);
        const CommentFindResult result = rows.Find(c.typed);
        EXPECT_EQ(result.messageId, c.messageId);
        EXPECT_EQ(result.classKey, c.classKey);
        EXPECT_EQ(result.topRow, c.topRow);
        if (c.topRow >= 0) {
            EXPECT_EQ(rows.Rows()[size_t(c.topRow)].name, c.rowName);
        }
    }
}

// Used devices M3 and M10, M5 used through another operand (it stands in
// both lists' merged order).
class DeviceCommentRowsUsage : public testing::Test {
protected:
    CControllerModel model = ModelOfMode(ModelMode::MV300, kMv300Code);
    CDeviceCommentStore store;
    DeviceCommentRows rows{model, &store, {"M10", "X001", "M3", "M10", "Q9"}, {"M5", "M3"}};
};

TEST_F(DeviceCommentRowsUsage, MarksAndFiltersShowWhoUsesADevice) {
    rows.ShowClass(CommentClass::M);
    EXPECT_TRUE(rows.Rows()[3].used);
    EXPECT_TRUE(rows.Rows()[3].usedOther);
    EXPECT_FALSE(rows.Rows()[5].used);
    EXPECT_TRUE(rows.Rows()[5].usedOther);

    rows.ChangeFilter(CommentRowFilter::Used);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"M3", "M5", "M10"}));
    rows.ChangeFilter(CommentRowFilter::Unused);
    ASSERT_EQ(rows.Rows().size(), 7680u + 512u - 3u);
    EXPECT_EQ(rows.Rows()[3].name, "M4");
    EXPECT_EQ(rows.Rows()[4].name, "M6");
}

TEST_F(DeviceCommentRowsUsage, FindUnderAFilterCountsOnlyTheRowsShown) {
    rows.ChangeFilter(CommentRowFilter::Used);
    EXPECT_EQ(rows.Find("M10").topRow, 2);
    EXPECT_EQ(rows.Find("M4").messageId, DeviceCommentRows::kNoSuchDevice);
    rows.ChangeFilter(CommentRowFilter::Unused);
    EXPECT_EQ(rows.Find("M6").topRow, 4);
    EXPECT_EQ(rows.Rows()[4].name, "M6");
    EXPECT_EQ(rows.Find("M5").messageId, DeviceCommentRows::kNoSuchDevice);
}

TEST_F(DeviceCommentRowsUsage, CommitWritesTrimmedTextsWithoutControlsAndRemovesBlankOnes) {
    store.SetComment("M1", "old");
    store.SetComment("M2", "keep");
    rows.ShowClass(CommentClass::M);
    EXPECT_EQ(rows.Rows()[1].comment, "old");
    rows.SetComment(0, "  start  ");
    rows.SetComment(1, "   ");
    // A control character typed into a cell becomes a blank.
    rows.SetComment(4, "\x0E"
                       "a\tb\x7F");
    rows.Commit();
    EXPECT_EQ(store.GetComment("M0"), "start");
    EXPECT_EQ(store.GetComment("M1"), "");
    EXPECT_EQ(store.GetComment("M2"), "keep");
    EXPECT_EQ(store.GetComment("M4"), "a b");
}

TEST_F(DeviceCommentRowsUsage, OctalRowsCommitUnderTheStoresNumber) {
    rows.SetComment(15, "sensor");
    rows.Commit();
    EXPECT_EQ(store.GetComment("X017"), "sensor");
}

TEST_F(DeviceCommentRowsUsage, ClearingACellRemovesTheCommentAtOnce) {
    store.SetComment("M7", "gone");
    rows.ShowClass(CommentClass::M);
    rows.ClearCell(7);
    EXPECT_EQ(store.GetComment("M7"), "");
    EXPECT_EQ(rows.Rows()[7].comment, "");
}

struct PasteCase {
    const char* what;
    const char* clipboard;
    int32_t filled;
    std::vector<std::string> rows10to14; // the comment cells of rows 10 to 14 afterwards
};

// Rows 10 to 14 hold "before" when the clipboard is pasted at row 10.
TEST_F(DeviceCommentRowsUsage, PasteFillsOneRowALineFromTheAnchorDown) {
    const std::string b = "before";
    const PasteCase cases[] = {
        {"CR LF lines, ending in a break", "a\r\nb\r\nc\r\n", 3, {"a", "b", "c", b, b}},
        {"LF lines, ending in a break", "a\nb\nc\n", 3, {"a", "b", "c", b, b}},
        {"no break at the end", "a\r\nb", 2, {"a", "b", b, b, b}},
        {"mixed breaks", "a\nb\r\nc", 3, {"a", "b", "c", b, b}},
        {"an empty line clears its row", "a\r\n\r\nc", 3, {"a", "", "c", b, b}},
        // Control characters become blanks: a lone CR, the tab between a
        // spreadsheet's cells, the byte that marks a file name in a shown
        // text.
        {"a lone CR", "a\rb\n", 1, {"a b", b, b, b, b}},
        {"cells of a spreadsheet", "X0\tstart\r\nX1\tstop\x0E\r\n", 2, {"X0 start", "X1 stop ", b, b, b}},
        {"only a break clears the anchor row", "\r\n", 1, {"", b, b, b, b}},
        {"texts go in unchanged", "  x  \n", 1, {"  x  ", b, b, b, b}},
        {"an empty clipboard", "", 0, {b, b, b, b, b}},
    };
    rows.ShowClass(CommentClass::M);
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t r = 10; r <= 14; ++r)
            rows.SetComment(r, b);
        EXPECT_EQ(rows.Paste(10, c.clipboard), c.filled);
        std::vector<std::string> after;
        for (size_t r = 10; r <= 14; ++r)
            after.push_back(rows.Rows()[r].comment);
        EXPECT_EQ(after, c.rows10to14);
    }
    rows.Paste(10, "  x  \n");
    EXPECT_EQ(store.GetComment("M10"), "") << "pasted texts reach the store at the next commit";
    rows.Commit();
    EXPECT_EQ(store.GetComment("M10"), "x");
}

TEST_F(DeviceCommentRowsUsage, PasteMakesNoRowsPastTheEndNorPastesWithoutAnAnchor) {
    rows.ShowClass(CommentClass::M);
    rows.SetComment(0, "keep");
    EXPECT_EQ(rows.Paste(-1, "x"), 0);
    EXPECT_EQ(rows.Rows()[0].comment, "keep");
    const size_t count = rows.Rows().size();
    EXPECT_EQ(rows.Paste(int32_t(count) - 1, "last\r\nbeyond\r\n"), 1);
    EXPECT_EQ(rows.Rows().back().comment, "last");
    EXPECT_EQ(rows.Rows().size(), count);
    EXPECT_EQ(rows.Paste(int32_t(count), "x"), 0);
}

// Pasted text is characters: each row holds its line as it was, also
// characters the project's code page lacks (the save asks about those).
TEST_F(DeviceCommentRowsUsage, PasteKeepsEveryCharacter) {
    rows.ShowClass(CommentClass::M);
    EXPECT_EQ(rows.Paste(10, "温度 30°C\r\n面积 5m²\r\n體積 2m³\r\n"), 3);
    EXPECT_EQ(rows.Rows()[10].comment, "温度 30°C");
    EXPECT_EQ(rows.Rows()[11].comment, "面积 5m²");
    EXPECT_EQ(rows.Rows()[12].comment, "體積 2m³");
}

// The marks are found in one walk over rows and used devices together:
// devices outside the rows (in the gap between the ranges, past the end)
// must not stop later rows from being marked.
TEST(DeviceCommentRowsTest, UsedDevicesOutsideTheRowsLeaveTheOthersMarked) {
    const CControllerModel model = ModelOfMode(ModelMode::QH);
    CDeviceCommentStore store;
    DeviceCommentRows rows(model, &store, {"M1600", "M8001", "M9999", "M0"}, {"M2000", "M8511"});
    rows.ChangeFilter(CommentRowFilter::Used);
    rows.ShowClass(CommentClass::M);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"M0", "M8001", "M8511"}));
    EXPECT_TRUE(rows.Rows()[1].used);
    EXPECT_FALSE(rows.Rows()[1].usedOther);
    EXPECT_TRUE(rows.Rows()[2].usedOther);
}

TEST_F(DeviceCommentRowsUsage, EveryClassChangeFindAndFilterChangeMarksTheProjectModified) {
    int marks = 0;
    rows.SetModifiedListener([&] { ++marks; });
    rows.ChangeClass(2);
    rows.Find("M1");
    rows.ChangeFilter(CommentRowFilter::Used);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(rows.CurrentClass(), CommentClass::M);
}

TEST(DeviceCommentRowsTest, WithoutAProjectTheListIsEmptyAndFindsFail) {
    const CControllerModel model = ModelOfMode(ModelMode::Base);
    DeviceCommentRows rows(model, nullptr, {"M1"}, {});
    EXPECT_TRUE(rows.Rows().empty());
    EXPECT_EQ(rows.Find("M1").messageId, DeviceCommentRows::kNoSuchDevice);
    rows.Commit();
}

} // namespace
} // namespace qv
