// The station-number command against the fake controller: which dialog opens,
// and the write of the new station for the small families.
#include "link/StationNumberCommand.h"
#include "RecordingCommandHost.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using StationNumberCommandBytes = std::vector<uint8_t>;

// Runs the station-number command with a scripted dialog choice and compares the host's calls and
// the frames sent. The command reads the firmware to choose between the dialog with one value and
// the one with four. For families 0 and 1 it then asks for the run state, offers to stop a running
// controller and writes the new station; the link state takes the new number only when that write
// succeeds.
const StationNumberCommandBytes kStationNumberCommandStatus = WithCrc({0x01, 0x6C, 0xFF, 0x02, 0x00, 0x00});
const StationNumberCommandBytes kStationNumberCommandStop = WithCrc({0x01, 0x6C, 0xFF, 0x00, 'S', 'T'});
const StationNumberCommandBytes kFirmwareRead = WithCrc({0x01, 0x03, 0x64, 0x77, 0x00, 0x01});
const std::string kAskStop = "ask 61518 61519 " + std::to_string(MsgBox::OkCancel | MsgBox::IconInformation);

std::vector<StationNumberCommandBytes> StationNumberCommandSent(FakeController& fake) {
    std::vector<StationNumberCommandBytes> frames;
    for (const auto& f : fake.Frames())
        frames.push_back(f.bytes);
    return frames;
}

// Sends a real run frame over the link, so it enters the fake's frame log and later counts must
// include it. The check bytes are computed over the first six bytes and fill the last two.
void StartController(FakeLinkRig& rig) {
    uint8_t run[8] = {0x01, 0x6C, 0xFF, 0x00, 'R', 'U'};
    AppendFrameCrc(run, 6);
    uint8_t reply[8] = {};
    ASSERT_EQ(rig.Link().CommandSend(run, 8, reply, 8), 0);
}

TEST(StationNumberCommand, TheDialogFollowsFamilyAndFirmware) {
    // The rows sit on both sides of each limit: four values from 1302 for family 5, 1401 for
    // family 4 and 1501 for family 3. Family 2 gets one value even at 9999.
    const struct {
        int32_t family;
        uint16_t firmware;
        bool fourValues;
    } cases[] = {
        {5, 1302, true}, {5, 1301, false}, {4, 1401, true},  {4, 1400, false},
        {3, 1501, true}, {3, 1500, false}, {2, 9999, false}, {5, 0, false},
    };
    for (const auto& c : cases) {
        FakeLinkRig rig;
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, c.family));
        rig.Fake().SetFirmware(c.firmware);
        RecordingCommandHost host;
        host.chosenStation = 7;
        StationNumberCommand(rig.state, host);
        EXPECT_EQ(host.calls, Calls{c.fourValues ? "id4" : "id1 1"}) << c.family << " " << c.firmware;
        EXPECT_EQ(UsesPortIdentifications(c.family, c.firmware), c.fourValues);
        // Families 2-5 write nothing: only the firmware read went out.
        EXPECT_EQ(StationNumberCommandSent(rig.Fake()), std::vector<StationNumberCommandBytes>{kFirmwareRead});
        EXPECT_EQ(rig.state.station, 1);
    }
}

TEST(StationNumberCommand, SmallFamiliesWriteTheNewStation) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0));
    StartController(rig);
    RecordingCommandHost host;
    host.chosenStation = 9;
    StationNumberCommand(rig.state, host);
    EXPECT_EQ(host.calls, (Calls{"id1 1", kAskStop}));
    // The first frame comes from StartController, the other four from the command. The write still
    // goes to the old station, 1, and carries the new one, 9, in its last data byte.
    EXPECT_EQ(StationNumberCommandSent(rig.Fake()),
              (std::vector<StationNumberCommandBytes>{WithCrc({0x01, 0x6C, 0xFF, 0x00, 'R', 'U'}), kFirmwareRead, kStationNumberCommandStatus, kStationNumberCommandStop,
                                  WithCrc({0x01, 0x6C, 0xFF, 0x01, 0x00, 9})}));
    EXPECT_EQ(rig.state.station, 9);
    EXPECT_EQ(rig.Fake().Station(), 9);
    // Not started again.
    EXPECT_FALSE(rig.Fake().Running());

    // Stopped already, family 1: no question, no stop; the frame goes to
    // the new station.
    rig.state.SetModelFamily(1);
    host.calls.clear();
    host.chosenStation = 4;
    const size_t before = rig.Fake().Frames().size();
    StationNumberCommand(rig.state, host);
    EXPECT_EQ(host.calls, Calls{"id1 9"});
    const auto sent = StationNumberCommandSent(rig.Fake());
    // Three frames: firmware read, status and write. The stop is missing because the controller
    // was already stopped.
    ASSERT_EQ(sent.size(), before + 3);
    EXPECT_EQ(sent.back(), WithCrc({0x09, 0x6C, 0xFF, 0x01, 0x00, 4}));
    EXPECT_EQ(rig.state.station, 4);
}

