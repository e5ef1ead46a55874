// The I/O page's edits of the chain: numbering, channel-mode shifts,
// counters, allocation ends, descriptions and the page's model code.
#include "params/ModuleChain.h"
#include "ParamsTestSupport.h"
#include "params/ChannelModes.h"
#include "params/ModuleInsertRules.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ModuleChainTest : public ::testing::Test {
protected:
    // Model 0: 12 inputs, 8 outputs, class S; the base unit set to the
    // counts a case needs.
    void SetUp() override { doc = ParamsDocument(0); }
    void Base(int32_t inputs, int32_t outputs) {
        doc->baseUnit.xEnd = inputs;
        doc->baseUnit.yEnd = outputs;
    }
    const ExpansionModule& At(size_t i) const { return doc->modules.at(i); }

    std::unique_ptr<ProjectDocument> doc;
    ModifiedMarks marks;
};

TEST_F(ModuleChainTest, FirstModuleStartsAtTheBaseUnitsCountsRoundedUpTo8) {
    struct Case {
        int32_t baseInputs;
        int32_t firstInput; // of a KVX02-16EXD after the base unit
    };
    for (const Case c : {Case{14, 16}, {8, 8}, {16, 16}, {12, 16}}) {
        doc->modules.clear();
        Base(c.baseInputs, 10);
        InsertModuleAfter(*doc, -1, 0);
        EXPECT_EQ(At(0).xStart, c.firstInput + 1) << c.baseInputs;
        EXPECT_EQ(At(0).xEnd, c.firstInput + 16) << c.baseInputs;
        EXPECT_EQ(At(0).yStart, 16);
        EXPECT_EQ(At(0).yEnd, 16);
    }
    EXPECT_EQ(marks.count, 4);
}

TEST_F(ModuleChainTest, PageNumbersTheChainAsTheDocumentDoesAfterAnEightPointModule) {
    // 14 base inputs, KVX04-8EMR then KVX02-16EXD: 16-19 and 20-35, the
    // numbers the program check uses, not a second numbering of the page.
    Base(14, 10);
    InsertModuleAfter(*doc, -1, 100);
    InsertModuleAfter(*doc, 0, 0);
    EXPECT_EQ(At(0).xStart, 17);
    EXPECT_EQ(At(0).xEnd, 20);
    EXPECT_EQ(At(1).xStart, 21);
    EXPECT_EQ(At(1).xEnd, 36);
    EXPECT_EQ(doc->inputEnd, 36);
    EXPECT_EQ(doc->outputEnd, 20);
    std::vector<ExpansionModule> again = doc->modules;
    AssignModuleAddresses(doc->baseUnit, again);
    EXPECT_EQ(again, doc->modules);
    EXPECT_EQ(*DescribeModule(At(1)), "扩展机型: KVX02-16EXD\n输入: X24 ~ X43");
}

TEST_F(ModuleChainTest, InsertAndDeleteInTheMiddleShiftNumbersAndChannelModes) {
    // KVX03-8AD (AI1-8), KVX03-3MA (AI9-12, AO1-2).
    InsertModuleAfter(*doc, -1, 30);
    InsertModuleAfter(*doc, 0, 40);
    auto& ad = doc->parameters.adChannelModes;
    auto& da = doc->parameters.daChannelModes;
    for (int32_t ch = 1; ch <= 12; ++ch)
        SetChannelMode(ad, ch, ch % 4);
    SetChannelMode(da, 1, 2);
    SetChannelMode(da, 2, 3);
    const auto adBefore = ad;
    const auto daBefore = da;
    const auto chainBefore = doc->modules;

    // A KVX04-3MA between them: AI9-12 and AO1-2; the 3MA moves to AI13-16, AO3-4.
    InsertModuleAfter(*doc, 0, 240);
    EXPECT_EQ(At(1).adStart, 9);
    EXPECT_EQ(At(2).adStart, 13);
    EXPECT_EQ(At(2).adEnd, 16);
    EXPECT_EQ(At(2).daStart, 3);
    for (int32_t ch = 9; ch <= 12; ++ch) {
        EXPECT_EQ(GetChannelMode(ad, ch), 0) << ch;
        EXPECT_EQ(GetChannelMode(ad, ch + 4), ch % 4) << ch;
    }
    EXPECT_EQ(GetChannelMode(da, 3), 2);
    EXPECT_EQ(GetChannelMode(da, 4), 3);
    EXPECT_EQ(GetChannelMode(da, 1), 0);

    ASSERT_TRUE(DeleteModule(*doc, 1));
    EXPECT_EQ(doc->modules, chainBefore);
    EXPECT_EQ(ad, adBefore);
    EXPECT_EQ(da, daBefore);
    EXPECT_EQ(doc->parameters.counters, (AnalogueCounters{2, 2, 0, 0}));
}

