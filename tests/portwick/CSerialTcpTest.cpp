// The TCP side of the link, against a loopback server standing in for a
// network module.
#include "portwick/CSerial.h"
#include "portwick/LinkTestFrames.h"
#include "support/LoopbackTcpServer.h"
#include "support/PtyPair.h"
#include "support/ScriptedPeer.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <functional>
#include <thread>

namespace qv::test {
namespace {

// An IPv4 address in text needs at most 15 characters plus the terminator, which INET_ADDRSTRLEN
// covers. The zeroed buffer yields an empty string should the conversion fail.
std::string DottedAddress(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

// Opens link to server and has the server accept it.
void ConnectTo(LoopbackTcpServer& server, CSerial& link) {
    // A failed ASSERT returns from this helper only, not from the test that called it, so callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop before using an unconnected link.
    ASSERT_TRUE(server.Ok());
    ASSERT_EQ(1, link.InitComm("TCPIP" + server.AddressText(), 19200, 8, 0, 2.0f, 200, 2048, 2048));
    ASSERT_TRUE(server.WaitConnected(2000));
}

// The three string forms select TCP by a prefix on the address given to InitComm, while InitWIFI
// and InitENBD take the bare address. All must end in the same state: open, marked as TCP/IP, with
// the server's address and port as the remote end, and able to complete an exchange.
TEST(CSerialTcp, ConnectionStringsAndInitFormsReachTheModule) {
    struct Case {
        const char* name;
        std::function<int32_t(CSerial&, const std::string&)> open;
    };
    const Case cases[] = {
        {"TCPIP string",
         [](CSerial& l, const std::string& a) {
             return l.InitComm("TCPIP" + a, 19200, 8, 0, 2.0f, 200, 2048, 2048);
         }},
        {"WIFI string",
         [](CSerial& l, const std::string& a) {
             return l.InitComm("WIFI" + a, 19200, 8, 0, 2.0f, 200, 2048, 2048);
         }},
        {"ENBD string",
         [](CSerial& l, const std::string& a) {
             return l.InitComm("ENBD" + a, 19200, 8, 0, 2.0f, 200, 2048, 2048);
         }},
        {"InitWIFI",
         [](CSerial& l, const std::string& a) { return l.InitWIFI(a, 19200, 8, 0, 2.0f, 200, 2048, 2048); }},
        {"InitENBD",
         [](CSerial& l, const std::string& a) { return l.InitENBD(a, 19200, 8, 0, 2.0f, 200, 2048, 2048); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackTcpServer server;
        ASSERT_TRUE(server.Ok());
        CSerial link;
        ASSERT_EQ(1, c.open(link, server.AddressText()));
        EXPECT_TRUE(link.IsOpen());
        EXPECT_TRUE(link.IsTcpIp());
        EXPECT_EQ("127.0.0.1", DottedAddress(link.GetRemoteAddress()));
        // The port in a sockaddr_in is in network byte order, so it is swapped to host order
        // before the comparison.
        EXPECT_EQ(server.Port(), ntohs(link.GetRemoteAddress().sin_port));

        // The peer has to be running before the request goes out, because TcpIpSend waits for the
        // reply. Its verdict is read only after Join, when the script has ended.
        ScriptedPeer peer(server, {PeerStep::Answer(kVersionRequest, kVersionReply)});
        peer.Start();
        uint8_t reply[7] = {};
        EXPECT_EQ(eErrNone, link.TcpIpSend(kVersionRequest.data(), 8, reply, sizeof reply));
        peer.Join();
        EXPECT_TRUE(peer.AllMatched());
    }
}

TEST(CSerialTcp, ConnectionsThatCannotBeMadeFailCleanly) {
    // Opening a listener and then closing it gives a well-formed loopback address that refuses
    // connections. The text is taken while the listener is still open.
    LoopbackTcpServer closed;
    ASSERT_TRUE(closed.Ok());
    const std::string refused = closed.AddressText();
    closed.CloseListener();
    // Ports must fit in 16 bits: 99999 cut down to 16 bits would be 34463, a usable port, so it
    // has to be rejected rather than truncated.
    const std::string strings[] = {
        "TCPIP",            // no address given and none set
        "TCPIP" + refused,  // nobody listening
        "TCPIP127.0.0",     // not an address
        "TCPIP127.0.0.1:0", // no such port
        "TCPIP127.0.0.1:99999",
        "TCPIP127.0.0.1:",
        "WIFIlocalhost",
    };
    for (const std::string& s : strings) {
        SCOPED_TRACE(s);
        // A new link for each string keeps an address from an earlier case out of the bare "TCPIP"
        // case.
        CSerial link;
        EXPECT_EQ(0, link.InitComm(s, 19200, 8, 0, 2.0f, 200, 2048, 2048));
        EXPECT_FALSE(link.IsOpen());
        uint8_t reply[7] = {};
        EXPECT_EQ(eErrNotOpen, link.TcpIpSend(kVersionRequest.data(), 8, reply, sizeof reply));
        // A link that is not open gives -1, which keeps it distinct from 0, the result when an
        // open link has no extra bytes.
        EXPECT_EQ(-1, link.ReadExtraTcpip(10, reply, sizeof reply));
    }
}

// The serial link is open throughout, yet the TCP calls report it as not open or not connected.
// CloseTCPIP returns 0 and must leave the serial port open.
TEST(CSerialTcp, TcpOnlyOperationsRefuseASerialLink) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    CSerial link;
    ASSERT_EQ(1, link.InitComm(pty.SlavePath(), 19200, 8, 0, 2.0f, 100, 2048, 2048));
    uint8_t reply[7] = {};
    EXPECT_EQ(eErrNotOpen, link.TcpIpSend(kVersionRequest.data(), 8, reply, sizeof reply));
    EXPECT_EQ(ENOTCONN, link.WriteTcpip("x", 1));
    EXPECT_EQ(0, link.CloseTCPIP());
    EXPECT_TRUE(link.IsOpen());
}

TEST(CSerialTcp, ReadExtraTakesBytesBeyondTheReply) {
    LoopbackTcpServer server;
    CSerial link;
    ASSERT_NO_FATAL_FAILURE(ConnectTo(server, link));
    ASSERT_TRUE(server.Send({0xAA, 0xBB, 0xCC}));
    uint8_t buffer[16] = {};
    // The buffer holds 16 bytes but only three were sent, so the result is the count that arrived,
    // not the size asked for. The second read finds them already consumed.
    EXPECT_EQ(3, link.ReadExtraTcpip(300, buffer, sizeof buffer));
    EXPECT_EQ(0xCC, buffer[2]);
    EXPECT_EQ(0, link.ReadExtraTcpip(20, buffer, sizeof buffer));
}

// Writing to a module that has hung up fails with an error result; the
// process gets no SIGPIPE (which would end the test program).
TEST(CSerialTcp, WritingAfterThePeerHungUpFailsWithoutASignal) {
    LoopbackTcpServer server;
    CSerial link;
    ASSERT_NO_FATAL_FAILURE(ConnectTo(server, link));
    server.CloseLink();

    // The first writes may still go out before the hang-up has come back.
    int32_t result = 0;
    // The loop ends at the first failing write or at the guard, so a link that never notices the
    // hang-up fails the check below instead of hanging the test.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitGuardMs);
    while (result == 0 && std::chrono::steady_clock::now() < guard) {
        result = link.WriteTcpip("ping", 4);
        if (result == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(0, result);
    // Nothing here calls Close: the failed write itself has to close the link.
    EXPECT_FALSE(link.IsOpen());
}

// Each call returns 0, so only the last error tells the cases apart. Well-formed arguments give
// ENOSYS; an address of three parts or a hardware address of five groups gives EINVAL, so
// malformed input is reported ahead of the missing support.
TEST(CSerialTcp, ModuleAddressingIsRefused) {
    CSerial link;
    EXPECT_EQ(0, link.setIPAddress("192.168.1.20", "00-11-22-aa-bb-cc"));
    EXPECT_EQ(ENOSYS, link.GetLastError());
    EXPECT_EQ(0, link.setIPAddress("192.168.1", "00-11-22-aa-bb-cc"));
    EXPECT_EQ(EINVAL, link.GetLastError());
    EXPECT_EQ(0, link.setIPAddress("192.168.1.20", "00-11-22-aa-bb"));
    EXPECT_EQ(EINVAL, link.GetLastError());
}

} // namespace
} // namespace qv::test
