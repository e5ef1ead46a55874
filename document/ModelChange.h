#pragma once
// The change of a project's controller model: the model chosen by name
// becomes the current one only when the project fits it. The checks run in a
// fixed order (device value tables, used devices, instructions, VB8-only
// instructions, expansion modules); the first that fails shows its message
// and puts the previous model code, family and device limits back.
#include "core/controller/ControllerModel.h"
#include "document/ModelChangeTarget.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

enum class ModelChangeOutcome {
    NoSuchModel, // the name matches no model: nothing changed
    Changed,     // the model and family are the new ones
    Refused,     // a check failed: the previous model is back
};

// Message numbers of the refusals, in check order.
namespace ModelChangeMessage {
enum : int32_t {
    TableOutOfRange = 62771,
    DeviceOutOfRange = 62926, // formatted with the failing device
    InstructionUnavailable = 62896,
    VB8OnlyInstruction = 62920,
    ExpansionModuleUnfit = 62925,
};
}

struct ModelChangeResult {
    ModelChangeOutcome outcome = ModelChangeOutcome::NoSuchModel;
    int32_t messageId = 0;     // the refusal shown, 0 when none
    std::string failingDevice; // with DeviceOutOfRange
    // The family changed, so the project tree is to be rebuilt.
    bool familyChanged = false;
};

// Changes model to the model named modelName (the name the text service gives
// its code, byte for byte) after checking that target fits it; a refusal is
// shown through the UI services.
ModelChangeResult ChangeModel(std::string_view modelName, ModelChangeTarget& target, CControllerModel& model);

} // namespace qv
