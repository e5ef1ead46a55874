#include "wizards/SerialLinkSetup.h"

#include "core/statement/OperandText.h"
#include "platform/ByteString.h"

namespace qv::wizards {

WizardOutput CommSetupOutput(const SerialLinkSetup& setup, int modelFamily) {
    return {{"MOV", GeneratedOperand(CommFormatOperand(CommFormatWord(setup.format, modelFamily))),
             CommFormatRegister(setup.portIndex)}};
}

std::string ConstantOperand(long long value) {
    return "K" + std::to_string(value);
}

std::string GeneratedOperand(const std::string& text) {
    return NormalizeOperandText(ToUpper(text), 0);
}

} // namespace qv::wizards
