// Forcing a bit from the ladder editor: the coil addresses of the devices,
// the read-then-write on the controller (against the fake controller), and
// the simulator image.
#include "editors/ladder/BitForcing.h"

#include "core/services/ResourceStrings.h"
#include "editors/ladder/CoilAddress.h"
#include "link/CModbusMaster.h"
#include "link/MessageWindow.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

using Area = test::FakeController::Area;
using Fault = test::FakeController::Fault;

TEST(CoilAddress, DevicesMapToTheirCoils) {
    const struct {
        const char* device;
        int32_t found;
        int32_t address;
    } cases[] = {
        {"X010", 1, 8},      {"X0", 1, 0},       {"X377", 1, 255},       {"Y0", 1, 256},
        {"Y17", 1, 271},     {"M0", 1, 512},     {"M1535", 1, 2047},     {"M1536", 1, 7424},
        {"M7679", 1, 13567}, {"M7680", 0, 0},    {"M8000", 1, 3840},     {"M8511", 1, 4351},
        {"M8512", 0, 0},     {"S1023", 1, 3071}, {"S1024", 1, 4352},     {"T5", 1, 3077},
        {"C255", 1, 3839},   {"C256", 1, 13568}, {"D0", 0, 0},           {"K1", 0, 0},
        {"X", 0, 0},         {"", 0, 0},         {"M12345678901", 0, 0}, {"T3 K10", 1, 3075},
    };
    for (const auto& c : cases) {
        int32_t address = 0;
        EXPECT_EQ(GetDeviceCoilAddress(c.device, address), c.found) << c.device;
        if (c.found) {
            EXPECT_EQ(address, c.address) << c.device;
        }
    }
    EXPECT_EQ(OctalToInt("777"), 511);
    EXPECT_EQ(OctalToInt(""), 0);
}

TEST(BitForcing, TheDeviceIsTheCellTextUpToItsFirstBlank) {
    EXPECT_EQ(ForcedDevice("T3 K10"), "T3");
    EXPECT_EQ(ForcedDevice("X0"), "X0");
    EXPECT_EQ(ForcedDevice(""), "");
}

// Messages by their string numbers.
class NumberedTexts {
public:
    NumberedTexts() {
        SetResourceStringProvider([](int32_t id) { return std::to_string(id); });
    }
    ~NumberedTexts() { SetResourceStringProvider({}); }
    NumberedTexts(const NumberedTexts&) = delete;
    NumberedTexts& operator=(const NumberedTexts&) = delete;
};

class SilentMessageWindow : public MessageWindow {
public:
    SilentMessageWindow() { SetMessageWindow(this); }
    ~SilentMessageWindow() override { SetMessageWindow(nullptr); }
    void ShowMessageWindow(const std::string&) override {}
};

class BitForcingOverTheLink : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_rig.Connect(test::Transport::Pty, false, 0, 200)); }

    ForceResult Force(const char* device) {
        CModbusMaster master(m_rig.state);
        ModbusCoilLink link(master);
        return ForceBitOverLink(device, 1, link);
    }

    NumberedTexts m_texts;
    test::ScriptedUiServices m_ui;
    SilentMessageWindow m_window;
    test::FakeLinkRig m_rig;
};

TEST_F(BitForcingOverTheLink, AnOffCoilIsSwitchedOnAndAnOnCoilOff) {
    // X010 is coil 8: the read covers coils 8 to 15.
    m_rig.Fake().SetWord(Area::Coil, 9, 1);
    EXPECT_EQ(Force("X010"), ForceResult::Forced);
    EXPECT_EQ(m_rig.Fake().Word(Area::Coil, 8), 1);
    EXPECT_EQ(m_rig.Fake().Word(Area::Coil, 9), 1) << "its neighbours stay";
    EXPECT_EQ(Force("X010"), ForceResult::Forced);
    EXPECT_EQ(m_rig.Fake().Word(Area::Coil, 8), 0);
    EXPECT_EQ(Force("M8000"), ForceResult::Forced);
    EXPECT_EQ(m_rig.Fake().Word(Area::Coil, 3840), 1);
    EXPECT_TRUE(m_ui.shown.empty());
}

TEST_F(BitForcingOverTheLink, ADeviceWithoutCoilShowsTheMessageAndSendsNothing) {
    EXPECT_EQ(Force("D0"), ForceResult::NotForceable);
    EXPECT_EQ(m_ui.shown, std::vector<std::string>{std::to_string(kInvalidDeviceMessage)});
    EXPECT_TRUE(m_rig.Fake().Frames().empty());
}

TEST_F(BitForcingOverTheLink, AFailedReadWritesNothing) {
    m_rig.Fake().FailFunction(0x01, 0, Fault::NoReply);
    EXPECT_EQ(Force("X010"), ForceResult::ReadFailed);
    EXPECT_EQ(m_rig.Fake().Word(Area::Coil, 8), 0);
    for (const auto& frame : m_rig.Fake().Frames())
        EXPECT_NE(frame.bytes.at(1), 0x05) << "a coil was written";
}

// An image of named values whose event may stay busy.
class FakeImage : public SimulatedImage {
public:
    bool AcquireImage(int32_t timeoutMs) override {
        waited = timeoutMs;
        return !busy;
    }
    void ReleaseImage() override { ++releases; }
    int32_t ReadOperand(const std::string& device) override { return values[device]; }
    void WriteOperand(const std::string& device, int32_t value) override { values[device] = value; }

    std::map<std::string, int32_t> values;
    bool busy = false;
    int32_t waited = 0;
    int32_t releases = 0;
};

TEST(BitForcingInTheSimulator, InvertsTheOperandAndLeavesABusyImageAlone) {
    FakeImage image;
    image.values["Y1"] = 5;
    EXPECT_EQ(ForceBitInSimulator("Y1", image), ForceResult::Forced);
    EXPECT_EQ(image.values["Y1"], 0);
    EXPECT_EQ(ForceBitInSimulator("Y1", image), ForceResult::Forced);
    EXPECT_EQ(image.values["Y1"], 1);
    EXPECT_EQ(image.waited, kSimulatedImageWaitMs);
    EXPECT_EQ(image.releases, 2);

    image.busy = true;
    EXPECT_EQ(ForceBitInSimulator("Y1", image), ForceResult::TimedOut);
    EXPECT_EQ(image.values["Y1"], 1);
    EXPECT_EQ(image.releases, 2) << "an image not acquired is not released";

    test::ScriptedUiServices ui;
    image.busy = false;
    EXPECT_EQ(ForceBitInSimulator("D0", image), ForceResult::NotForceable);
    EXPECT_TRUE(ui.shown.empty()) << "the simulator refuses silently";
    EXPECT_EQ(image.values.count("D0"), 0u);
}

} // namespace
} // namespace qv
