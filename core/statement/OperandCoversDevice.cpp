/*
 * Splits the operand with ParseOperandList and compares each token with the device, so an operand
 * without tokens covers nothing.
 */
#include "core/statement/OperandCoversDevice.h"

#include "core/statement/StatementText.h"

#include <string>
#include <vector>

namespace qv {

bool OperandCoversDevice(std::string_view device, std::string_view operand) {
    std::vector<std::string> tokens;
    ParseOperandList(operand, tokens);
    for (const std::string& token : tokens)
        if (token == device) return true;
    return false;
}

} // namespace qv
