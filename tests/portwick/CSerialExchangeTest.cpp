// Request/reply exchanges of the link over both transports: a pseudo-terminal
// in place of a serial port, and a loopback TCP server in place of a network
// module, each answered by a scripted peer.
#include "portwick/CSerial.h"
#include "portwick/LinkTestFrames.h"
#include "support/ScriptedPeer.h"
#include "support/TestTransport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace qv::test {
namespace {

constexpr uint32_t kTimeoutMs = 200;

class LinkExchangeTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_transport.Open(GetParam()));
        m_channel = &m_transport.Channel();
    }

    // Opens link on this test's transport at 19200 8N2 with the short reply time-out.
    void OpenLink(CSerial& link) {
        ASSERT_EQ(1, link.InitComm(m_transport.PortName(), 19200, 8, 0, 2.0f, kTimeoutMs, 2048, 2048));
        ASSERT_TRUE(link.IsOpen());
    }

    ScriptedPeer& RunPeer(std::vector<PeerStep> script) {
        m_peer = std::make_unique<ScriptedPeer>(*m_channel, std::move(script));
        m_peer->Start();
        return *m_peer;
    }

    ErrType Send(CSerial& link, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
        return link.CommandSend(request.data(), static_cast<uint32_t>(request.size()), reply.data(),
                                static_cast<uint32_t>(reply.size()));
    }

    TransportPeer m_transport;
    ByteChannel* m_channel = nullptr;
    std::unique_ptr<ScriptedPeer> m_peer;
};

TEST_P(LinkExchangeTest, GoodExchangeDeliversTheReplyAndSendsTheRequestUnchanged) {
    CSerial link;
    OpenLink(link);
    ScriptedPeer& peer = RunPeer({PeerStep::Answer(kVersionRequest, kVersionReply)});

    std::vector<uint8_t> reply(kVersionReply.size());
    EXPECT_EQ(eErrNone, Send(link, kVersionRequest, reply));
    EXPECT_EQ(kVersionReply, reply);
    peer.Join();
    EXPECT_TRUE(peer.AllMatched());
    ASSERT_EQ(1u, peer.Received().size());
    EXPECT_EQ(kVersionRequest, peer.Received()[0]);
}

