/*
 * Checks the PID operands and writes two networks, one that loads the target value and parameter
 * block and one that runs PID. CheckPidOperands should return None before BuildPidNetworks is
 * called, since the builder does not check its registers again. PidActionWord packs the option
 * flags, and the same flags decide which optional words are loaded.
 */
#include "wizards/PidNetworks.h"

#include "platform/ByteString.h"
#include "wizards/PidOperandRules.h"
#include "wizards/SerialLinkSetup.h"

namespace qv::wizards {

// Bit 3 is left clear. Reverse action with output limits gives 0x01 + 0x20 = 0x21.
unsigned PidActionWord(const PidSettings& s) {
    return (s.reverseAction ? 0x01u : 0u) | (s.inputChangeAlarm ? 0x02u : 0u) |
           (s.outputChangeAlarm ? 0x04u : 0u) | (s.autotuning ? 0x10u : 0u) | (s.outputLimits ? 0x20u : 0u);
}

PidOperandFault CheckPidOperands(const PidSettings& s) {
    if (!IsPidDataRegister(s.parameter)) return PidOperandFault::Parameter;
    if (!IsPidDataRegister(s.target)) return PidOperandFault::Target;
    if (!IsPidDataRegister(s.output)) return PidOperandFault::Output;
    if (!IsPidDataRegister(s.measured)) return PidOperandFault::Measured;
    std::string blockEnd;
    // The parameter has already passed as a D register, so a failure here can only mean that the
    // last word of the block lies too high.
    if (!OffsetPidOperand(s.parameter, kPidBlockWords - 1, blockEnd)) return PidOperandFault::BlockEnd;
    return PidOperandFault::None;
}

WizardNetworks BuildPidNetworks(const PidSettings& s) {
    WizardNetwork load{ToUpper(s.condition2),
                       false,
                       {{{"MOV", ConstantOperand(s.targetValue), GeneratedOperand(s.target)}}}};
    // A word of the block: the parameter register plus the offset. Finish has
    // checked that the whole block lies within D0-D7999.
    auto word = [&](long long value, int offset, bool hex = false) {
        // OffsetPidOperand leaves its output untouched on failure, so an unchecked block would
        // send the word to the base register. Normally D100 with offset 20 gives D120.
        std::string operand = s.parameter;
        OffsetPidOperand(s.parameter, offset, operand);
        load.outputs.push_back(
            {{"MOV", GeneratedOperand(hex ? Format("H%llX", value) : ConstantOperand(value)),
              GeneratedOperand(operand)}});
    };
    word(s.samplingTime, 0);
    word(PidActionWord(s), 1, true);
    word(s.inputFilter, 2);
    word(s.derivativeGain, 5);
    if (s.inputChangeAlarm) {
        word(s.inputIncreaseAlarm, 20);
        word(s.inputDecreaseAlarm, 21);
    }
    if (s.outputChangeAlarm) {
        word(s.outputIncreaseAlarm, 22);
        word(s.outputDecreaseAlarm, 23);
    }
    if (s.outputLimits) {
        word(s.outputUpperLimit, 22);
        word(s.outputLowerLimit, 23);
    }
    // With autotuning on, offsets 3, 4 and 6 are not written, so this network cannot overwrite the
    // gain and times held there.
    if (!s.autotuning) {
        word(s.proportionalGain, 3);
        word(s.integralTime, 4);
        word(s.derivativeTime, 6);
    }

    WizardNetwork run{ToUpper(s.condition1),
                      false,
                      {{{"PID", GeneratedOperand(s.target), GeneratedOperand(s.measured),
                         GeneratedOperand(s.parameter), GeneratedOperand(s.output)}}}};
    return {load, run};
}

} // namespace qv::wizards
