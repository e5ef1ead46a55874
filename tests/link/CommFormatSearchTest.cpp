// The line-format search against the fake controller over a pseudo-terminal
// that hears only its own format: the row that answers, the request of each
// kind, the end without an answer, a failed open, replies that do not count
// and cancelling; and the text that reports the format found.
#include "link/CommFormatSearch.h"
#include "core/services/ResourceStrings.h"
#include "link/ConnectRequests.h"
#include "support/FakeController.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;

PtyPair::LineFormat LineOf(const CommFormat& format) {
    return {format.baud, format.stopBits};
}

// A link that remembers the parity and data bits of its last open, for the
// controller's side to read while an exchange holds the link.
class FormatNotingLink : public CPlcLink {
public:
    using CPlcLink::InitComm;
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) override {
        lastDataBits = dataBits;
        lastParity = parity;
        return CPlcLink::InitComm(port, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
    }
    std::atomic<int> lastDataBits{0};
    std::atomic<int> lastParity{-1};
};

// A controller on a pty, and the link that searches for it.
struct SearchRig {
    PtyPair pty;
    FakeController fake{pty};
    FormatNotingLink link;

    // The controller understands only frames sent at format: the rate and
    // stop bits as the port holds them, parity and data bits (which a
    // pseudo-terminal does not keep) as the link was last opened with.
    void HearOnly(const CommFormat& format) {
        fake.SetHearing([this, format] {
            return pty.CurrentLineFormat() == LineOf(format) && link.lastParity == format.parity &&
                   link.lastDataBits == format.dataBits;
        });
    }
    // Steps until the search ends; the number of steps.
    int32_t Run(CommFormatSearch& search) {
        int32_t steps = 1;
        while (search.Step())
            ++steps;
        return steps;
    }
    ~SearchRig() {
        fake.Stop();
        link.Close();
    }
};

TEST(CommFormatSearch, FindsTheRowTheControllerHears) {
    struct Case {
        CommFormat controller;
        bool specifyStation;
        int32_t row;
    };
    const Case cases[] = {
        {{9600, 8, 0, 2}, false, 0},   // the first row, whatever the user chose
        {{9600, 8, 2, 1}, false, 2},   // even parity
        {{38400, 8, 1, 1}, false, 7},  // odd parity: the eighth tick
        {{9600, 8, 0, 1}, false, 12},  // not taken for 9600 8E1 (row 2)
        {{19200, 8, 0, 1}, true, 13},  // one stop bit is tried after the two-stop rows
        {{115200, 8, 0, 1}, true, 19}, // the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SearchRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.fake.SetStation(7);
        rig.HearOnly(c.controller);
        rig.fake.Start();
        CommFormatSearch search(rig.link, rig.pty.SlavePath(), c.specifyStation, 7);

        EXPECT_EQ(rig.Run(search), c.row + 1);
        EXPECT_TRUE(search.Finished());
        EXPECT_TRUE(search.Found());
        EXPECT_EQ(search.Row(), c.row);
        EXPECT_EQ(search.Progress(), c.row + 1);
        EXPECT_EQ(search.FoundFormat(), c.controller);
        // The link stays open at the format that answered.
        EXPECT_TRUE(rig.link.IsOpen());
        EXPECT_EQ(rig.pty.CurrentLineFormat(), LineOf(c.controller));
        EXPECT_EQ(rig.link.GetParity(), EParity(c.controller.parity));
        // The station query answers with the controller's station in byte 3.
        if (!c.specifyStation) {
            EXPECT_EQ(search.Reply()[3], 7);
        }
        // One request per row, each the same.
        const auto frames = rig.fake.Frames();
        ASSERT_EQ(frames.size(), size_t(c.row + 1));
        for (const auto& frame : frames) {
            if (c.specifyStation) {
                const auto echo = EchoRequest(7);
                EXPECT_EQ(frame.bytes, std::vector<uint8_t>(echo.begin(), echo.end()));
            } else {
                const auto query = StationQueryRequest();
                EXPECT_EQ(frame.bytes, std::vector<uint8_t>(query.begin(), query.end()));
            }
        }
    }
}

TEST(CommFormatSearch, EndsNotFoundAfterTheLastRow) {
    SearchRig rig;
    ASSERT_TRUE(rig.pty.Ok());
    rig.HearOnly({9600, 7, 2, 1}); // a format the table does not hold
    rig.fake.Start();
    CommFormatSearch search(rig.link, rig.pty.SlavePath(), false, 1);

    EXPECT_EQ(rig.Run(search), kCommFormatRows);
    EXPECT_TRUE(search.Finished());
    EXPECT_FALSE(search.Found());
    EXPECT_EQ(search.Progress(), kCommFormatRows);
    EXPECT_EQ(rig.fake.Frames().size(), size_t(kCommFormatRows));
    // Once ended, a further tick tries nothing.
    EXPECT_FALSE(search.Step());
    EXPECT_EQ(rig.fake.Frames().size(), size_t(kCommFormatRows));
}

