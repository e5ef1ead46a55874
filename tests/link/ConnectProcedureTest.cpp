// The connect procedure against the fake controller over a pseudo-terminal
// (and loopback TCP): a direct connection, the station read or given, the
// format search and what the dialog takes from it, the format written into
// the controller, the failures of each step, the modem loop test, and the
// disconnect.
#include "link/ConnectProcedure.h"

#include "LinkMessages.h"
#include "link/ConnectRequests.h"
#include "link/LinkResultMessages.h"
#include "link/StatusPaneTexts.h"
#include "support/FakeController.h"
#include "support/LoopbackTcpServer.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using End = ConnectOutcome::End;

// The reply time-out of the opens: short, so that a controller that does not
// answer at the chosen format is given up quickly.
constexpr uint32_t kReplyMs = 300;

// A link that notes the parity and data bits of its opens and counts them.
// A pseudo-terminal keeps no parity (and refuses to be set to a parity it
// already reports), so the port itself is opened without one.
class NotingLink : public CPlcLink {
public:
    using CPlcLink::InitComm;
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) override {
        lastDataBits = dataBits;
        lastParity = parity;
        ++opens;
        return CPlcLink::InitComm(port, baud, dataBits, 0, stopBits, timeoutMs, inQueue, outQueue);
    }
    std::atomic<int> lastDataBits{0};
    std::atomic<int> lastParity{-1};
    std::atomic<int> opens{0};
};

class ScriptedConnectHost : public ConnectHost {
public:
    void ShowText(const std::string& text) override {
        texts.push_back(text);
        panesAtTexts.push_back(panes);
    }
    bool SearchFormat(CommFormatSearch& search) override {
        ++searches;
        if (duringSearch) duringSearch();
        while (search.Step()) {
        }
        return search.Found();
    }
    void SetStatusPane(int32_t pane, const std::string& text) override { panes[pane] = text; }
    bool ProjectOpen() override { return projectOpen; }
    void SetModelMode(int32_t family) override { modelModes.push_back(family); }
    bool ModemConnected() override { return modem; }
    void SetModemConnected(bool connected) override { modem = connected; }
    void StartVersionTimer(uint32_t periodMs) override { timer = int32_t(periodMs); }
    void StopVersionTimer() override { timer = 0; }
    void Pause(uint32_t ms) override { pauses.push_back(ms); }

    std::vector<std::string> texts;
    std::map<int32_t, std::string> panes;
    // The status panes as each text was shown (what the user saw under it).
    std::vector<std::map<int32_t, std::string>> panesAtTexts;
    std::vector<int32_t> modelModes;
    std::vector<uint32_t> pauses;
    int searches = 0;
    // Runs as the search starts (an adapter unplugged meanwhile).
    std::function<void()> duringSearch;
    bool projectOpen = false;
    bool modem = false;
    int32_t timer = 0;
};

struct ConnectRig {
    LinkMessages messages; // texts are their numbers
    PtyPair pty;
    FakeController fake{pty};
    OnlineState online;
    ScriptedConnectHost host;
    // Held by the rig as well: the fake controller's hearing asks it about
    // the last open until the controller stops, after the procedure let go.
    std::shared_ptr<NotingLink> link;

    ConnectRig() {
        auto noting = std::make_shared<NotingLink>();
        link = noting;
        online.SetLink(std::move(noting));
        fake.SetModelCode(0x41); // a QH controller
        fake.SetVersion(23);
    }
    ~ConnectRig() {
        fake.Stop();
        if (online.Link()) online.Link()->Close();
    }
    // The controller hears only frames at format (rate and stop bits on the
    // pty, parity and data bits as the link last opened).
    void HearOnly(const CommFormat& format) {
        fake.SetHearing([this, format] { return Hears(format); });
    }
    bool Hears(const CommFormat& format) const {
        return pty.CurrentLineFormat() == PtyPair::LineFormat{format.baud, format.stopBits} &&
               link->lastParity == format.parity && link->lastDataBits == format.dataBits;
    }
    ConnectRequest Request() const {
        ConnectRequest request;
        request.entry = pty.SlavePath() + " : USB Serial Port";
        return request;
    }
    std::vector<int32_t> Texts() const {
        std::vector<int32_t> ids;
        for (const std::string& text : host.texts)
            ids.push_back(std::atoi(text.c_str()));
        return ids;
    }
    ConnectOutcome Run(const ConnectRequest& request) {
        ConnectProcedure procedure(online, host);
        procedure.SetReplyTimeout(kReplyMs);
        return procedure.Run(request);
    }
    std::vector<uint8_t> FunctionsSent() const {
        std::vector<uint8_t> functions;
        for (const auto& frame : fake.Frames())
            functions.push_back(frame.Function());
        return functions;
    }
};