TEST_F(ModuleChainTest, ModesNeverMovePastTheLastChannel) {
    // Eight KVX04-8AD fill channels 1-64; a ninth has channels without modes.
    for (int32_t i = 0; i < 8; ++i)
        InsertModuleAfter(*doc, i - 1, 200);
    auto& ad = doc->parameters.adChannelModes;
    SetChannelMode(ad, 64, 5);
    SetChannelMode(ad, 57, 3);
    InsertModuleAfter(*doc, 7, 200);
    EXPECT_EQ(At(8).adStart, 65);
    EXPECT_EQ(GetChannelMode(ad, 64), 5);
    SetChannelMode(ad, 70, 7); // beyond the array: nothing stored
    EXPECT_EQ(GetChannelMode(ad, 70), 0);
    // Inserting before the last eight moves 57 to 65: dropped, 64 keeps the
    // old channel 56 (0).
    InsertModuleAfter(*doc, 6, 200);
    EXPECT_EQ(GetChannelMode(ad, 64), 0);
    EXPECT_EQ(GetChannelMode(ad, 57), 0);
    // Deleting the first module moves everything down; the top keeps its mode.
    SetChannelMode(ad, 64, 9);
    ASSERT_TRUE(DeleteModule(*doc, 0));
    EXPECT_EQ(GetChannelMode(ad, 56), 9);
    EXPECT_EQ(GetChannelMode(ad, 64), 9);
}

TEST_F(ModuleChainTest, ModeBytesPackOddChannelsLow) {
    std::array<uint8_t, 32> modes{};
    SetChannelMode(modes, 2, 3);
    SetChannelMode(modes, 1, 2);
    EXPECT_EQ(modes[0], 0x32);
    SetChannelMode(modes, 0, 5);
    SetChannelMode(modes, 65, 5);
    EXPECT_EQ(GetChannelMode(modes, 0), 0);
    EXPECT_EQ(std::count(modes.begin(), modes.end(), 0), 31);
}

TEST_F(ModuleChainTest, DeletingRefreshesTheEndsAndLeavesTheBaseUnitsWhenEmpty) {
    Base(12, 8);
    InsertModuleAfter(*doc, -1, 5);
    InsertModuleAfter(*doc, 0, 11);
    EXPECT_EQ(doc->outputEnd, 40);
    ASSERT_TRUE(DeleteModule(*doc, 1));
    EXPECT_EQ(doc->inputEnd, 32);
    EXPECT_EQ(doc->outputEnd, 24);
    ASSERT_TRUE(DeleteModule(*doc, 0));
    EXPECT_TRUE(doc->modules.empty());
    EXPECT_EQ(doc->inputEnd, 12);
    EXPECT_EQ(doc->outputEnd, 8);
    EXPECT_FALSE(DeleteModule(*doc, 0));
    EXPECT_FALSE(DeleteModule(*doc, -1));
}

