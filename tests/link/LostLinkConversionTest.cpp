// The conversion library opens COM1 for a link that was never opened. A link
// that broke must not lead it there: its transfer fails with the lost link
// and no port is opened in its place.
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"
#include "support/TempDir.h"
#include "vorbix/Vorbix.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qv::test {
namespace {

using LostLinkConversionBytes = std::vector<uint8_t>;

class CountingLink : public CPlcLink {
public:
    using CPlcLink::InitComm;
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t inQueue, uint32_t outQueue) override {
        ++opens;
        return CPlcLink::InitComm(port, baud, dataBits, parity, stopBits, inQueue, outQueue);
    }
    int opens = 0;
};

TEST(LostLink, ConversionLibraryTransferReportsItAndOpensNoPort) {
    TransportPeer peer;
    ASSERT_TRUE(peer.Open(Transport::Pty));
    FakeController fake(peer.Channel());
    fake.FailFrame(0, FakeController::Fault::Vanish);
    fake.Start();
    CountingLink link;
    ASSERT_EQ(link.InitComm(peer.PortName(), 19200, 8, 0, 2.0f, 200, 2048, 2048), 1);
    const LostLinkConversionBytes version = WithCrc({0x01, 0x03, 0x62, 0x7A, 0x00, 0x01});
    uint8_t reply[7] = {};
    ASSERT_EQ(link.CommandSend(version.data(), 8, reply, 7), eErrComm);
    ASSERT_TRUE(link.IsLost());

    TempDir dir;
    const std::string file = dir.File("p.il");
    std::ofstream(file) << "LD X000\r\nOUT Y000\r\n";
    EXPECT_EQ(WriteProToPLC(file.c_str(), &link), 0);
    EXPECT_EQ(ReadProFromPLC(file.c_str(), &link), 0);
    EXPECT_EQ(link.opens, 0);
    EXPECT_TRUE(link.IsLost());
    fake.Stop();
    EXPECT_EQ(fake.Frames().size(), 1u);
}

} // namespace
} // namespace qv::test
