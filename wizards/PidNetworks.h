#pragma once
// The PID wizard: its dialog's values, the action word, the checks of Finish
// and the two networks it writes (loading the target value and the
// parameter block, then running PID).
#include "wizards/GeneratedNetwork.h"

#include <string>

namespace qv::wizards {

struct PidSettings {
    std::string target = "D0";
    std::string measured = "D1";
    std::string parameter = "D100";
    std::string output = "D50";
    std::string condition1 = "LD X0"; // drives PID
    std::string condition2 = "LD X0"; // loads the parameter block
    int targetValue = 0;
    int samplingTime = 1000;
    bool reverseAction = false;
    bool inputChangeAlarm = false;
    bool outputChangeAlarm = false;
    bool autotuning = false;
    bool outputLimits = false;
    int inputFilter = 0;
    int proportionalGain = 150;
    int integralTime = 100;
    int derivativeGain = 0;
    int derivativeTime = 20;
    int inputIncreaseAlarm = 0;
    int inputDecreaseAlarm = 0;
    int outputIncreaseAlarm = 0;
    int outputDecreaseAlarm = 0;
    int outputUpperLimit = 0;
    int outputLowerLimit = 0;
};

// Bit 0 reverse action, 1 input change alarm, 2 output change alarm, 4
// autotuning, 5 output limits.
unsigned PidActionWord(const PidSettings& settings);

// "%d", "%d": after 62849, the block's words and the last parameter register
// that keeps the block within D0-D7999.
inline constexpr int32_t kMsgPidBlockRange = 70655;

// The operand field Finish refuses first (message 62849), in the order
// parameter, target, output, measured value, then the parameter block's end
// beyond D7999.
enum class PidOperandFault { None, Parameter, Target, Output, Measured, BlockEnd };
PidOperandFault CheckPidOperands(const PidSettings& settings);

// Network 1: MOV of the target value, then the block words in their fixed
// order (gains and times last, only without autotuning). Network 2: PID.
WizardNetworks BuildPidNetworks(const PidSettings& settings);

} // namespace qv::wizards
