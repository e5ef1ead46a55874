// The network-module searches against loopback responders: the queries sent,
// the records in the order found, the answers that do not count, a search
// stopped while it waits; and the parsing of each protocol's answer.
#include "link/NetModuleSearch.h"

#include "link/ModuleSearchStop.h"
#include "support/FakeModuleResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {
namespace {

using NetModuleSearchBytes = std::vector<uint8_t>;

// Both addresses share their first three bytes and differ in the last three, so the text of a
// record tells which answer it came from.
const NetModuleSearchBytes kMacA = {0x00, 0x20, 0x4a, 0x01, 0x02, 0x03};
const NetModuleSearchBytes kMacB = {0x00, 0x20, 0x4a, 0xaa, 0xbb, 0xcc};
// Sent in a Lantronix answer, where it still makes a record, and in an ASIX answer, where it makes
// none.
const NetModuleSearchBytes kZero = {0, 0, 0, 0, 0, 0};

// Aims all three searches at loopback, each with its own responder port and a local port that is
// free at the time of the call. The 150 ms receive timeout keeps a search short once no more
// answers come, and the ASIX pause is off unless a test sets it again.
ModuleSearchTargets Targets(uint16_t lantronix, uint16_t asix, uint16_t wifi) {
    ModuleSearchTargets targets;
    targets.broadcast = "127.0.0.1";
    targets.lantronixPort = lantronix;
    targets.asixPort = asix;
    targets.wifiPort = wifi;
    targets.lantronixLocalPort = FakeModuleResponder::FreePort();
    targets.asixLocalPort = FakeModuleResponder::FreePort();
    targets.wifiLocalPort = FakeModuleResponder::FreePort();
    targets.receiveTimeoutMs = 150;
    targets.asixPauseMs = 0;
    return targets;
}

TEST(NetModuleSearch, NothingAnswersGivesAnEmptyList) {
    NetModuleList modules(1); // emptied first
    const auto targets = Targets(FakeModuleResponder::FreePort(), FakeModuleResponder::FreePort(),
                                 FakeModuleResponder::FreePort());
    EXPECT_EQ(SearchModules(modules, targets), 0);
    EXPECT_TRUE(modules.empty());
}

TEST(NetModuleSearch, RecordsFollowTheProtocolOrderWithTheirKindsAndSenders) {
    FakeModuleResponder lantronix({FakeModuleResponder::LantronixAnswer(kMacA),
                                   FakeModuleResponder::LantronixAnswer(kZero), // taken: no MAC test here
                                   FakeModuleResponder::LantronixAnswer(kMacB, 0xF6)}); // own query: ignored
    // The zero address is dropped here although the Lantronix search keeps it. Six answers in all
    // therefore leave four records: two of three from Lantronix, one of two from ASIX and the
    // Wi-Fi one.
    FakeModuleResponder asix(
        {FakeModuleResponder::AsixAnswer(kZero), FakeModuleResponder::AsixAnswer(kMacB)});
    FakeModuleResponder wifi({FakeModuleResponder::WifiAnswer("ACCF23112233")});
    ASSERT_TRUE(lantronix.Ok() && asix.Ok() && wifi.Ok());

    NetModuleList modules;
    SearchModules(modules, Targets(lantronix.Port(), asix.Port(), wifi.Port()));

    ASSERT_EQ(modules.size(), 4u);
    // The digits keep the case of their source: binary addresses are written in lower case, while
    // the Wi-Fi module's own text stays in upper case and only gains its dashes.
    const std::pair<std::string, int32_t> expected[] = {{"00-20-4a-01-02-03", 0},
                                                        {"00-00-00-00-00-00", 0},
                                                        {"00-20-4a-aa-bb-cc", 1},
                                                        {"AC-CF-23-11-22-33", 2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(modules[i].mac, expected[i].first) << i;
        EXPECT_EQ(modules[i].kind, expected[i].second) << i;
        EXPECT_EQ(modules[i].ip, "127.0.0.1");
        EXPECT_TRUE(modules[i].name.empty());
        EXPECT_EQ(modules[i].address.sin_family, AF_INET);
    }
    // The record keeps the sender's address in network byte order, hence ntohs before the ports
    // are compared.
    EXPECT_EQ(ntohs(modules[0].address.sin_port), lantronix.Port());
    EXPECT_EQ(ntohs(modules[3].address.sin_port), wifi.Port());

    ASSERT_EQ(lantronix.Queries().size(), 1u);
    EXPECT_EQ(lantronix.Queries()[0], LantronixQuery());
    // The ASIX query carries its closing zero byte, nine bytes in all. The Wi-Fi query below is
    // compared over its whole length and has none.
    EXPECT_EQ(asix.Queries()[0], (NetModuleSearchBytes{'A', 'S', 'I', 'X', 'X', 'I', 'S', 'A', 0}));
    const NetModuleSearchBytes wifiQuery = wifi.Queries()[0];
    EXPECT_EQ(std::string(wifiQuery.begin(), wifiQuery.end()), "HF-A11ASSISTHREAD");
}

TEST(NetModuleSearch, AnswerTests) {
    std::string mac;
    NetModuleSearchBytes wifi = FakeModuleResponder::WifiAnswer("001122334455");
    EXPECT_TRUE(ParseWifiAnswer(wifi.data(), wifi.size(), mac));
    EXPECT_EQ(mac, "00-11-22-33-44-55");
    // Each refused copy differs from the accepted answer in one byte, so the refusal can come from
    // that byte alone.
    NetModuleSearchBytes wifiZeroFirst = wifi;
    wifiZeroFirst[0] = 0;
    EXPECT_FALSE(ParseWifiAnswer(wifiZeroFirst.data(), wifiZeroFirst.size(), mac));
    NetModuleSearchBytes wifiZero28 = wifi;
    wifiZero28[28] = 0;
    EXPECT_FALSE(ParseWifiAnswer(wifiZero28.data(), wifiZero28.size(), mac));
    NetModuleSearchBytes wifiZeroMac = FakeModuleResponder::WifiAnswer("000000000000");
    EXPECT_FALSE(ParseWifiAnswer(wifiZeroMac.data(), wifiZeroMac.size(), mac));
    // Too short to hold the fields: refused rather than read past the datagram.
    EXPECT_FALSE(ParseWifiAnswer(wifi.data(), 20, mac));
    NetModuleSearchBytes lantronix = FakeModuleResponder::LantronixAnswer(kMacA);
    // An answer built the same way is accepted by the search above; here a stated length of 29 is
    // enough to have it refused.
    EXPECT_FALSE(ParseLantronixAnswer(lantronix.data(), 29, mac));
    EXPECT_FALSE(ParseLantronixAnswer(LantronixQuery().data(), 4, mac));
    NetModuleSearchBytes asix = FakeModuleResponder::AsixAnswer(kMacA);
    asix[0] = 'B';
    EXPECT_FALSE(ParseAsixAnswer(asix.data(), asix.size(), mac));
}

// A stopped search returns at once from where it waits (for answers that do
// not come, or in the pause before them) and runs none of the searches
// after it.
TEST(NetModuleSearch, AStopEndsTheSearchWhereverItWaits) {
    FakeModuleResponder lantronix, asix, wifi; // they take the queries and answer nothing
    ASSERT_TRUE(lantronix.Ok() && asix.Ok() && wifi.Ok());
    auto targets = Targets(lantronix.Port(), asix.Port(), wifi.Port());
    // Far beyond the 20 second guards below, so a search that ignored the stop could not end in
    // time by running into its timeout.
    targets.receiveTimeoutMs = 60000;
    // One place to stop at: the responder whose next query shows that the search got there, and
    // the search to run. The lambda in the first case drops the count SearchModules returns, so
    // that it fits the same pointer type as SearchAsixModules.
    struct Case {
        const char* where;
        uint32_t asixPauseMs;
        FakeModuleResponder* waitingAt;
        void (*search)(NetModuleList&, const ModuleSearchTargets&, const ModuleSearchStop*);
    };
    const Case cases[] = {
        {"waiting for answers", 0, &lantronix,
         [](NetModuleList& m, const ModuleSearchTargets& t, const ModuleSearchStop* s) {
             SearchModules(m, t, s);
         }},
        {"pausing before the answers", 60000, &asix, SearchAsixModules},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        targets.asixPauseMs = c.asixPauseMs;
        // The responders serve both cases, so a new query is recognised by the count going up, not
        // by there being one.
        const size_t queriesBefore = c.waitingAt->Queries().size();
        // The stop and the list are declared before the future. Its destructor waits for the task,
        // so both outlive the thread that uses them by reference.
        ModuleSearchStop stop;
        NetModuleList modules;
        auto search = std::async(std::launch::async, [&] { c.search(modules, targets, &stop); });
        // The query is out: the search waits.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (c.waitingAt->Queries().size() == queriesBefore && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(c.waitingAt->Queries().size(), queriesBefore);
        stop.Stop();
        EXPECT_EQ(search.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_TRUE(modules.empty());
    }
    // The full search stopped in its first protocol sent nothing more.
    EXPECT_EQ(asix.Queries().size(), 1u);
    // The single ASIX query belongs to the second case, which calls that search directly; neither
    // case gets as far as the Wi-Fi search.
    EXPECT_TRUE(wifi.Queries().empty());
}

} // namespace
} // namespace qv::test
