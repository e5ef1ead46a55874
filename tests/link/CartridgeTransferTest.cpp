// The memory cartridge commands against the fake controller: the checks
// before the copy, the password, the cartridge number, the fixed wait with
// the line held and the completion reply.
#include "link/CartridgeTransfer.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using CartridgeTransferBytes = std::vector<uint8_t>;
using Calls = std::vector<std::string>;

constexpr uint16_t kMv300 = 0x1201;
constexpr uint16_t kMv200 = 0x1101;
constexpr uint16_t kVb8 = 0x1000;
constexpr uint16_t kQh = 0x41;

// Whether another thread could take the line now.
bool LineFree() {
    return std::async(std::launch::async,
                      [] {
                          std::unique_lock lock(LinkMutex(), std::try_to_lock);
                          return lock.owns_lock();
                      })
        .get();
}

class RecordingCartridgeHost : public CartridgeHost {
public:
    void ShowMessage(int32_t id) override {
        Note("msg " + std::to_string(id));
        lineFreeAtMessage = LineFree();
    }
    bool AskPassword(std::string& text) override {
        Note("password");
        if (password.empty()) return false;
        text = password;
        return true;
    }
    int32_t PasswordUnlocked() override { return unlocked; }
    bool ChooseCartridgeNumber(int32_t& c, int32_t& n) override {
        Note("number");
        if (onChoose) onChoose();
        if (choice < 0) return false;
        c = choice;
        n = number;
        return true;
    }
    void ShowProgress(int32_t upper, int32_t textId) override {
        Note("show " + std::to_string(upper) + " " + std::to_string(textId));
    }
    void SetProgress(int32_t position) override { positions.push_back(position); }
    void HideProgress() override { Note("hide"); }
    void Pause(uint32_t ms) override {
        pauses.push_back(ms);
        if (ms == 1500 || ms == 1000) lineHeldInWait = lineHeldInWait && !LineFree();
    }

    // The calls other than positions and pauses, in order.
    Calls calls;
    std::vector<int32_t> positions;
    std::vector<uint32_t> pauses;
    std::string password;
    int32_t unlocked = 0;
    int32_t choice = 0;
    int32_t number = 1;
    std::function<void()> onChoose;
    bool lineFreeAtMessage = false;
    bool lineHeldInWait = true;

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

struct CartridgeRig : FakeLinkRig {
    bool Start(uint16_t model, uint16_t version) {
        if (!Connect(Transport::Pty)) return false;
        Fake().SetModelCode(model);
        Fake().SetVersion(version);
        return true;
    }
    // The cartridge commands that reached the controller.
    std::vector<CartridgeTransferBytes> CartridgeCommands() const {
        std::vector<CartridgeTransferBytes> found;
        for (const auto& f : fake->Frames())
            if (f.bytes.size() == 8 && f.bytes[1] == 0x6C && f.bytes[2] == 0xFF && f.bytes[3] == 0x04)
                found.push_back(f.bytes);
        return found;
    }
};

CartridgeTransferBytes CartridgeCommand(uint8_t n) {
    return WithCrc({0x01, 0x6C, 0xFF, 0x04, 0x00, n});
}

std::vector<int32_t> Upto(int32_t count) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < count; ++i)
        v.push_back(i);
    return v;
}

TEST(CartridgeTransfer, PlcToCartridgeWaitsThirtyPausesWithTheLineHeld) {
    CartridgeRig rig;
    ASSERT_TRUE(rig.Start(kMv300, 16));
    RecordingCartridgeHost host;
    PlcToCartridge(rig.state, host);

    EXPECT_EQ(host.calls, (Calls{"show 30 62857", "hide", "msg 61689"}));
    EXPECT_EQ(host.positions, Upto(30));
    EXPECT_EQ(host.pauses, std::vector<uint32_t>(30, 1500));
    EXPECT_TRUE(host.lineHeldInWait);
    EXPECT_TRUE(host.lineFreeAtMessage);
    EXPECT_EQ(rig.CartridgeCommands(), std::vector<CartridgeTransferBytes>{CartridgeCommand(255)});
}

