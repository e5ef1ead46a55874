// SDO reads and writes through the controller's gateway against the fake
// controller and its SDO server, over a pseudo-terminal and loopback TCP:
// the frames on the line, the repeat loop, replies read whole and checked,
// the checks before a request, and every link fault at every frame.
#include "canopen/SdoTransaction.h"
#include "link/LinkMutex.h"
#include "support/FakeLinkRig.h"
#include "support/FakeSdoServer.h"
#include "support/ModelCodes.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Status = FakeSdoServer::Status;

// The tests drive the SDO read, write and check functions through rig.state and look at both ends:
// the result that comes back, and the requests or frames the fakes recorded. SetUp connects the
// rig, attaches the server to its fake controller and stores one two-byte entry. Scripted steps
// are answered first, then the entry itself. Pause() takes the place of the wait between requests,
// so a busy server costs the tests no sleeping. Tests that connect again must attach the server
// again before they arm an edit or a fault.
constexpr uint8_t kSdoNode = 5;
constexpr uint16_t kSdoIndex = 0x2001;

// A try-lock on the thread that already holds the mutex would tell nothing: it is undefined for a
// plain mutex and succeeds for a recursive one. std::launch::async makes the attempt on another
// thread, and the lock is given back when the lambda returns, so the probe leaves the mutex as it
// found it.
bool SdoLineFree() {
    return std::async(std::launch::async,
                      [] {
                          std::unique_lock lock(LinkMutex(), std::try_to_lock);
                          return lock.owns_lock();
                      })
        .get();
}

class SdoTransactionTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        rig.faultTimed = true;
        ASSERT_TRUE(rig.Connect(GetParam()));
        rig.Fake().SetModelCode(kMv300Code);
        rig.Fake().SetRunning(true);
        server.Attach(rig.Fake());
        // Least significant byte first: these two bytes are the value 0x1234.
        server.SetEntry(kSdoNode, kSdoIndex, 1, {0x34, 0x12});
    }
    // The callback captures the fixture, so it must not outlive the test. It notes the length
    // asked for and returns at once. One pause in which another thread could take the line turns
    // lineHeldInPauses false for good, since the && then skips further probes.
    SdoPause Pause() {
        return [this](uint32_t ms) {
            pauses.push_back(ms);
            lineHeldInPauses = lineHeldInPauses && !SdoLineFree();
        };
    }
    std::vector<FakeSdoServer::Step> Busy(size_t count) const {
        return std::vector<FakeSdoServer::Step>(count, {Status::Busy});
    }

    FakeLinkRig rig;
    FakeSdoServer server;
    std::vector<uint32_t> pauses;
    // Starts true and stays so when no pause happens, so it proves something only beside a check
    // that pauses were made.
    bool lineHeldInPauses = true;
};

TEST_P(SdoTransactionTest, ReadAnswersTheEntryLeastSignificantByteFirst) {
    const SdoResult result = SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause());
    ASSERT_EQ(result.outcome, SdoOutcome::Done);
    EXPECT_EQ(result.data, (std::vector<uint8_t>{0x34, 0x12}));
    EXPECT_EQ(SdoValueFromBytes(result.data), 0x1234);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].mode, 1);
    EXPECT_TRUE(pauses.empty());
}

// Each busy reply costs one pause and one repeat, so ten of them give ten pauses and eleven
// requests. Mode 1 starts the transaction and mode 2 asks again for its result; a repeat in mode 1
// would start it anew.
TEST_P(SdoTransactionTest, BusyTenTimesThenDoneTakesElevenRequestsModeOneThenTwo) {
    server.Script(kSdoNode, kSdoIndex, 1, Busy(10));
    const SdoResult result = SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause());
    EXPECT_EQ(result.outcome, SdoOutcome::Done);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 11u);
    EXPECT_EQ(requests[0].mode, 1);
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].mode, 2) << i;
    EXPECT_EQ(pauses, std::vector<uint32_t>(10, kSdoRetryPauseMs));
    // The mutex stays locked between the repeats, so no other user of it can put a request into
    // the middle of the transaction.
    EXPECT_TRUE(lineHeldInPauses);
}