// Each fault gives its result, leaves the link open, and the next exchange works.
TEST_P(LinkExchangeTest, ReplyFaultsGiveTheirResultAndTheLinkRecovers) {
    struct Case {
        const char* name;
        PeerStep fault;
        ErrType expected;
    };
    const std::vector<uint8_t> cutReply(kVersionReply.begin(), kVersionReply.begin() + 4);
    std::vector<uint8_t> withTrailingBytes = kVersionReply;
    withTrailingBytes.insert(withTrailingBytes.end(), {0x01, 0x03, 0x02});
    const Case cases[] = {
        {"no reply", PeerStep::Silent(kVersionRequest), eErrTimeout},
        {"short reply", PeerStep::Answer(kVersionRequest, cutReply), eErrTimeout},
        {"wrong CRC", PeerStep::BadCrc(kVersionRequest, kVersionReply), eErrCrc},
        // The bytes after the expected reply must not be read as the next reply.
        {"trailing bytes", PeerStep::Answer(kVersionRequest, withTrailingBytes), eErrNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSerial link;
        OpenLink(link);
        ScriptedPeer& peer = RunPeer({c.fault, PeerStep::Answer(kVersionRequest, kVersionReply)});

        std::vector<uint8_t> reply(kVersionReply.size());
        EXPECT_EQ(c.expected, Send(link, kVersionRequest, reply));
        EXPECT_TRUE(link.IsOpen());

        std::vector<uint8_t> next(kVersionReply.size());
        EXPECT_EQ(eErrNone, Send(link, kVersionRequest, next));
        EXPECT_EQ(kVersionReply, next);
        peer.Join();
        EXPECT_TRUE(peer.AllMatched());
        if (GetParam() == Transport::Tcp) m_transport.Server()->CloseLink();
    }
}

// A controller refusing a request answers with a 5-byte exception frame; it is
// taken as the reply once the line stays silent, not after the whole time-out.
TEST_P(LinkExchangeTest, ShorterWholeReplyIsAccepted) {
    CSerial link;
    OpenLink(link);
    const std::vector<uint8_t> exception = WithCrc({0x01, 0x83, 0x02});
    ScriptedPeer& peer = RunPeer({PeerStep::Answer(kVersionRequest, exception)});

    std::vector<uint8_t> reply(kVersionReply.size(), 0);
    EXPECT_EQ(eErrNone, Send(link, kVersionRequest, reply));
    EXPECT_EQ(0x83, reply[1]);
    EXPECT_EQ(0, reply[5]);
    peer.Join();
}

TEST_P(LinkExchangeTest, PeerClosingMidExchangeClosesTheLink) {
    struct Case {
        const char* name;
        std::vector<PeerStep> script;
    };
    const std::vector<uint8_t> cutReply(kVersionReply.begin(), kVersionReply.begin() + 3);
    const Case cases[] = {
        {"closed before replying", {PeerStep::Hangup(kVersionRequest)}},
        {"closed after part of the reply", {PeerStep::Answer(kVersionRequest, cutReply), PeerStep::Hangup()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (GetParam() == Transport::Pty) {
            ASSERT_TRUE(m_transport.Open(Transport::Pty));
            m_channel = &m_transport.Channel();
        }
        CSerial link;
        OpenLink(link);
        ScriptedPeer& peer = RunPeer(c.script);

        std::vector<uint8_t> reply(kVersionReply.size());
        EXPECT_EQ(eErrComm, Send(link, kVersionRequest, reply));
        EXPECT_FALSE(link.IsOpen());
        EXPECT_EQ(eErrNotOpen, Send(link, kVersionRequest, reply));
        EXPECT_EQ(0, link.Close());
        peer.Join();
    }
}

// A link class that decides itself whether a reply is sound.
class VerdictLink : public CSerial {
public:
    explicit VerdictLink(int32_t verdict) : m_verdict(verdict) {}
    int32_t CheckReply(const uint8_t* reply, uint32_t length) override {
        m_checked.assign(reply, reply + length);
        return m_verdict;
    }
    std::vector<uint8_t> m_checked;

private:
    int32_t m_verdict;
};

TEST_P(LinkExchangeTest, OverriddenCheckReplyDecides) {
    struct Case {
        const char* name;
        int32_t verdict;
        PeerStep step;
        ErrType expected;
    };
    const Case cases[] = {
        {"sound CRC refused", 0, PeerStep::Answer(kVersionRequest, kVersionReply), eErrCrc},
        {"wrong CRC accepted", 1, PeerStep::BadCrc(kVersionRequest, kVersionReply), eErrNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerdictLink link(c.verdict);
        OpenLink(link);
        ScriptedPeer& peer = RunPeer({c.step});

        std::vector<uint8_t> reply(kVersionReply.size());
        EXPECT_EQ(c.expected, Send(link, kVersionRequest, reply));
        EXPECT_EQ(reply, link.m_checked);
        peer.Join();
        if (GetParam() == Transport::Tcp) m_transport.Server()->CloseLink();
    }
}

TEST_P(LinkExchangeTest, RawReadsAndWrites) {
    CSerial link;
    OpenLink(link);
    ASSERT_TRUE(m_channel->WaitConnected(2000));

    uint32_t written = 0;
    EXPECT_EQ(0, link.Write("ATZ0\r\n", &written, nullptr, 800));
    EXPECT_EQ(6u, written);
    EXPECT_EQ(0, link.Write("+", 1, &written, nullptr, 800));
    const std::vector<uint8_t> expected = {'A', 'T', 'Z', '0', '\r', '\n', '+'};
    EXPECT_EQ(expected, m_channel->Receive(expected.size(), 2000));

    // Fewer bytes than asked for: a time-out with what came.
    ASSERT_TRUE(m_channel->Send({0x10, 0x20, 0x30}));
    link.SetMask(EEventRecv);
    ASSERT_EQ(0, link.WaitEvent(nullptr, 2000));
    uint8_t buffer[8] = {};
    uint32_t got = 0;
    EXPECT_EQ(ETIMEDOUT, link.Read(buffer, 5, &got, nullptr, 100));
    EXPECT_EQ(3u, got);
    EXPECT_EQ(0x30, buffer[2]);

    // Exactly what is asked for.
    ASSERT_TRUE(m_channel->Send({0x41, 0x42}));
    EXPECT_EQ(0, link.Read(buffer, 2, &got, nullptr, CSerial::kLinkTimeout));
    EXPECT_EQ(2u, got);
    EXPECT_EQ(0x42, buffer[1]);

    // Nonblocking: at once with what is there, which may be nothing.
    ASSERT_EQ(0, link.SetupReadTimeouts(EReadTimeoutNonblocking));
    EXPECT_EQ(0, link.Read(buffer, 4, &got, nullptr, 5000));
    EXPECT_EQ(0u, got);

    // Waiting bytes are counted and discarded by clear.
    ASSERT_TRUE(m_channel->Send({1, 2, 3, 4}));
    ASSERT_EQ(0, link.WaitEvent(nullptr, 2000));
    EXPECT_GT(link.GetWaitingCount(), 0);
    EXPECT_EQ(1, link.clear());
    EXPECT_EQ(0, link.GetWaitingCount());
    EXPECT_EQ(ETIMEDOUT, link.WaitEvent(nullptr, 50));
}

// A refusal is 5 bytes whatever the request's own reply length: a request
// whose reply is 4 bytes sees the refusal's function byte, not a CRC error,
// and a longer one gets it without waiting out the gap.
TEST_P(LinkExchangeTest, ExceptionRepliesArriveWholeWhateverLengthWasExpected) {
    const std::vector<uint8_t> open = WithCrc({0x01, 0x67, 0x12, 0x34, 0x56, 0x78});
    const std::vector<uint8_t> refusal = WithCrc({0x01, 0xE7, 0x02});
    CSerial link;
    OpenLink(link);
    ScriptedPeer& peer = RunPeer({PeerStep::Answer(open, refusal), PeerStep::Answer(open, refusal),
                                  PeerStep::Answer(kVersionRequest, kVersionReply)});
    for (uint32_t expected : {4u, 8u}) {
        SCOPED_TRACE(expected);
        std::vector<uint8_t> reply(expected);
        EXPECT_EQ(eErrNone, Send(link, open, reply));
        EXPECT_EQ(reply[1], 0xE7);
        EXPECT_EQ(reply[2], 0x02);
    }
    std::vector<uint8_t> next(kVersionReply.size());
    EXPECT_EQ(eErrNone, Send(link, kVersionRequest, next)) << "nothing of a refusal is left over";
    EXPECT_EQ(kVersionReply, next);
    peer.Join();
}

// After a time-out the next request waits for the line to go quiet; a line
// that keeps talking (a controller babbling where its late reply should
// be) is given up on with a time-out, and the request is not taken for
// answered by the babble.
TEST_P(LinkExchangeTest, ALineThatNeverGoesQuietGivesUpWithATimeOut) {
    constexpr uint32_t kQuietTimeoutMs = 500;
    CSerial link;
    ASSERT_EQ(1, link.InitComm(m_transport.PortName(), 19200, 8, 0, 2.0f, kQuietTimeoutMs, 2048, 2048));
    ScriptedPeer& peer = RunPeer({PeerStep::Silent(kVersionRequest)});
    std::vector<uint8_t> reply(kVersionReply.size());
    ASSERT_EQ(eErrTimeout, Send(link, kVersionRequest, reply));
    peer.Join();

    // Babbles until the exchange has returned, or for a guard of many
    // seconds should it never return.
    std::atomic<bool> returned{false};
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::thread babble([&] {
        while (!returned && std::chrono::steady_clock::now() < guard)
            if (!m_channel->Send(std::vector<uint8_t>(16, 0x55))) return;
    });
    const ErrType result = Send(link, kVersionRequest, reply);
    const bool inTime = std::chrono::steady_clock::now() < guard;
    returned = true;
    babble.join();
    EXPECT_EQ(eErrTimeout, result);
    EXPECT_TRUE(inTime);
    EXPECT_TRUE(link.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkExchangeTest, ::testing::Values(Transport::Pty, Transport::Tcp),
                         [](const auto& info) { return info.param == Transport::Pty ? "Pty" : "Tcp"; });

} // namespace
} // namespace qv::test