TEST(ConnectProcedure, DirectConnectionReadsTheStationAndFillsTheOnlineState) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.SetStation(7);
    rig.HearOnly({19200, 8, 0, 2});
    rig.fake.Start();
    ConnectRequest request = rig.Request();
    request.saved.comPort = 4;

    ConnectProcedure procedure(rig.online, rig.host);
    procedure.SetReplyTimeout(kReplyMs);
    const ConnectOutcome outcome = procedure.Run(request);

    EXPECT_EQ(outcome.end, End::Connected);
    EXPECT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnected}));
    EXPECT_TRUE(rig.online.IsConnected());
    EXPECT_EQ(rig.online.station.load(), 7);
    // Station query to station 1, again, echo to 7, model, version, then the
    // version reads of the main frame.
    const auto frames = rig.fake.Frames();
    ASSERT_GE(frames.size(), 5u);
    EXPECT_EQ(frames[0].bytes[0], 1);
    EXPECT_EQ(frames[0].Function(), 0x11);
    EXPECT_EQ(frames[1].Function(), 0x11);
    const auto echo7 = EchoRequest(7);
    EXPECT_EQ(frames[2].bytes, std::vector<uint8_t>(echo7.begin(), echo7.end()));
    EXPECT_EQ(frames[3].Address(), 0x6279);
    EXPECT_EQ(frames[4].Address(), 0x627A);
    EXPECT_EQ(outcome.facts.modelWord, 0x41);
    EXPECT_EQ(outcome.facts.versionWord, 23);
    EXPECT_EQ(outcome.facts.plcVersion, 23);
    EXPECT_FALSE(outcome.facts.tcpIpConnected);
    EXPECT_EQ(rig.host.modelModes, (std::vector<int32_t>{2}));
    EXPECT_EQ(rig.host.panes[7], "62770" + std::string("2.3"));
    EXPECT_EQ(rig.host.panes[2], "61499" + rig.pty.SlavePath() + ",19200,8,N,2");
    // The model follows the connected label, not the not-connected text.
    EXPECT_EQ(rig.host.panes[4].rfind("64508", 0), 0u) << rig.host.panes[4];
    // The device path is kept as the port name and saved index unchanged.
    EXPECT_EQ(rig.online.Link()->PortName(), rig.pty.SlavePath());
    EXPECT_EQ(outcome.saved.comPort, 4);
    EXPECT_EQ(rig.host.searches, 0);
    EXPECT_EQ(rig.host.timer, 0); // no loop test, no version timer
    EXPECT_EQ(rig.online.Link()->GetReplyTimeout(), 1000u);
}

TEST(ConnectProcedure, AProjectKeepsItsModelFamily) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.host.projectOpen = true;
    rig.fake.Start();
    EXPECT_EQ(rig.Run(rig.Request()).end, End::Connected);
    EXPECT_TRUE(rig.host.modelModes.empty());
}

TEST(ConnectProcedure, GivenStationIsEchoed) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.SetStation(5);
    rig.fake.Start();
    ConnectRequest request = rig.Request();
    request.specifyStation = true;
    request.station = 5;
    const ConnectOutcome outcome = rig.Run(request);
    EXPECT_EQ(outcome.end, End::Connected);
    EXPECT_EQ(rig.online.station.load(), 5);
    const auto frames = rig.fake.Frames();
    const auto echo5 = EchoRequest(5);
    EXPECT_EQ(frames[0].bytes, std::vector<uint8_t>(echo5.begin(), echo5.end()));
    EXPECT_EQ(frames[1].bytes, frames[0].bytes);
    EXPECT_EQ(frames[2].Address(), 0x6279);
}