TEST_F(ModuleChainTest, AnUnknownRecordIsKeptAndCanBeDeleted) {
    InsertModuleAfter(*doc, -1, 0);
    ExpansionModule unknown;
    unknown.kind = 7;
    doc->modules.push_back(unknown);
    InsertModuleAfter(*doc, 1, 1);
    EXPECT_EQ(FirstUnknownModule(*doc), 1);
    EXPECT_FALSE(DescribeModule(At(1)).has_value());
    ASSERT_TRUE(DeleteModule(*doc, 1));
    EXPECT_EQ(FirstUnknownModule(*doc), -1);
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{0, 1}));
}

TEST_F(ModuleChainTest, InsertRunsTheRulesAndRecounts) {
    EXPECT_EQ(InsertModule(*doc, 0, -1, 30), 0);
    EXPECT_EQ(doc->parameters.counters.adModules, 1);
    // A second analogue-input module and a KVX02-4AD are refused on class S.
    EXPECT_EQ(InsertModule(*doc, 0, 0, 200), kMsgCannotInsertModule);
    EXPECT_EQ(InsertModule(*doc, 0, 0, 6), kMsgCannotInsertModule);
    EXPECT_EQ(KindsOf(*doc), std::vector<int32_t>{30});
    // Counters stale in the document are recounted before the rule.
    doc->parameters.counters = {};
    EXPECT_EQ(InsertModule(*doc, 0, 0, 31), kMsgCannotInsertModule);
    EXPECT_EQ(doc->parameters.counters.adModules, 1);
    EXPECT_EQ(InsertModule(*doc, 0, 0, 0), 0);
    EXPECT_EQ(InsertModule(*doc, 0, -1, 1), kMsgKvx02BeforeKvx03);
    EXPECT_EQ(InsertModule(*doc, 0, 1, 10), kMsgKvx03AfterKvx02);
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{30, 0}));
}

TEST_F(ModuleChainTest, DescriptionsShowInputsAndOutputsInOctalAndChannelValues) {
    Base(14, 10);
    InsertModuleAfter(*doc, -1, 3); // 16EMR: X20-X27, Y20-Y27
    InsertModuleAfter(*doc, 0, 6);  // 4AD: AI1-4
    InsertModuleAfter(*doc, 1, 8);  // 2DA: AO1-2
    InsertModuleAfter(*doc, 2, 40); // 3MA: AI5-8, AO3-4
    InsertModuleAfter(*doc, 3, 1);  // 16EYR: Y30-Y47
    EXPECT_EQ(DescribeBaseUnit(doc->baseUnit), std::string("主机机型: ") + ModelNameOfCode(0) +
                                                   std::string("\n输入: X0 ~ X15\n输出: Y0 ~ Y11"));
    EXPECT_EQ(*DescribeModule(At(0)), "扩展机型: KVX02-16EMR\n输入: X20 ~ X27\n输出: Y20 ~ Y27");
    EXPECT_EQ(*DescribeModule(At(1)), "扩展机型: KVX02-4AD\nAD通道: AI1 ~ AI4\nAD值:D8436 ~ D8439");
    EXPECT_EQ(*DescribeModule(At(2)), "扩展机型: KVX02-2DA\nDA通道: AO1 ~ AO2\nDA值:D8381~D8382");
    EXPECT_EQ(*DescribeModule(At(3)), "扩展机型: KVX03-3MA\nAD通道: AI5 ~ AI8\nAD 值:D8440~D8443\n"
                                      "DA通道: AO3 ~ AO4\nDA值:D8383~D8384");
    EXPECT_EQ(*DescribeModule(At(4)), "扩展机型: KVX02-16EYR\n输出: Y30 ~ Y47");
}

TEST_F(ModuleChainTest, PageModelCodeComesFromTheTrimmedModelName) {
    EXPECT_EQ(PageModelCode(doc->baseUnit), 0);
    doc->SetModelName("  " + ModelNameOfCode(4357) + " ");
    EXPECT_EQ(PageModelCode(doc->baseUnit), 4357);
    doc->SetModelName("NO-SUCH-MODEL");
    EXPECT_FALSE(PageModelCode(doc->baseUnit).has_value());
}

} // namespace
} // namespace qv::test