TEST_P(SdoTransactionTest, StillBusyAfterTheEleventhRequestIsNoAnswer) {
    // Twenty busy steps are more than the loop will use, so its own limit ends it and not the end
    // of the script.
    server.Script(kSdoNode, kSdoIndex, 1, Busy(20));
    const SdoResult result = SdoWriteValue(rig.state, kSdoNode, kSdoIndex, 1, 2, 7, Pause());
    EXPECT_EQ(result.outcome, SdoOutcome::NoAnswer);
    EXPECT_EQ(server.Requests().size(), 11u);
    // Eleven pauses, not ten: the pause follows each busy reply, the last one included.
    EXPECT_EQ(pauses.size(), 11u);
    EXPECT_EQ(SdoOutcomeMessage(result), kMsgSdoBadReply);
}

TEST_P(SdoTransactionTest, ResultReadyNamesTheReplyLengthOfTheLaterAttempts) {
    server.SetEntry(kSdoNode, kSdoIndex, 2, {0x00, 0x00, 0x00, 0x80});
    // The third request finds the script used up and is answered from the entry. The ready step
    // named 4 bytes, so that request expects 13: the 4 data bytes and 9 around them.
    server.Script(kSdoNode, kSdoIndex, 2, {{Status::Busy}, {Status::ResultReady, 0, 4}});
    const SdoResult result = SdoRead(rig.state, kSdoNode, kSdoIndex, 2, Pause());
    ASSERT_EQ(result.outcome, SdoOutcome::Done);
    EXPECT_EQ(result.attempts, 3);
    EXPECT_EQ(result.expectedReply, 13u);
    EXPECT_EQ(SdoValueFromBytes(result.data), -2147483648);
}

TEST_P(SdoTransactionTest, AnAbortIsReadWholeWithItsCode) {
    // A read first expects ten bytes; the abort's code lies past them.
    const SdoResult read = SdoRead(rig.state, kSdoNode, 0x3000, 0, Pause());
    ASSERT_EQ(read.outcome, SdoOutcome::Aborted);
    // Nothing was stored at 0x3000, so the server aborts with this code without a script.
    EXPECT_EQ(FormatSdoAbortCode(read.abort), "(Error Code: 0602 0000)");

    server.Script(kSdoNode, kSdoIndex, 1, {{Status::Aborted, 0x06090011}});
    const SdoResult write = SdoWriteValue(rig.state, kSdoNode, kSdoIndex, 1, 2, 1, Pause());
    ASSERT_EQ(write.outcome, SdoOutcome::Aborted);
    EXPECT_EQ(FormatSdoAbortCode(write.abort), "(Error Code: 0609 0011)");
    // The next transaction finds a clean line.
    EXPECT_EQ(SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause()).outcome, SdoOutcome::Done);
}

TEST_P(SdoTransactionTest, FinalStatusesOfBothDirections) {
    struct Case {
        Status status;
        SdoOutcome outcome;
        int32_t message;
    };
    for (const Case& c : {Case{Status::Failed, SdoOutcome::Failed, kMsgSdoFailed},
                          Case{Status::Refused, SdoOutcome::Refused, kMsgSdoRefused}}) {
        for (const bool write : {false, true}) {
            // The busy step puts the final status on the second request, where the repeat loop has
            // to recognise it. Two attempts show that neither status is tried again.
            server.Script(kSdoNode, kSdoIndex, 1, {{Status::Busy}, {c.status}});
            const SdoResult result = write ? SdoWriteValue(rig.state, kSdoNode, kSdoIndex, 1, 1, 3, Pause())
                                           : SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause());
            EXPECT_EQ(result.outcome, c.outcome) << int(c.status) << " write " << write;
            EXPECT_EQ(result.attempts, 2);
            EXPECT_EQ(SdoOutcomeMessage(result), c.message);
        }
    }
}

