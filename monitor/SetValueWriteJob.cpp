/*
 * Carries out one prepared write, either over Modbus or in the simulator, and reports both whether
 * it was written and which message to show. Both paths switch on the kind of write: on and off go
 * straight out, an invert reads the present state first, and a word is split or widened by its
 * type. The address serves the controller path, the device text the simulator path. A simulator
 * refusal gives neither a message nor a written flag, so callers can't take message 0 for success.
 */
#include "monitor/SetValueWriteJob.h"

#include "monitor/MonitorModbusExchange.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimRunController.h"

#include <vector>

namespace qv {

namespace {

bool SetValueTwoRegisters(int32_t type) {
    return type == SetValueType::Signed32 || type == SetValueType::Float;
}

} // namespace

SetValueWriteResult RunControllerSetValue(OnlineState& online, const SetValueWrite& write) {
    SetValueWriteResult result;
    const uint16_t address = uint16_t(write.address);
    switch (write.kind) {
    case SetValueWrite::Kind::BitOn:
    case SetValueWrite::Kind::BitOff:
        result.message = MonitorWriteCoil(online, address, write.kind == SetValueWrite::Kind::BitOn);
        break;
    case SetValueWrite::Kind::BitInvert: {
        // The state comes from the byte of 8 coils holding it; without it
        // nothing is written (a cleared buffer would say "off" and force the
        // coil on).
        std::vector<uint8_t> bits;
        // The read starts at a multiple of 8: for coil 13 it asks for coils 8 to 15, and the
        // wanted state is bit 5 of the byte. That byte may be looked at only after the message has
        // proved to be 0.
        result.message = MonitorReadCoils(online, uint16_t(address - address % 8), 8, bits);
        if (result.message != 0) return result;
        const bool on = (bits[0] >> (address % 8) & 1) != 0;
        result.message = MonitorWriteCoil(online, address, !on);
        break;
    }
    case SetValueWrite::Kind::Word:
        // The low word goes to the lower register: 0x00012345 is sent as 0x2345, then 0x0001.
        if (SetValueTwoRegisters(write.type))
            result.message = MonitorWriteRegisters(
                online, address, {uint16_t(write.value & 0xFFFF), uint16_t(write.value >> 16)});
        else
            result.message = MonitorWriteRegister(online, address, uint16_t(write.value & 0xFFFF));
        break;
    }
    result.written = result.message == 0;
    return result;
}

SetValueWriteResult RunSimulatedSetValue(SimRunController& simulator, const SetValueWrite& write) {
    SetValueWriteResult result;
    SimWriteResult outcome = SimWriteResult::Refused;
    switch (write.kind) {
    case SetValueWrite::Kind::BitOn:
    case SetValueWrite::Kind::BitOff:
        outcome = simulator.WriteOperand(write.device, write.kind == SetValueWrite::Kind::BitOn ? 1 : 0, 0);
        break;
    case SetValueWrite::Kind::BitInvert:
        // Reading and writing inside one EditImage call keeps the invert a single edit of the
        // image. If either operand call fails, outcome stays Refused; a false return from
        // EditImage itself counts as the time-out.
        if (!simulator.EditImage([&](SimRunState& state) {
                CSimCpu cpu(state);
                int32_t on = 0;
                if (cpu.ReadOperand(write.device, on, 0) &&
                    cpu.WriteOperand(write.device, on == 0 ? 1 : 0, 0))
                    outcome = SimWriteResult::Written;
            }))
            outcome = SimWriteResult::TimedOut;
        break;
    case SetValueWrite::Kind::Word: {
        // 16-bit signed values sign-extended, unsigned ones as they are.
        const int32_t value = write.type == SetValueType::Signed16 ? int32_t(int16_t(write.value & 0xFFFF))
                                                                   : int32_t(write.value);
        outcome = simulator.WriteOperand(write.device, value, SetValueTwoRegisters(write.type) ? 32 : 16);
        break;
    }
    }
    result.written = outcome == SimWriteResult::Written;
    if (outcome == SimWriteResult::TimedOut) result.message = kSimImageBusyText;
    return result;
}

} // namespace qv
