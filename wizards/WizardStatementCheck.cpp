/*
 * Composes a condition text from its parts and asks the conversion library whether it encodes; an
 * empty text is refused without calling the library.
 */
#include "wizards/WizardStatementCheck.h"

#include "core/services/CVorbixLib.h"
#include "platform/ByteString.h"

namespace qv::wizards {

std::string WizardConditionStatement(const std::string& mnemonic, const std::string& letter, int32_t number) {
    return ToUpper(mnemonic + " " + letter + std::to_string(number));
}

bool IsValidWizardStatement(const std::string& statement) {
    if (statement.empty()) return false;
    return GetVorbixLib().IsValidStatement(statement) != 0;
}

} // namespace qv::wizards