TEST(CommFormatSearch, FailedOpenEndsTheSearchAtOnce) {
    CPlcLink link;
    CommFormatSearch search(link, "/nonexistent/ttyQV0", false, 1);
    EXPECT_FALSE(search.Step());
    EXPECT_TRUE(search.Finished());
    EXPECT_FALSE(search.Found());
    EXPECT_EQ(search.Progress(), 0);
    EXPECT_EQ(search.Row(), 0);
    EXPECT_FALSE(search.Step());
}

// A reply that arrives but is not the answer expected does not end the
// search: a controller that hears every format fails its first reply, and
// the next row is found.
TEST(CommFormatSearch, OnlyTheExpectedReplyCounts) {
    struct Case {
        const char* name;
        bool specifyStation;
        uint8_t function;
        Fault fault;
    };
    const Case cases[] = {
        {"query, wrong function", false, 0x11, Fault::WrongFunction},
        {"query, exception", false, 0x11, Fault::Exception},
        {"query, bad CRC", false, 0x11, Fault::BadCrc},
        {"query, cut", false, 0x11, Fault::Truncated},
        {"echo, wrong function", true, 0x08, Fault::WrongFunction},
        {"echo, exception", true, 0x08, Fault::Exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.fake.FailFunction(c.function, 0, c.fault);
        rig.fake.Start();
        CommFormatSearch search(rig.link, rig.pty.SlavePath(), c.specifyStation, 1);
        EXPECT_TRUE(search.Step());
        EXPECT_FALSE(search.Found());
        EXPECT_EQ(search.Row(), 1);
        EXPECT_FALSE(search.Step());
        EXPECT_TRUE(search.Found());
        EXPECT_EQ(search.Row(), 1);
    }
}

TEST(CommFormatSearch, CancelEndsWithoutAResult) {
    // Between ticks: nothing more is sent.
    {
        SearchRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        rig.HearOnly({9600, 8, 1, 1});
        rig.fake.Start();
        CommFormatSearch search(rig.link, rig.pty.SlavePath(), false, 1);
        EXPECT_TRUE(search.Step());
        search.Cancel();
        EXPECT_FALSE(search.Step());
        EXPECT_TRUE(search.Finished());
        EXPECT_TRUE(search.Cancelled());
        EXPECT_FALSE(search.Found());
        EXPECT_EQ(rig.fake.Frames().size(), 1u);
    }
    // While the request of the row that answers is in flight: the answer
    // does not count.
    {
        SearchRig rig;
        ASSERT_TRUE(rig.pty.Ok());
        // Cancelled from the controller's side as the request arrives,
        // before it is answered.
        std::atomic<CommFormatSearch*> inFlight{nullptr};
        rig.fake.SetArrival([&inFlight](const FakeController::Frame& frame) {
            if (CommFormatSearch* search = inFlight.load(); search && frame.Function() == 0x11)
                search->Cancel();
        });
        rig.fake.Start();
        CommFormatSearch search(rig.link, rig.pty.SlavePath(), false, 1);
        inFlight = &search;
        EXPECT_FALSE(search.Step());
        EXPECT_TRUE(search.Finished());
        EXPECT_FALSE(search.Found());
        EXPECT_EQ(rig.fake.Frames().size(), 1u);
    }
}

TEST(CommFormatSearch, CurrentFormatText) {
    const std::map<int32_t, std::string> texts = {
        {kMsgParityNone, "无"},
        {kMsgParityOdd, "奇"},
        {kMsgParityEven, "偶"},
        {kMsgCurrentFormat, "当前波特率为%d,%d位数据位,%s校验,%d位停止位!"},
    };
    SetResourceStringProvider([&](int32_t id) { return texts.at(id); });
    struct Case {
        CommFormat format;
        const char* text;
    };
    const Case cases[] = {
        {SearchFormatTable()[2], "当前波特率为9600,8位数据位,偶校验,1位停止位!"},
        {SearchFormatTable()[7], "当前波特率为38400,8位数据位,奇校验,1位停止位!"},
        {SearchFormatTable()[16], "当前波特率为115200,8位数据位,无校验,2位停止位!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrentFormatText(c.format), c.text);
    // A text with fewer placeholders, or a literal percent, is filled safely.
    SetResourceStringProvider(
        [](int32_t id) -> std::string { return id == kMsgCurrentFormat ? "%d%% %s %d %d %d %s" : "x"; });
    EXPECT_EQ(CurrentFormatText({9600, 8, 0, 2}), "9600% 8 x 2  ");
    SetResourceStringProvider({});
}

} // namespace
} // namespace qv::test