TEST(StationNumberCommand, CancelAndFailuresKeepTheStation) {
    // A timeout or bad check before the write gives 61489, for the status and the stop alike; on
    // the write itself the two are told apart as 61459 and 61488. The value 99 in the frame column
    // means that no fault is set.
    const struct {
        const char* name;
        bool running;
        int chosen;
        int answer;
        size_t frame; // failed frame after the firmware read: 0 status, 1 stop or write, 2 write
        Fault fault;
        Calls calls;
    } cases[] = {
        {"dialog cancelled", false, -1, MsgBox::IdOk, 99, Fault::None, {"id1 1"}},
        {"stop declined", true, 5, MsgBox::IdCancel, 99, Fault::None, {"id1 1", kAskStop}},
        {"status timeout", false, 5, MsgBox::IdOk, 0, Fault::NoReply, {"id1 1", "msg 61489"}},
        {"status crc", false, 5, MsgBox::IdOk, 0, Fault::BadCrc, {"id1 1", "msg 61489"}},
        {"status refused", false, 5, MsgBox::IdOk, 0, Fault::Exception, {"id1 1", "msg 61517"}},
        {"stop timeout", true, 5, MsgBox::IdOk, 1, Fault::NoReply, {"id1 1", kAskStop, "msg 61489"}},
        {"stop refused", true, 5, MsgBox::IdOk, 1, Fault::WrongCount, {"id1 1", kAskStop, "msg 61520"}},
        {"write crc", false, 5, MsgBox::IdOk, 1, Fault::BadCrc, {"id1 1", "msg 61488"}},
        {"write timeout", true, 5, MsgBox::IdOk, 2, Fault::NoReply, {"id1 1", kAskStop, "msg 61459"}},
        {"write refused", false, 5, MsgBox::IdOk, 1, Fault::Exception, {"id1 1", "msg 61526"}},
    };
    for (const auto& c : cases) {
        FakeLinkRig rig;
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
        if (c.running) StartController(rig);
        // Taken after StartController, whose frame shifts the index. When running, the log holds 1
        // frame, so first is 2 and a stop failure (1) hits frame 3; when stopped, first is 1 and a
        // write failure (1) hits frame 2.
        const size_t first = rig.Fake().Frames().size() + 1; // after the firmware read
        if (c.frame != 99) rig.Fake().FailFrame(first + c.frame, c.fault);
        RecordingCommandHost host;
        host.chosenStation = c.chosen;
        host.answers = {c.answer};
        StationNumberCommand(rig.state, host);
        EXPECT_EQ(host.calls, c.calls) << c.name;
        EXPECT_EQ(rig.state.station, 1) << c.name;
    }
}

TEST(StationNumberCommand, NeedsALinkAndForTheWriteAConnection) {
    OnlineState state;
    RecordingCommandHost host;
    // Without a link the command ends before a dialog opens.
    StationNumberCommand(state, host);
    EXPECT_EQ(host.calls, Calls{"msg 61486"});

    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0));
    rig.state.connected = false;
    host.calls.clear();
    host.chosenStation = 3;
    // With a link but no connection the dialog still opens, without a firmware read, and the
    // refusal comes only when the station is to be written.
    StationNumberCommand(rig.state, host);
    EXPECT_EQ(host.calls, (Calls{"id1 1", "msg 61486"}));
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

} // namespace
} // namespace qv::test
