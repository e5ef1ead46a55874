// The connected controller's model code for the select-mode dialog, against
// the fake controller.
#include "link/ConnectedModelRead.h"
#include "LinkMessages.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;

// One connection serves the whole test, so the frame count runs on through the good read and the
// failing ones.
TEST(ConnectedModelRead, TheCodeOrNoneWithTheFailuresMessage) {
    LinkMessages messages;
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
    rig.Fake().SetModelCode(0x1205);
    EXPECT_EQ(ReadConnectedModelCode(rig.state), 0x1205);
    EXPECT_TRUE(messages.Boxes().empty());
    const auto frames = rig.Fake().Frames();
    ASSERT_EQ(frames.size(), 1u);
    // Function 3 asks for one register, 0x6279; WithCrc appends the check bytes.
    EXPECT_EQ(frames[0].bytes, WithCrc({0x01, 0x03, 0x62, 0x79, 0x00, 0x01}));

    const struct {
        Fault fault;
        int32_t message;
    } cases[] = {
        {Fault::BadCrc, 61488},
        {Fault::NoReply, 61459},
        {Fault::WrongFunction, 62731},
        {Fault::Exception, 62731},
    };
    // Frame 0 was the good read above. Each case takes the next number, which holds only while a
    // failed read sends exactly one frame.
    size_t frame = 1;
    for (const auto& c : cases) {
        messages.ui.shown.clear();
        rig.Fake().FailFrame(frame++, c.fault);
        EXPECT_EQ(ReadConnectedModelCode(rig.state), std::nullopt) << int(c.fault);
        EXPECT_EQ(messages.Boxes(), std::vector<int32_t>{c.message}) << int(c.fault);
    }

    // Without a connection nothing is sent and nothing shown.
    messages.ui.shown.clear();
    // Only the flag is cleared and the link object stays, so the flag alone has to stop the read.
    rig.state.connected = false;
    const size_t sent = rig.Fake().Frames().size();
    EXPECT_EQ(ReadConnectedModelCode(rig.state), std::nullopt);
    EXPECT_EQ(rig.Fake().Frames().size(), sent);
    EXPECT_TRUE(messages.Boxes().empty());
}

} // namespace
} // namespace qv::test