TEST_P(SdoTransactionTest, WritesSendTheirLengthOfDataBytes) {
    struct Case {
        int32_t length;
        int32_t value;
        std::vector<uint8_t> data;
    };
    // The value goes out least significant byte first and is cut or filled to the length: 0x1234
    // in one byte leaves 0x34, and -1 in six bytes is four times FF and then zeros, with no sign
    // carried into the fill.
    for (const Case& c : {Case{2, -1, {0xFF, 0xFF}}, Case{6, -1, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                          Case{1, 0x1234, {0x34}}}) {
        ASSERT_EQ(SdoWriteValue(rig.state, kSdoNode, kSdoIndex, 1, c.length, c.value, Pause()).outcome,
                  SdoOutcome::Done);
        EXPECT_EQ(server.Requests().back().data, c.data) << c.length;
    }
    // The text is a hex number with its most significant digits first, so "1234" is stored as 34
    // 12.
    ASSERT_EQ(SdoWriteText(rig.state, kSdoNode, kSdoIndex, 1, 2, "1234", Pause()).outcome, SdoOutcome::Done);
    EXPECT_EQ(server.Entry(kSdoNode, kSdoIndex, 1), (std::vector<uint8_t>{0x34, 0x12}));
}

TEST_P(SdoTransactionTest, AWriteOfNoOrMoreThanEightBytesSendsNothing) {
    for (const int32_t length : {0, 9, 32}) {
        const SdoResult result = SdoWriteValue(rig.state, kSdoNode, kSdoIndex, 1, length, 1, Pause());
        EXPECT_EQ(result.outcome, SdoOutcome::BadLength) << length;
        EXPECT_EQ(SdoOutcomeMessage(result), kMsgSdoBadLength);
    }
    // Connecting in SetUp records no frame either, so the whole list must be empty.
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

TEST_P(SdoTransactionTest, RepliesThatClaimMoreThanTheyHoldAreBadReplies) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // Positions in the reply: byte 1 is the function, 4 the status (4 for an abort, 5 for a ready
    // result), 6 the data count, and 7 the size that a ready result names. The entry holds two
    // bytes, so a count of 3 claims one too many.
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"data count beyond the bytes received", [](std::vector<uint8_t>& r) { r[6] = 3; }},
        {"data count above eight", [](std::vector<uint8_t>& r) { r[6] = 9; }},
        {"result size above eight", [](std::vector<uint8_t>& r) { r[4] = 5, r[7] = 9; }},
        {"abort without its code", [](std::vector<uint8_t>& r) { r[4] = 4; }},
        {"another function", [](std::vector<uint8_t>& r) { r[1] = 0x30; }},
    };
    for (const auto& [name, edit] : edits) {
        // Each case connects anew, so that reply 0 belongs to its own read.
        ASSERT_TRUE(rig.Connect(GetParam()));
        server.Attach(rig.Fake());
        rig.Fake().EditReply(0, edit);
        const SdoResult result = SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause());
        EXPECT_EQ(result.outcome, SdoOutcome::BadReply) << name;
        EXPECT_EQ(result.attempts, 1) << name;
        EXPECT_TRUE(result.data.empty()) << name;
    }
    // A reply that claims bytes which never come is read on until the
    // link gives up: a reply cut short.
    ASSERT_TRUE(rig.Connect(GetParam()));
    server.Attach(rig.Fake());
    // Byte 2 counts the bytes that follow; two more than were sent keep the reader waiting until
    // it times out.
    rig.Fake().EditReply(0, [](std::vector<uint8_t>& r) { r[2] = uint8_t(r[2] + 2); });
    const SdoResult cut = SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause());
    EXPECT_EQ(cut.outcome, SdoOutcome::LinkError);
    EXPECT_EQ(SdoOutcomeMessage(cut), 61459);
}