TEST(CartridgeTransfer, CartridgeToPlcSendsZeroAndWaitsTwentyPauses) {
    CartridgeRig rig;
    ASSERT_TRUE(rig.Start(kVb8, 20));
    rig.Fake().DelayCartridgeCompletion(100); // well inside the reply time-out
    RecordingCartridgeHost host;
    CartridgeToPlc(rig.state, host);

    // No password and no number in this direction.
    EXPECT_EQ(host.calls, (Calls{"show 20 62858", "hide", "msg 62822"}));
    EXPECT_EQ(host.positions, Upto(20));
    std::vector<uint32_t> pauses(21, 1000);
    pauses[0] = 0; // before the command goes out
    EXPECT_EQ(host.pauses, pauses);
    EXPECT_TRUE(host.lineHeldInWait);
    EXPECT_EQ(rig.CartridgeCommands(), std::vector<CartridgeTransferBytes>{CartridgeCommand(0)});
}

TEST(CartridgeTransfer, TheCartridgeNumberDependsOnFamilyAndVersion) {
    const struct {
        const char* name;
        uint16_t model;
        uint16_t version;
        int32_t choice; // -1: Cancel
        int32_t number;
        bool asks;
        int32_t sent; // -1: nothing sent
    } cases[] = {
        {"VB8 18, number 3", kVb8, 18, 1, 3, true, 3},
        {"VB8 18, no number", kVb8, 18, 0, 3, true, 255},
        {"VB8 17", kVb8, 17, 1, 3, false, 255},
        {"MV200 16", kMv200, 16, 1, 3, false, 255},
        {"MV200 17", kMv200, 17, 1, 7, true, 7},
        {"MV300 17, number 255", kMv300, 17, 1, 255, true, 255},
        {"MV300 17, cancelled", kMv300, 17, -1, 3, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartridgeRig rig;
        ASSERT_TRUE(rig.Start(c.model, c.version));
        RecordingCartridgeHost host;
        host.choice = c.choice;
        host.number = c.number;
        PlcToCartridge(rig.state, host);
        EXPECT_EQ(!host.calls.empty() && host.calls.front() == "number", c.asks);
        if (c.sent < 0) {
            EXPECT_EQ(host.calls, Calls{"number"}); // Cancel ends quietly
            EXPECT_TRUE(rig.CartridgeCommands().empty());
        } else {
            EXPECT_EQ(rig.CartridgeCommands(), std::vector<CartridgeTransferBytes>{CartridgeCommand(uint8_t(c.sent))});
            EXPECT_EQ(host.calls.back(), "msg 61689");
        }
    }
}

TEST(CartridgeTransfer, ThePasswordIsAskedByLevel) {
    const struct {
        const char* name;
        uint16_t levelWord;
        int32_t unlocked;
        bool asks;
    } cases[] = {
        {"level 0", 0, 0, false},        {"level 4", 4, 0, false},           {"level 2", 2, 1, true},
        {"level 5, locked", 5, 0, true}, {"level 5, unlocked", 5, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartridgeRig rig;
        ASSERT_TRUE(rig.Start(kVb8, 12));
        rig.Fake().SetPassword("12345678", 1);
        rig.Fake().SetWord(FakeController::Area::Data, 0xF0EA, c.levelWord);
        RecordingCartridgeHost host;
        host.unlocked = c.unlocked;
        host.password = "12345678";
        PlcToCartridge(rig.state, host);
        EXPECT_EQ(!host.calls.empty() && host.calls.front() == "password", c.asks);
        EXPECT_EQ(rig.Fake().Unlocked(), c.asks);
        EXPECT_EQ(host.calls.back(), "msg 61689");
    }
}

TEST(CartridgeTransfer, RefusalsEndBeforeTheCartridgeCommand) {
    enum Direction { ToCartridge, FromCartridge, Both };
    const struct {
        const char* name;
        Direction direction;
        uint16_t model;
        uint16_t version;
        std::function<void(CartridgeRig&, RecordingCartridgeHost&)> setup;
        std::string message;
    } cases[] = {
        {"QH family", Both, kQh, 20, nullptr, "msg 62827"},
        {"version 11", Both, kVb8, 11, nullptr, "msg 62828"},
        {"running", Both, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost&) {
             uint8_t run[8];
             BuildSystemCommand(1, 'R', 'U', run);
             uint8_t reply[8] = {};
             rig.Link().CommandSend(run, 8, reply, 8);
         },
         "msg 62821"},
        {"model read times out", Both, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost&) { rig.Fake().FailFunction(0x03, 0, Fault::NoReply); },
         "msg 61459"},
        {"model reply of another kind", Both, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost&) {
             rig.Fake().FailFunction(0x03, 0, Fault::Exception);
         },
         "msg 61489"},
        {"version reply with a bad CRC", Both, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost&) { rig.Fake().FailFunction(0x03, 1, Fault::BadCrc); },
         "msg 61488"},
        {"status of another kind", Both, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost&) {
             rig.Fake().FailFunction(0x6C, 0, Fault::Exception);
         },
         "msg 61517"},
        {"level of another kind", ToCartridge, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost&) {
             rig.Fake().FailFunction(0x6B, 0, Fault::Exception);
         },
         "msg 62722"},
        {"password cancelled", ToCartridge, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost& host) {
             rig.Fake().SetPassword("12345678", 2);
             host.password.clear();
         },
         "msg 62730"},
        {"password refused", ToCartridge, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost& host) {
             rig.Fake().SetPassword("12345678", 2);
             host.password = "87654321";
         },
         "msg 62727"},
        {"not eight digits", ToCartridge, kVb8, 12,
         [](CartridgeRig& rig, RecordingCartridgeHost& host) {
             rig.Fake().SetPassword("12345678", 2);
             host.password = "1234";
         },
         "msg 62727"},
    };
    for (const auto& c : cases) {
        for (Direction d : {ToCartridge, FromCartridge}) {
            if (c.direction != Both && c.direction != d) continue;
            SCOPED_TRACE(std::string(c.name) +
                         (d == ToCartridge ? ", PLC to cartridge" : ", cartridge to PLC"));
            CartridgeRig rig;
            ASSERT_TRUE(rig.Start(c.model, c.version));
            RecordingCartridgeHost host;
            if (c.setup) c.setup(rig, host);
            if (d == ToCartridge)
                PlcToCartridge(rig.state, host);
            else
                CartridgeToPlc(rig.state, host);
            ASSERT_FALSE(host.calls.empty());
            EXPECT_EQ(host.calls.back(), c.message);
            EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                                    [](const std::string& s) { return s.starts_with("msg"); }),
                      1);
            EXPECT_TRUE(rig.CartridgeCommands().empty());
            EXPECT_TRUE(host.pauses.empty());
        }
    }
}

