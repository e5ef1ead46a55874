// The monitor's writes against the fake controller: a write is done only
// when its reply echoes the whole request, as a read is taken only when its
// reply holds what was asked for.
#include "monitor/MonitorModbusExchange.h"
#include "link/OnlineState.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qv::test {
namespace {

TEST(MonitorModbusExchange, AWriteIsDoneOnlyWhenItsWholeEchoComesBack) {
    const struct {
        const char* name;
        std::optional<size_t> changedByte; // none: the exact echo
    } echoes[] = {
        {"exact echo", std::nullopt},       {"another station", 0},   {"another function", 1},
        {"address, high byte", 2},          {"address, low byte", 3}, {"value or quantity, high byte", 4},
        {"value or quantity, low byte", 5},
    };
    const struct {
        const char* name;
        std::function<int32_t(OnlineState&)> write;
        int32_t refused;
    } writes[] = {
        {"coil (5)", [](OnlineState& s) { return MonitorWriteCoil(s, 0x0500, true); }, kMonitorWriteCoilText},
        {"register (6)", [](OnlineState& s) { return MonitorWriteRegister(s, 0x1000, 0x1234); },
         kMonitorWriteRegisterText},
        {"registers (16)",
         [](OnlineState& s) {
             return MonitorWriteRegisters(s, 0x1000, {0x86A0, 0x0001});
         },
         kMonitorWriteRegistersText},
    };
    for (bool ascii : {false, true})
        for (const auto& w : writes)
            for (const auto& e : echoes) {
                FakeLinkRig rig;
                ASSERT_TRUE(rig.Connect(Transport::Pty, ascii));
                if (e.changedByte)
                    rig.Fake().EditReply(
                        0, [at = *e.changedByte](std::vector<uint8_t>& reply) { reply[at] ^= 0x01; });
                EXPECT_EQ(w.write(rig.state), e.changedByte ? w.refused : 0)
                    << w.name << ", " << e.name << (ascii ? ", ascii" : ", rtu");
            }
}

} // namespace
} // namespace qv::test
