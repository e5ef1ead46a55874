#pragma once
// The condition statements of the wizard pages ("LD X10", "LDP M100"): how a
// page writes one from its lists and number, and whether the conversion
// library accepts it.
#include <cstdint>
#include <string>

namespace qv::wizards {

// Mnemonic, one blank, device letter and the number in decimal, upper-cased.
std::string WizardConditionStatement(const std::string& mnemonic, const std::string& letter, int32_t number);

// True when the conversion library encodes the statement into at least one
// code word; false for an empty text.
bool IsValidWizardStatement(const std::string& statement);

} // namespace qv::wizards