TEST(CartridgeTransfer, NotConnectedSendsNothing) {
    OnlineState offline;
    RecordingCartridgeHost host;
    PlcToCartridge(offline, host);
    CartridgeToPlc(offline, host);
    EXPECT_EQ(host.calls, (Calls{"msg 61486", "msg 61486"}));
}

TEST(CartridgeTransfer, AnUnsoundCompletionGivesTheDirectionsFailure) {
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"no completion", Fault::NoReply},
        {"wrong CRC", Fault::BadCrc},
        {"cut short", Fault::Truncated},
        {"another kind", Fault::Exception},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool toCartridge : {true, false}) {
            CartridgeRig rig;
            ASSERT_TRUE(rig.Start(kMv300, 16));
            // The status reply is the first 0x6C frame, the command the second.
            rig.Fake().FailFunction(0x6C, 1, c.fault);
            RecordingCartridgeHost host;
            if (toCartridge)
                PlcToCartridge(rig.state, host);
            else
                CartridgeToPlc(rig.state, host);
            EXPECT_EQ(host.calls.back(), toCartridge ? "msg 61545" : "msg 61546");
            EXPECT_TRUE(host.lineFreeAtMessage);
            EXPECT_EQ(rig.CartridgeCommands().size(), 1u);
        }
    }
}

// Another exchange that keeps the line past the bounded wait: the command
// gives up with its failure message and writes nothing.
TEST(CartridgeTransfer, ALineHeldElsewhereEndsInTheFailureMessage) {
    CartridgeRig rig;
    ASSERT_TRUE(rig.Start(kMv300, 17));
    std::promise<void> taken;
    std::promise<void> release;
    std::thread holder;
    RecordingCartridgeHost host;
    host.choice = 0;
    host.onChoose = [&] {
        holder = std::thread([&] {
            std::lock_guard lock(LinkMutex());
            taken.set_value();
            release.get_future().wait();
        });
        taken.get_future().wait();
    };
    PlcToCartridge(rig.state, host);
    release.set_value();
    holder.join();
    EXPECT_EQ(host.calls, (Calls{"number", "msg 61545"}));
    EXPECT_EQ(host.pauses.size(), size_t(kCartridgeLineWaitMs / kCartridgeLineStepMs));
    EXPECT_TRUE(rig.CartridgeCommands().empty());
}

} // namespace
} // namespace qv::test