// 19200 8N2 chosen, the controller at 9600 8E1: the search finds row 2 and
// the dialog takes that format; 62809 says which it is.
TEST(ConnectProcedure, FormatSearchFindsTheControllersFormatAndTheDialogTakesIt) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.SetStation(3);
    rig.HearOnly({9600, 8, 2, 1});
    rig.fake.Start();
    const ConnectOutcome outcome = rig.Run(rig.Request());

    EXPECT_EQ(outcome.end, End::Connected);
    EXPECT_EQ(rig.host.searches, 1);
    EXPECT_TRUE(outcome.formatTaken);
    EXPECT_EQ(outcome.indexes, (ConnectIndexes{0, 1, 0, 0}));
    EXPECT_EQ(outcome.saved.baudIndex, 0);
    EXPECT_EQ(outcome.saved.parityIndex, 0);
    EXPECT_EQ(outcome.saved.stopBitsIndex, 0);
    ASSERT_EQ(rig.host.texts.size(), 2u);
    EXPECT_EQ(rig.host.texts[0], CurrentFormatText({9600, 8, 2, 1}));
    EXPECT_EQ(rig.Texts()[1], kMsgConnected);
    EXPECT_EQ(rig.online.station.load(), 3);
    EXPECT_EQ(rig.host.panes[2], "61499" + rig.pty.SlavePath() + ",9600,8,E,1");
}

TEST(ConnectProcedure, FormatSearchWithAGivenStationShowsNoFormatText) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.SetStation(4);
    rig.HearOnly({38400, 8, 1, 1});
    rig.fake.Start();
    ConnectRequest request = rig.Request();
    request.specifyStation = true;
    request.station = 4;
    const ConnectOutcome outcome = rig.Run(request);
    EXPECT_EQ(outcome.end, End::Connected);
    EXPECT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnected}));
    EXPECT_EQ(outcome.indexes, (ConnectIndexes{2, 1, 1, 0}));
}

TEST(ConnectProcedure, SearchWithoutAnswerFails) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.HearOnly({9600, 7, 2, 1}); // no row of the table
    rig.fake.Start();
    const ConnectOutcome outcome = rig.Run(rig.Request());
    EXPECT_EQ(outcome.end, End::Stopped);
    EXPECT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnectFailed}));
    EXPECT_EQ(rig.online.Link(), nullptr);
    EXPECT_FALSE(rig.online.connected.load());
}

// The adapter is unplugged while the format search uses the link: the UI
// thread closes and drops the link under the connect's worker, which keeps
// it alive to the end and reports the connect failed.
TEST(ConnectProcedure, ALinkDroppedDuringTheSearchStaysAliveUnderIt) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    // A silent line, and only the online state and the connect hold the link.
    rig.link.reset();
    std::weak_ptr<CPlcLink> used;
    rig.host.duringSearch = [&rig, &used] {
        used = rig.online.Link();
        rig.online.Link()->Close();
        rig.online.DropLink();
        EXPECT_FALSE(used.expired()) << "the worker holds the link";
    };
    const ConnectOutcome outcome = rig.Run(rig.Request());
    EXPECT_EQ(outcome.end, End::Stopped);
    EXPECT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnectFailed}));
    EXPECT_EQ(rig.online.Link(), nullptr);
    EXPECT_FALSE(rig.online.connected.load());
    EXPECT_TRUE(used.expired()) << "let go once the connect has ended";
}

// Specify-format: the chosen 57600 8E1 is written into the controller found
// at 9600 8N2, and the link reopened at the chosen format.
TEST(ConnectProcedure, SpecifiedFormatIsWrittenIntoTheController) {
    struct Case {
        int32_t model;
        int32_t version;
        int32_t baudIndex;
        std::vector<int32_t> texts;
        bool written;
        bool linkKept;
    };
    const Case cases[] = {
        {0x41, 12, 3, {kMsgConnected}, true, true},       // QH from version 12
        {0x41, 11, 3, {kMsgFormatTooOld}, false, false},  // QH below 12
        {0x41, 23, 4, {kMsgBaudNotOffered}, false, true}, // QH: no 115200
        {0x1000, 1, 4, {kMsgConnected}, true, true},      // VB8: no check
        {0x300, 14, 3, {kMsgFormatTooOld}, false, false}, // others below 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model * 100 + c.version);
        ConnectRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.fake.SetModelCode(uint16_t(c.model));
        rig.fake.SetVersion(uint16_t(c.version));
        const CommFormat chosen{c.baudIndex == 4 ? 115200u : 57600u, 8, 2, 1};
        NotingLink* link = rig.link.get();
        PtyPair* pty = &rig.pty;
        rig.fake.SetHearing([link, pty, chosen] {
            const bool rowZero =
                pty->CurrentLineFormat() == PtyPair::LineFormat{9600, 2} && link->lastParity == 0;
            const bool own = pty->CurrentLineFormat() == PtyPair::LineFormat{chosen.baud, 1} &&
                             link->lastParity == 2 && link->opens >= 4;
            return rowZero || own;
        });
        rig.fake.Start();
        ConnectRequest request = rig.Request();
        request.specifyFormat = true;
        request.indexes = {c.baudIndex, 1, 0, 0};
        const ConnectOutcome outcome = rig.Run(request);

        EXPECT_EQ(rig.Texts(), c.texts);
        EXPECT_FALSE(outcome.formatTaken);
        EXPECT_EQ(rig.fake.Word(FakeController::Area::Register, 0x63B9),
                  c.written ? FormatCode(request.indexes) : 0);
        EXPECT_EQ(rig.online.Link() != nullptr, c.linkKept);
        if (c.written) {
            EXPECT_EQ(outcome.end, End::Connected);
            EXPECT_EQ(rig.host.pauses, (std::vector<uint32_t>{kFormatChangePauseMs}));
        } else {
            EXPECT_EQ(outcome.end, End::Stopped);
            EXPECT_FALSE(rig.online.connected.load());
        }
    }
}

