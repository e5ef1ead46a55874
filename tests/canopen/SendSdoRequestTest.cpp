// The send-SDO tool's rules: the input filters, the checks before a request
// and the job they give, the frame it sends and the reply texts.
#include "canopen/SendSdoRequest.h"
#include "support/FakeLinkRig.h"
#include "support/FakeSdoServer.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The tests follow a send from the typed text to the line: FilterSendSdoText accepts or refuses
// what is typed, PlanSendSdo turns the fields into either a message with the field at fault or a
// job, and RunSdoJob carries the job out. A plan's message of 0 means that its job may run.
// WriteFields gives a form that plans as a write, because it leaves the command at its default;
// tests change single fields from there.
SendSdoFields WriteFields(const std::string& data, int32_t length) {
    SendSdoFields fields;
    fields.nodeId = 4;
    fields.indexText = "2000";
    fields.subIndexText = "1";
    fields.length = length;
    fields.dataText = data;
    return fields;
}

TEST(SendSdoRequest, InputFilters) {
    struct Case {
        SendSdoField field;
        std::string text;
        std::optional<std::string> accepted;
    };
    // An empty optional refuses the whole text; nothing is dropped from it to make it fit.
    // Accepted letters become upper case. "2000a" holds only hex digits and fails as a fifth
    // character, and a space passes in the data but not in a sub-index.
    const Case cases[] = {
        {SendSdoField::Index, "2000", "2000"},
        {SendSdoField::Index, "2000a", std::nullopt},
        {SendSdoField::Index, "1a", "1A"},
        {SendSdoField::SubIndex, "0g", std::nullopt},
        {SendSdoField::SubIndex, "ff", "FF"},
        {SendSdoField::SubIndex, "1 ", std::nullopt},
        {SendSdoField::Data, "0a 1", "0A 1"},
        {SendSdoField::Data, "g", std::nullopt},
        {SendSdoField::Data, std::string(50, '1'), std::string(50, '1')},
        {SendSdoField::Data, std::string(51, '1'), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterSendSdoText(c.field, c.text), c.accepted) << c.text;
}

TEST(SendSdoRequest, ChecksBeforeASend) {
    struct Case {
        const char* name;
        SendSdoFields fields;
        int32_t message;
        int32_t focus;
    };
    // Each case spoils one field of a form that is otherwise good, so the message and focus can
    // come from that field alone. CANopen node ids run from 1 to 127, which puts 0 and 128 just
    // outside.
    SendSdoFields nodeZero = WriteFields("1", 1);
    nodeZero.nodeId = 0;
    SendSdoFields node128 = WriteFields("1", 1);
    node128.nodeId = 128;
    SendSdoFields noIndex = WriteFields("1", 1);
    noIndex.indexText.clear();
    SendSdoFields noSub = WriteFields("1", 1);
    noSub.subIndexText.clear();
    const Case cases[] = {
        {"node id 0, as remembered at first", nodeZero, kMsgSendSdoNodeId, kSendSdoNodeField},
        {"node id 128", node128, kMsgSendSdoNodeId, kSendSdoNodeField},
        {"no index", noIndex, kMsgSendSdoNoIndex, kSendSdoIndexField},
        {"no sub-index", noSub, kMsgSendSdoNoSubIndex, kSendSdoSubIndexField},
        {"no data", WriteFields("", 1), kMsgSendSdoNoData, kSendSdoDataField},
        {"three pieces, length 2", WriteFields("01 02 03", 2), kMsgSendSdoBadData, kSendSdoDataField},
        {"a piece of three digits", WriteFields("123", 4), kMsgSendSdoBadData, kSendSdoDataField},
    };
    for (const Case& c : cases) {
        const SendSdoPlan plan = PlanSendSdo(c.fields);
        EXPECT_EQ(plan.message, c.message) << c.name;
        EXPECT_EQ(plan.focus, c.focus) << c.name;
    }
}

TEST(SendSdoRequest, DataPiecesInTheOrderTyped) {
    struct Case {
        const char* data;
        int32_t length;
        const char* text;
    };
    // Each piece is filled to two digits and the pieces are joined in reverse, because the job's
    // text is a number with its most significant byte first: "1 2" becomes 0201 and leaves as 01
    // 02. Runs of spaces part pieces like a single one. Spaces alone count as a zero, while empty
    // text is refused.
    for (const Case& c : {Case{"1 2", 4, "0201"}, Case{"  0a   ff ", 2, "FF0A"}, Case{"   ", 1, "00"}}) {
        const SendSdoPlan plan =
            PlanSendSdo(WriteFields(*FilterSendSdoText(SendSdoField::Data, c.data), c.length));
        ASSERT_EQ(plan.message, 0) << c.data;
        EXPECT_EQ(plan.job.kind, SdoJob::Kind::Write);
        EXPECT_EQ(plan.job.text, c.text) << c.data;
        EXPECT_EQ(plan.job.length, c.length);
        EXPECT_TRUE(plan.job.checkRunning);
        // No model check is asked for, so the run-state check is the only one before the request.
        EXPECT_EQ(plan.job.modelRefusal, 0);
    }
    // A read needs no data, so the empty text that stops a write passes here.
    SendSdoFields read = WriteFields("", 1);
    read.command = SendSdoFields::ReadSdo;
    const SendSdoPlan plan = PlanSendSdo(read);
    EXPECT_EQ(plan.message, 0);
    EXPECT_EQ(plan.job.kind, SdoJob::Kind::Read);
    EXPECT_EQ(plan.job.index, 0x2000);
    EXPECT_EQ(plan.job.subIndex, 1);
}

TEST(SendSdoRequest, ReplyTexts) {
    // The bytes keep the order of the reply, and each is followed by a space, the last one too.
    EXPECT_EQ(SendSdoReplyText({0x01, 0x2A, 0xFF}), "01 2A FF ");
    EXPECT_EQ(SendSdoReplyText({0x34, 0x12}), "34 12 ");
}

class SendSdoLineTest : public ::testing::TestWithParam<Transport> {};

TEST_P(SendSdoLineTest, OneTwoOfLengthFourIsASixteenByteFrame) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(GetParam()));
    rig.Fake().SetRunning(true);
    FakeSdoServer server;
    server.Attach(rig.Fake());
    // The entry starts empty, so the bytes found in it later can only have come from the write.
    server.SetEntry(4, 0x2000, 1, {});
    const SendSdoPlan plan = PlanSendSdo(WriteFields("1 2", 4));
    ASSERT_EQ(RunSdoJob(rig.state, plan.job, [](uint32_t) {}).outcome, SdoOutcome::Done);
    const auto frames = rig.Fake().Frames();
    ASSERT_EQ(frames.size(), 2u); // the run-state check, then the write
    // Four data bytes and twelve around them. Two pieces were typed for a length of 4, so the last
    // two bytes are zeros.
    EXPECT_EQ(frames[1].bytes.size(), 16u);
    EXPECT_EQ(server.Entry(4, 0x2000, 1), (std::vector<uint8_t>{0x01, 0x02, 0x00, 0x00}));

    // Longer than a frame carries: nothing is sent.
    const SendSdoPlan longer = PlanSendSdo(WriteFields("1 2", 9));
    // The plan lets a length of 9 through; the limit of eight is applied when the job runs, after
    // the run-state check has already sent its frame, so the count goes from 2 to 3.
    ASSERT_EQ(longer.message, 0);
    EXPECT_EQ(RunSdoJob(rig.state, longer.job, [](uint32_t) {}).outcome, SdoOutcome::BadLength);
    EXPECT_EQ(rig.Fake().Frames().size(), 3u); // its run-state check only
}

INSTANTIATE_TEST_SUITE_P(Transports, SendSdoLineTest, ::testing::Values(Transport::Pty, Transport::Tcp));

} // namespace
} // namespace qv::test