// Each link fault on each frame of a transaction of three requests: the
// fault's message, never success, and the line usable afterwards.
TEST_P(SdoTransactionTest, EveryLinkFaultAtEveryFrameGivesItsMessage) {
    struct Case {
        Fault fault;
        int32_t message;
    };
    const Case cases[] = {{Fault::NoReply, 61459},   {Fault::BadCrc, 61488},        {Fault::Truncated, 61459},
                          {Fault::Exception, 63003}, {Fault::WrongFunction, 63003}, {Fault::Vanish, 61489}};
    for (const Case& c : cases) {
        for (size_t frame = 0; frame < 3; ++frame) {
            for (const bool write : {false, true}) {
                ASSERT_TRUE(rig.Connect(GetParam()));
                rig.Fake().SetRunning(true);
                server.Attach(rig.Fake());
                // Two busy replies make frames 0 and 1 fall on repeats still to come and frame 2
                // on the one that would have succeeded.
                server.Script(kSdoNode, kSdoIndex, 1, Busy(2));
                rig.Fake().FailFrame(frame, c.fault);
                const SdoResult result = write
                                             ? SdoWriteValue(rig.state, kSdoNode, kSdoIndex, 1, 2, 1, Pause())
                                             : SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause());
                EXPECT_NE(result.outcome, SdoOutcome::Done) << int(c.fault) << " frame " << frame;
                EXPECT_EQ(SdoOutcomeMessage(result), c.message)
                    << int(c.fault) << " frame " << frame << " write " << write;
                // A link fault ends the transaction at once: one at frame 1 leaves attempts at 2,
                // although the script would have allowed a third request.
                EXPECT_EQ(result.attempts, int32_t(frame + 1)) << int(c.fault) << " frame " << frame;
            }
        }
    }
}

TEST_P(SdoTransactionTest, ChecksBeforeARequest) {
    // Both checks return 0 to let the request go and otherwise the number of the message to show.
    // The model check hands back the message its caller passed in, so reads and writes can each
    // have their own.
    EXPECT_EQ(SdoRunningRefusal(rig.state), 0);
    EXPECT_EQ(SdoModelRefusal(rig.state, kMsgSdoReadNotCan), 0);
    rig.Fake().SetModelCode(1);
    EXPECT_EQ(SdoModelRefusal(rig.state, kMsgSdoWriteNotCan), kMsgSdoWriteNotCan);
    rig.Fake().SetRunning(false);
    EXPECT_EQ(SdoRunningRefusal(rig.state), kMsgSdoStopped);
    rig.Fake().FailFunction(0x6C, 2, Fault::WrongFunction);
    // A check that could not be made gives a link message, not the one for a stopped controller.
    EXPECT_EQ(SdoRunningRefusal(rig.state), 61517);
    rig.Fake().FailFunction(0x03, 2, Fault::Exception);
    EXPECT_EQ(SdoModelRefusal(rig.state, kMsgSdoReadNotCan), 62731);

    // Only the flag is cleared, while the fake goes on listening, so an unchanged frame count
    // shows that the functions stop at the flag.
    rig.state.connected = false;
    const size_t sent = rig.Fake().Frames().size();
    EXPECT_EQ(SdoRunningRefusal(rig.state), 61486);
    EXPECT_EQ(SdoModelRefusal(rig.state, kMsgSdoReadNotCan), 61486);
    EXPECT_EQ(SdoRead(rig.state, kSdoNode, kSdoIndex, 1, Pause()).outcome, SdoOutcome::NotConnected);
    EXPECT_EQ(rig.Fake().Frames().size(), sent);
}

TEST(SdoTexts, AbortCodeAndValues) {
    EXPECT_EQ(FormatSdoAbortCode({0x00, 0x00, 0x02, 0x06}), "(Error Code: 0602 0000)");
    // The bytes come least significant first. Four different bytes, each with a zero digit, would
    // show up a swapped pair or a dropped leading zero.
    EXPECT_EQ(FormatSdoAbortCode({0x0A, 0xB0, 0x0C, 0xD0}), "(Error Code: D00C B00A)");
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t value;
    };
    // Fewer than four bytes are filled with zeros, so FF is 255 and not -1; bytes after the fourth
    // are ignored, and no bytes give 0.
    for (const Case& c : {Case{{0x00, 0x00, 0x00, 0x80}, -2147483648}, Case{{0xFF}, 255},
                          Case{{0xFF, 0xFF, 0xFF, 0xFF, 0x12}, -1}, Case{{}, 0}})
        EXPECT_EQ(SdoValueFromBytes(c.bytes), c.value);
}

INSTANTIATE_TEST_SUITE_P(Transports, SdoTransactionTest, ::testing::Values(Transport::Pty, Transport::Tcp));

} // namespace
} // namespace qv::test