// Each step's refusal: its message, the link dropped, the disconnected state.
// The port identification comes after "Connected!" (a controller new enough
// to be asked): its refusal takes the connection pane back to disconnected.
TEST(ConnectProcedure, RefusedStepsEndDisconnected) {
    struct Case {
        const char* name;
        uint8_t function;
        size_t occurrence;
        Fault fault;
        std::vector<int32_t> texts;
        bool asksPortIds = false;
    };
    const Case cases[] = {
        {"second station query, wrong reply", 0x11, 1, Fault::WrongFunction, {kMsgReadIdFailed}},
        {"second station query, timeout", 0x11, 1, Fault::NoReply, {kMsgTimeout}},
        {"echo, exception", 0x08, 0, Fault::Exception, {kMsgReadComm}},
        {"echo, bad CRC", 0x08, 0, Fault::BadCrc, {kMsgReadCrc}},
        {"model word, timeout", 0x03, 0, Fault::NoReply, {kMsgTimeout}},
        {"model word, exception", 0x03, 0, Fault::Exception, {kMsgTransferComm}},
        {"version word, wrong reply", 0x03, 1, Fault::WrongFunction, {kMsgLoopTestFailed}},
        {"version word, bad CRC", 0x03, 1, Fault::BadCrc, {kMsgReadCrc}},
        {"port identification, wrong reply",
         0x12,
         0,
         Fault::WrongFunction,
         {kMsgConnected, kMsgLoopTestFailed},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        if (c.asksPortIds) {
            rig.fake.SetModelCode(0x1000); // VB8
            rig.fake.SetFirmware(1501);
            rig.online.SetModelFamily(3);
            rig.host.projectOpen = true;
        }
        rig.fake.FailFunction(c.function, c.occurrence, c.fault);
        rig.fake.Start();
        ConnectRequest request = rig.Request();
        // Short replies time out quickly.
        const ConnectOutcome outcome = rig.Run(request);
        EXPECT_EQ(outcome.end, End::Disconnected);
        EXPECT_EQ(rig.Texts(), c.texts);
        EXPECT_EQ(rig.online.Link(), nullptr);
        EXPECT_FALSE(rig.online.connected.load());
        EXPECT_EQ(rig.host.panes[2], "61681");
    }
}

TEST(ConnectProcedure, PortIdentificationOfANewerController) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.SetModelCode(0x1000); // VB8
    rig.fake.SetFirmware(1501);
    // The line is on port 1, station 1; the format register is no ID.
    rig.fake.SetPortStations({1, 12, 13, 14});
    rig.fake.SetWord(FakeController::Area::Register, 0x63B9, 0x89);
    rig.online.SetModelFamily(3);
    rig.host.projectOpen = true;
    rig.fake.Start();
    const ConnectOutcome outcome = rig.Run(rig.Request());
    EXPECT_EQ(outcome.end, End::Connected);
    EXPECT_TRUE(outcome.facts.portIdRead);
    EXPECT_EQ(rig.FunctionsSent().back(), 0x12);
    EXPECT_EQ(outcome.facts.portIdBytes, (std::array<uint8_t, 4>{1, 12, 13, 14}));
    EXPECT_EQ(outcome.facts.portIdValues, (std::array<int32_t, 5>{1, 12, 13, 14, 0}));
    // The frame keeps the bytes, and the pending values start from them.
    EXPECT_EQ(rig.online.identifications.controller, (std::array<uint8_t, 4>{1, 12, 13, 14}));
    EXPECT_EQ(rig.online.identifications.pendingPorts, (std::array<int32_t, 4>{1, 12, 13, 14}));
    EXPECT_EQ(rig.online.identifications.pendingStation, int32_t(rig.online.station.load()));
}

