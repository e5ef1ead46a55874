// The serial side of the link: opening ports, the line format it sets, and a
// port that vanishes (a USB adapter pulled out), on a pseudo-terminal.
#include "portwick/CSerial.h"
#include "portwick/LinkTestFrames.h"
#include "support/PtyPair.h"
#include "support/ScriptedPeer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <fstream>
#include <functional>

extern "C" int32_t SendThroughBasePointer(qv::CSerial* link, const char* port, const uint8_t* request,
                                          uint32_t requestLength, uint8_t* reply, uint32_t replyLength);

namespace qv::test {
namespace {

TEST(CSerialSerialPort, OpeningAPortThatCannotBeUsedFailsCleanly) {
    TempDir dir;
    std::ofstream(dir.File("plain")) << "not a terminal";
    const std::string ports[] = {
        "",       dir.File("missing"), dir.File("plain"), "\\\\.\\" + dir.File("missing"), "COM0", "COM1X",
        "../tty",
    };
    for (const std::string& port : ports) {
        SCOPED_TRACE(port);
        CSerial link;
        EXPECT_EQ(0, link.InitComm(port, 19200, 8, 0, 2.0f, 100, 2048, 2048));
        EXPECT_FALSE(link.IsOpen());
        EXPECT_NE(0, link.GetLastError());
        uint8_t reply[8] = {};
        EXPECT_EQ(eErrNotOpen, link.CommandSend(kVersionRequest.data(), 8, reply, sizeof reply));
        EXPECT_EQ(ENOTCONN, link.Write("x", 1));
        EXPECT_EQ(0, link.clear());
        EXPECT_EQ(0, link.Close());
    }
}

TEST(CSerialSerialPort, FormatsThePortCannotTakeAreRefused) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    struct Case {
        uint32_t baud;
        uint8_t dataBits;
        uint8_t parity;
        float stopBits;
    };
    const Case cases[] = {{12345, 8, 0, 1.0f}, {9600, 9, 0, 1.0f}, {9600, 4, 0, 1.0f},
                          {9600, 8, 5, 1.0f},  {9600, 8, 0, 3.0f}, {9600, 8, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.baud << " " << int(c.dataBits) << " " << int(c.parity) << " " << c.stopBits);
        CSerial link;
        EXPECT_EQ(0,
                  link.InitComm(pty.SlavePath(), c.baud, c.dataBits, c.parity, c.stopBits, 100, 2048, 2048));
        EXPECT_FALSE(link.IsOpen());
    }
}

// A pseudo-terminal keeps the speed, the stop bits and the raw mode that the
// link sets (it forces 8 data bits without parity); the data bits and parity
// are checked on the settings built for a real port (SerialPortIoTest).
TEST(CSerialSerialPort, InitCommSetsTheLineFormat) {
    struct Case {
        uint32_t baud;
        uint8_t dataBits;
        uint8_t parity;
        float stopBits;
        speed_t speed;
        bool twoStops;
    };
    const Case cases[] = {
        {19200, 8, 0, 2.0f, B19200, true},
        {9600, 8, 2, 1.0f, B9600, false},
        {115200, 7, 1, 1.0f, B115200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        CSerial link;
        ASSERT_EQ(1,
                  link.InitComm(pty.SlavePath(), c.baud, c.dataBits, c.parity, c.stopBits, 100, 2048, 2048));
        termios tio{};
        ASSERT_EQ(0, tcgetattr(pty.SlaveFd(), &tio));
        EXPECT_EQ(c.speed, cfgetospeed(&tio));
        EXPECT_EQ(c.twoStops, (tio.c_cflag & CSTOPB) != 0);
        // Raw: no echo, no line editing, no translation of CR or LF.
        EXPECT_EQ(0u, tio.c_lflag & (ECHO | ICANON | ISIG));
        EXPECT_EQ(0u, tio.c_iflag & (ICRNL | IXON));
        EXPECT_EQ(0u, tio.c_oflag & OPOST);
        EXPECT_EQ(static_cast<EBaudrate>(c.baud), link.GetBaudrate());
        EXPECT_EQ(static_cast<EDataBits>(c.dataBits), link.GetDataBits());
        EXPECT_EQ(static_cast<EParity>(c.parity), link.GetParity());
    }
}

TEST(CSerialSerialPort, HandshakingSettings) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    CSerial link;
    ASSERT_EQ(1, link.InitComm(pty.SlavePath(), 19200, 8, 0, 1.0f, 100, 2048, 2048));
    struct Case {
        EHandshake handshake;
        bool rtsCts;
        bool xonXoff;
    };
    // 2, which the firmware updater passes, leaves every byte value intact.
    const Case cases[] = {
        {EHandshakeSoftware, false, true}, {EHandshakeHardware, true, false}, {EHandshakeOff, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handshake);
        ASSERT_EQ(0, link.SetupHandshaking(c.handshake));
        termios tio{};
        ASSERT_EQ(0, tcgetattr(pty.SlaveFd(), &tio));
        EXPECT_EQ(c.rtsCts, (tio.c_cflag & CRTSCTS) != 0);
        EXPECT_EQ(c.xonXoff, (tio.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF));
        EXPECT_EQ(c.handshake, link.GetHandshaking());
    }
    EXPECT_EQ(EINVAL, link.SetupHandshaking(static_cast<EHandshake>(0)));
    EXPECT_EQ(EHandshakeOff, link.GetHandshaking());
}

TEST(CSerialSerialPort, DeviceNamespacePrefixIsDropped) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    CSerial link;
    EXPECT_EQ(1, link.InitComm("\\\\.\\" + pty.SlavePath(), 19200, 8, 0, 2.0f, 2048, 2048));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_FALSE(link.IsTcpIp());
    // The form without a time-out uses the default reply time-out.
    EXPECT_EQ(CSerial::kDefaultTimeoutMs, link.GetReplyTimeout());
    EXPECT_EQ(0, link.SetupReadTimer(19200, 150));
    EXPECT_EQ(150u, link.GetReplyTimeout());
}

