// The element-memory tables and document texts within the Write and Read
// commands: written after the comments and before the programs, read back
// after the comments, the tables handed to the main frame only after a
// whole read.
#include "link/DocumentTextTransfer.h"
#include "link/ElementMemoryTransfer.h"
#include "link/LinkResultMessages.h"

#include "RoadRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

DeviceValueTable DTable() {
    DeviceValueTable t;
    t.name = "speeds";
    t.kind = ValueTableKind::D;
    t.firstDevice = 100;
    t.lastDevice = 229;
    for (int32_t i = 0; i < 130; ++i)
        t.values.push_back(i * 7);
    return t;
}

TEST(DocumentRoadTest, TablesAndTextsTravelWithWriteAndRead) {
    RoadRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, kFamily0Code));
    auto project = rig.NewProject();
    project->documentTexts[0] = "pump";
    project->documentTexts[77] = "valve 77";
    WriteRoadRequest request = rig.WriteRequest(*project);
    // The tables written are the copies the write selection took.
    rig.prompt.writeChoice = WriteSelection{0, 0, 0, 1, 1, 0};
    rig.prompt.writeChoice->elementTables = {DTable()};
    const WriteRoadOutcome written = rig.Write(request);
    ASSERT_EQ(written.written, 1) << (rig.Shown().empty() ? "" : rig.Shown().back());

    // The tables go before the texts.
    const auto frames = rig.Fake().Frames();
    size_t lastCount = 0, firstText = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].Function() == 0x6A && frames[i].Address() == 0xF08E) lastCount = i;
        if (firstText == 0 && frames[i].Function() == 0x10 && frames[i].Address() == 0x4B08) firstText = i;
    }
    EXPECT_GT(firstText, lastCount);

    auto target = rig.NewProject();
    ReadRoadRequest read = rig.ReadRequest(target.get());
    rig.prompt.readChoice = ReadSelection{0, 0, 0, 1, 1};
    const ReadRoadOutcome outcome = rig.Read(read);
    ASSERT_EQ(outcome.result, 1) << (rig.Shown().empty() ? "" : rig.Shown().back());
    EXPECT_EQ(target->documentTexts[0], "pump" + std::string(16, ' '));
    EXPECT_EQ(target->documentTexts[77], "valve 77" + std::string(12, ' '));
    ASSERT_TRUE(outcome.elementTables.has_value());
    ASSERT_EQ(outcome.elementTables->size(), 1u);
    EXPECT_EQ(outcome.elementTables->front().values, DTable().values);
    EXPECT_EQ(outcome.elementTables->front().name, "speeds");
}

TEST(DocumentRoadTest, AFailedTableReadHandsNoTablesBack) {
    RoadRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, kFamily0Code));
    rig.Fake().SetWord(FakeController::Area::Data, 0xF08E, 1);
    rig.Fake().SetWord(FakeController::Area::Data, 0xF090, 0x0000);   // D0-D0
    rig.Fake().FailFunction(0x03, 3, FakeController::Fault::NoReply); // model, version, model, then D0
    auto target = rig.NewProject();
    rig.prompt.readChoice = ReadSelection{0, 0, 0, 0, 1};
    const ReadRoadOutcome outcome = rig.Read(rig.ReadRequest(target.get()));
    EXPECT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.elementTables.has_value());
    EXPECT_TRUE(rig.WasShown(kMsgTimeout));
}

} // namespace
} // namespace qv::test