TEST(ConnectProcedure, PortThatCannotOpen) {
    LinkMessages messages;
    OnlineState online;
    ScriptedConnectHost host;
    ConnectRequest request;
    request.entry = "/nonexistent/ttyQV9 : USB Serial Port";
    const ConnectOutcome outcome = ConnectProcedure(online, host).Run(request);
    EXPECT_EQ(outcome.end, End::Disconnected);
    EXPECT_EQ(host.texts, (std::vector<std::string>{"61503"}));
    EXPECT_EQ(online.Link(), nullptr);
    EXPECT_EQ(host.panes[2], "61681");
}

TEST(ConnectProcedure, CancelEndsBeforeTheNextFrame) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.Start();
    ConnectProcedure procedure(rig.online, rig.host);
    procedure.SetReplyTimeout(kReplyMs);
    procedure.Cancel();
    const ConnectOutcome outcome = procedure.Run(rig.Request());
    EXPECT_EQ(outcome.end, End::Stopped);
    EXPECT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnectFailed}));
    EXPECT_EQ(rig.host.searches, 0);
    EXPECT_TRUE(rig.fake.Frames().empty());
}

TEST(ConnectProcedure, ModemConnectionRunsTheLoopTestAndTheVersionTimer) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.fake.Start();
    rig.host.modem = true;
    ASSERT_NE(rig.link->InitComm(rig.pty.SlavePath(), 19200, 8, 0, 2.0f, 1000, 2048, 2048), 0);
    const ConnectOutcome outcome = rig.Run(rig.Request());
    EXPECT_EQ(outcome.end, End::Connected);
    EXPECT_EQ(rig.host.timer, int32_t(kVersionTimerMs));
    const auto frames = rig.fake.Frames();
    EXPECT_EQ(frames[0].bytes, (std::vector<uint8_t>{0x01, 0x3A, 0x80, 0x33}));
    EXPECT_EQ(rig.link->opens, 1); // kept open

    // Disconnect: the modem-end request before the hang-up.
    ConnectionFacts facts;
    std::vector<std::string> calls;
    DisconnectHooks hooks{[&] { return true; }, [&] { calls.push_back("stop"); },
                          [&] { calls.push_back("hang up " + std::to_string(rig.fake.Frames().size())); }};
    const size_t before = rig.fake.Frames().size();
    rig.host.panes[kRunStatePane] = "62716"; // a run command said so meanwhile
    Disconnect(rig.online, rig.host, facts, hooks);
    EXPECT_EQ(rig.fake.Frames()[before].bytes, (std::vector<uint8_t>{0x01, 0x3B, 0x41, 0xF3}));
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "hang up " + std::to_string(before + 1)}));
    EXPECT_EQ(rig.online.Link(), nullptr);
    EXPECT_EQ(rig.host.timer, 0);
    EXPECT_EQ(rig.host.panes[2], "61681");
    EXPECT_EQ(rig.host.panes[7], "62770");
    // No controller, so no model, run state, controller state or scan time
    // any more.
    EXPECT_EQ(rig.host.panes[4], "62908");
    EXPECT_EQ(rig.host.panes[kRunStatePane], "");
    EXPECT_EQ(rig.host.panes[6], "62823");
    EXPECT_EQ(rig.host.panes[8], "63034");
}

// The run/stop pane shows the state of the controller just connected, not
// that of the one before it, already under "Connected!"; a controller whose
// state cannot be read leaves it empty.
TEST(ConnectProcedure, TheRunStopPaneShowsTheConnectedControllersState) {
    struct Case {
        const char* what;
        bool running;
        bool answers;
        const char* before; // left by the controller connected before
        const char* pane;
    } cases[] = {
        {"running", true, true, "61500", "62716"},
        {"stopped", false, true, "62716", "61500"},
        {"no answer to the status request", true, false, "62716", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.fake.SetRunning(c.running);
        if (!c.answers) rig.fake.FailFunction(0x6C, 0, Fault::NoReply);
        rig.fake.Start();
        rig.host.panes[kRunStatePane] = c.before;
        EXPECT_EQ(rig.Run(rig.Request()).end, End::Connected);
        EXPECT_EQ(rig.host.panes[kRunStatePane], c.pane);
        ASSERT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnected}));
        EXPECT_EQ(rig.host.panesAtTexts[0][kRunStatePane], c.pane);
    }
}

