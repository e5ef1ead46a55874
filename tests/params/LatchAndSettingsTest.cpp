// The latch ranges' check by family, the comment capacity and the defaults
// the parameter dialog restores.
#include "ParamsTestSupport.h"
#include "params/LatchRangeTable.h"
#include "params/ParameterSettings.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Starts from the family's defaults and replaces one row, so that a refusal can come only from the
// texts under test. The index is that of the row's start text; the end text follows it.
LatchRanges With(int32_t family, size_t index, const std::string& start, const std::string& end) {
    LatchRanges texts = LatchRangeDefaults(family);
    texts[index] = start;
    texts[index + 1] = end;
    return texts;
}

TEST(LatchRanges, CheckDigitsThenEachRowsBounds) {
    struct Case {
        int32_t family;
        size_t index; // 0 M, 2 S, 4 C16, 6 C32, 8 D
        const char* start;
        const char* end;
        bool valid;
    };
    // The same texts can pass in one family and fail in another: a C32 range from 200 passes in
    // families 0 and 5, while family 2 refuses even 219 and takes 220.
    const Case cases[] = {
        {0, 0, "", "", true},         // both empty count as 0
        {0, 6, "", "", false},        // C 32-bit must start at 200
        {0, 0, "0500", "1023", true}, // a leading zero
        {0, 0, "500", "1024", false},
        {0, 0, "600", "599", false}, // end below start
        {0, 0, "-1", "10", false},
        {0, 0, " 1", "10", false},
        {0, 0, "1a", "10", false},
        {0, 2, "0", "1023", true},
        {2, 6, "219", "255", false},
        {2, 6, "220", "255", true},
        {2, 8, "399", "511", false},
        {2, 8, "400", "511", true},
        {2, 4, "0", "100", false},
        {3, 4, "0", "99", true},
        {4, 4, "0", "199", true},
        {4, 8, "199", "511", false},
        {4, 8, "200", "511", true},
        {5, 6, "200", "511", true},
        {0, 6, "200", "256", false},
        {4, 6, "200", "256", false},
        {5, 8, "0", "511", true},
        {0, 8, "0", "512", false},
        // Digits that overflow any number are out of range.
        {0, 0, "0", "99999999999999999999", false},
        {0, 0, "0", "4294967296", false},
    };
    for (const Case& c : cases) {
        // An empty result means that every row passed; otherwise it holds the row refused.
        const std::optional<LatchRow> refused =
            RefusedLatchRow(c.family, With(c.family, c.index, c.start, c.end));
        EXPECT_EQ(!refused, c.valid) << "family " << c.family << " row " << c.index << ": " << c.start << "-"
                                     << c.end;
        // The row refused is the one typed into.
        if (refused) {
            EXPECT_EQ(refused->textIndex, int32_t(c.index)) << "family " << c.family;
        }
    }
    // The untouched defaults must pass in each family, since the cases above rely on them for the
    // rows they leave alone.
    for (int32_t family : {0, 2, 3, 4, 5})
        EXPECT_FALSE(RefusedLatchRow(family, LatchRangeDefaults(family))) << family;
}

TEST(LatchRanges, RowsFollowTheFamily) {
    const auto f2 = LatchRowsOfFamily(2);
    // The size is asserted first because the lines below index into the rows.
    ASSERT_EQ(f2.size(), 6u);
    // The count is 40 + 60 = 100 because the numbers between the two runs do not exist, so it
    // cannot be worked out from the last number.
    EXPECT_EQ(f2[2].count, 100); // timers 0-39 and 196-255
    EXPECT_EQ(f2[2].last, 255);
    EXPECT_EQ(f2[4].first, 220);
    const auto f5 = LatchRowsOfFamily(5);
    ASSERT_EQ(f5.size(), 7u);
    EXPECT_EQ(f5[6].letter, 'W');
    EXPECT_EQ(f5[6].count, 32768);
    EXPECT_EQ(f5[6].latchLow, -1);
    EXPECT_EQ(LatchRowsOfFamily(4)[5].count, 2048);
}

TEST(CommentCapacity, AcceptsUpToTheTotalCapacity) {
    auto doc = ParamsDocument(0); // 8000 steps
    ModifiedMarks marks;
    // A block is 10 steps, so 800 blocks fill the 8000 exactly and are accepted, while 801 would
    // need 8010.
    EXPECT_EQ(ApplyCommentBlocks(*doc, 800), 0);
    EXPECT_EQ(doc->commentCapacity, 8000);
    EXPECT_EQ(ApplyCommentBlocks(*doc, 801), kMsgCommentsTooLarge);
    // A refused size leaves the capacity set before it.
    EXPECT_EQ(doc->commentCapacity, 8000);
    EXPECT_EQ(ApplyCommentBlocks(*doc, 12), 0);
    EXPECT_EQ(doc->commentCapacity, 120);
    // The two accepted calls mark the project; the refused one does not.
    EXPECT_EQ(marks.count, 2);
}

TEST(ParameterDefaults, ResetEveryParameterAndMarkTheProject) {
    auto doc = ParamsDocument(4099); // family 3
    // Each field checked below is first moved off its default, so a field the restore skipped
    // would show.
    doc->commentCapacity = 500;
    doc->latchRanges = {"1", "2"};
    ExpansionModule m;
    m.kind = 30;
    doc->modules = {m};
    doc->parameters.adChannelModes[3] = 0x55;
    doc->parameters.counters.adModules = 1;
    doc->parameters.adSettingWord = 7;
    doc->ioSettings = {30, 0, 0};
    doc->inputEnd = 99;
    ModifiedMarks marks;
    RestoreParameterDefaults(*doc, 3);
    EXPECT_EQ(doc->commentCapacity, 0);
    const LatchRanges defaults = LatchRangeDefaults(3);
    // The document keeps the texts in a vector, so the defaults are copied into one to compare.
    // The two entries set above must grow back to the full list.
    EXPECT_EQ(doc->latchRanges, std::vector<std::string>(defaults.begin(), defaults.end()));
    EXPECT_TRUE(doc->modules.empty());
    EXPECT_EQ(doc->parameters, ControllerParameters{});
    // The default allocation is not all zeros, so clearing the struct would not be enough.
    EXPECT_EQ(doc->ioSettings, (IoAllocationSettings{0, 1, 1}));
    // With the modules gone, the inputs end where the base unit's do.
    EXPECT_EQ(doc->inputEnd, doc->baseUnit.xEnd);
    // The whole restore marks the project once, not once for each value reset.
    EXPECT_EQ(marks.count, 1);
}

} // namespace
} // namespace qv::test