// The conversion library drives a link it did not build, through a base
// pointer, from code that does not link against the link library: it opens
// the link when it is not open and sends through it.
TEST(CSerialSerialPort, UsableFromALibraryThatDoesNotLinkIt) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    CSerial link;
    ASSERT_FALSE(link.IsOpen());
    ScriptedPeer peer(pty, {PeerStep::Answer(kVersionRequest, kVersionReply)});
    peer.Start();
    uint8_t reply[7] = {};
    EXPECT_EQ(eErrNone, SendThroughBasePointer(&link, pty.SlavePath().c_str(), kVersionRequest.data(), 8,
                                               reply, sizeof reply));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(kVersionReply, std::vector<uint8_t>(reply, reply + sizeof reply));
    peer.Join();
}

// Whatever the link is doing when its port vanishes (a USB adapter pulled
// out), it gets an error instead of waiting, and the link is closed.
TEST(CSerialSerialPort, VanishedPortGivesAnErrorAndClosesTheLink) {
    struct Case {
        const char* name;
        std::function<bool(CSerial&)> fails;
    };
    const Case cases[] = {
        {"exchange",
         [](CSerial& link) {
             uint8_t reply[7] = {};
             return link.CommandSend(kVersionRequest.data(), 8, reply, sizeof reply) == eErrComm;
         }},
        {"read",
         [](CSerial& link) {
             uint8_t byte = 0;
             uint32_t got = 0;
             return link.Read(&byte, 1, &got, nullptr, 5000) != 0 && got == 0;
         }},
        {"write", [](CSerial& link) { return link.Write("ATH0\r\n") != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        CSerial link;
        ASSERT_EQ(1, link.InitComm(pty.SlavePath(), 19200, 8, 0, 2.0f, 200, 2048, 2048));
        pty.CloseMaster();
        EXPECT_TRUE(c.fails(link));
        EXPECT_FALSE(link.IsOpen());
        EXPECT_EQ(ENOTCONN, link.Write("ATH0\r\n"));
        EXPECT_EQ(0, link.Close());
    }
}

} // namespace
} // namespace qv::test