TEST(ConnectProcedure, ModemLoopTestFailingFourTimes) {
    ConnectRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.HearOnly({115200, 8, 2, 1});
    rig.fake.Start();
    rig.host.modem = true;
    ASSERT_NE(rig.link->InitComm(rig.pty.SlavePath(), 19200, 8, 0, 2.0f, 200, 2048, 2048), 0);
    const ConnectOutcome outcome = rig.Run(rig.Request());
    EXPECT_EQ(outcome.end, End::Stopped);
    EXPECT_EQ(rig.Texts(), (std::vector<int32_t>{kMsgConnectFailed}));
    EXPECT_FALSE(rig.host.modem);
    EXPECT_EQ(rig.fake.Frames().size(), 4u);
    EXPECT_NE(rig.online.Link(), nullptr);
    EXPECT_FALSE(rig.online.Link()->IsOpen());
}

TEST(ConnectProcedure, ConnectionStrings) {
    NetModuleRecord wifi;
    wifi.kind = 2;
    wifi.address.sin_family = AF_INET;
    wifi.address.sin_addr.s_addr = htonl(0xC0A86407); // 192.168.100.7
    NetModuleRecord wired = wifi;
    wired.kind = 1;
    ConnectRequest request;
    request.tcpIpMode = true;
    bool noAddress = false;
    EXPECT_EQ(ConnectProcedure::ConnectionString(request, {}, &noAddress), "TCPIP");
    EXPECT_TRUE(noAddress);
    request.manualAddress = "10.0.0.2";
    EXPECT_EQ(ConnectProcedure::ConnectionString(request, {}, &noAddress), "TCPIP10.0.0.2");
    EXPECT_FALSE(noAddress);
    request.module = wifi;
    EXPECT_EQ(ConnectProcedure::ConnectionString(request, {}), "WIFI192.168.100.7");
    request.module = wired;
    EXPECT_EQ(ConnectProcedure::ConnectionString(request, {}), "TCPIP192.168.100.7");
    request.tcpIpMode = false;
    EXPECT_EQ(ConnectProcedure::ConnectionString(request, {"COM3"}), "COM3");
}

// A module by its address over loopback TCP, then Disconnect and Connect
// again: while "Connected!" waits for the user, the connection pane already
// names the connection, as the model and version panes show the controller,
// and never the "Disconnected" of the disconnect before it.
TEST(ConnectProcedure, TcpIpByAddressOverLoopback) {
    LinkMessages messages;
    LoopbackTcpServer server;
    ASSERT_TRUE(server.Ok());
    server.AcceptInTurn();
    FakeController fake{server};
    fake.SetModelCode(0x41);
    fake.SetVersion(23);
    fake.Start();
    OnlineState online;
    ScriptedConnectHost host;
    ConnectRequest request;
    request.entry = "TCPIP";
    request.tcpIpMode = true;
    request.manualAddress = server.AddressText();
    request.saved.comPort = 3;
    const std::string connection = "61499TCPIP,19200,8,N,2";
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        host.texts.clear();
        host.panesAtTexts.clear();
        const ConnectOutcome outcome = ConnectProcedure(online, host).Run(request);
        EXPECT_EQ(outcome.end, End::Connected);
        EXPECT_EQ(outcome.connection, "TCPIP" + server.AddressText());
        EXPECT_TRUE(outcome.facts.tcpIpConnected);
        EXPECT_EQ(outcome.saved.comPort, -1);
        ASSERT_EQ(host.texts, (std::vector<std::string>{std::to_string(kMsgConnected)}));
        EXPECT_EQ(host.panesAtTexts[0][2], connection);
        EXPECT_EQ(host.panesAtTexts[0][7], "627702.3");
        EXPECT_EQ(host.panes[2], connection);
        ConnectionFacts facts;
        Disconnect(online, host, facts, {});
        EXPECT_EQ(host.panes[2], "61681");
    }
    fake.Stop();
}

} // namespace
} // namespace qv::test
