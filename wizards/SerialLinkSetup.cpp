/*
 * Writes numbers as K constants, so 16 gives "K16", and brings typed operands into their stored
 * form.
 */
#include "wizards/SerialLinkSetup.h"

#include "core/statement/OperandText.h"
#include "platform/ByteString.h"

namespace qv::wizards {

std::string ConstantOperand(long long value) {
    return "K" + std::to_string(value);
}

std::string GeneratedOperand(const std::string& text) {
    return NormalizeOperandText(ToUpper(text), 0);
}

} // namespace qv::wizards
