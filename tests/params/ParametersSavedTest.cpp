// What the parameter pages leave in the document is saved with the project
// and read back unchanged.
#include "ParamsTestSupport.h"
#include "document/ProjectRecords.h"
#include "params/ChannelModes.h"
#include "params/ModuleChain.h"
#include "params/ParameterSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Fills one document through the page functions and by direct assignment, writes it to a temporary
// project file and compares a second document read from that file.
TEST(ParametersSaved, ReopenedUnchanged) {
    TempDir dir;
    const std::string path = dir.File("params.zrc");
    auto doc = ParamsDocument(144);
    ASSERT_EQ(doc->OnNewDocument(), 1);
    // Each index names the module just added, so the chain becomes 100, 30, 240. Kind 30 then
    // holds AI1-8 and kind 240 AO1-2, the owners of the channels set below.
    ASSERT_EQ(InsertModule(*doc, 144, -1, 100), 0);
    ASSERT_EQ(InsertModule(*doc, 144, 0, 30), 0);
    ASSERT_EQ(InsertModule(*doc, 144, 1, 240), 0);
    SetChannelMode(doc->parameters.adChannelModes, 3, 2);
    SetChannelMode(doc->parameters.daChannelModes, 2, 4);
    doc->parameters.adSettingWord = 2;
    ASSERT_EQ(ApplyCommentBlocks(*doc, 120), 0);
    doc->latchRanges = {"0500", "1000", "10", "20", "", "", "220", "230", "0", "511"};
    doc->ioSettings = {45, 0, 0};
    ProjectRecords records;
    ASSERT_EQ(doc->WriteProjectFile(path, records), 1);

    // Starts as model 0 with an empty chain, so the modules compared below can only come from the
    // file.
    auto back = ParamsDocument(0);
    ProjectRecords backRecords;
    ASSERT_EQ(back->ReadProjectFile(path, backRecords), 1);
    EXPECT_EQ(back->modules, doc->modules);
    EXPECT_EQ(back->parameters, doc->parameters);
    EXPECT_EQ(back->latchRanges, doc->latchRanges);
    // The 120 blocks applied above count ten each.
    EXPECT_EQ(back->commentCapacity, 1200);
    EXPECT_EQ(back->ioSettings, doc->ioSettings);
    EXPECT_EQ(back->inputEnd, doc->inputEnd);
    EXPECT_EQ(back->outputEnd, doc->outputEnd);
}

} // namespace
} // namespace qv::test
