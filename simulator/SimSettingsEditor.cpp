/*
 * Edits the rule list by 1-based number, with Rule() as the range check that DeleteRule also
 * relies on.
 */
#include "simulator/SimSettingsEditor.h"

namespace qv {

int32_t SimSettingsEditor::AddRule() {
    if (m_rules.size() >= kMaxSimInputRules) return 0;
    m_rules.push_back(NewSimInputRule());
    return Count();
}

int32_t SimSettingsEditor::DeleteRule(int32_t number) {
    if (!Rule(number)) return 0;
    m_rules.erase(m_rules.begin() + (number - 1));
    // Deleting rule 3 of 3 leaves a count of 2, so 2 is returned.
    return number <= Count() ? number : Count();
}

SimulationInputRule* SimSettingsEditor::Rule(int32_t number) {
    return number >= 1 && number <= Count() ? &m_rules[size_t(number - 1)] : nullptr;
}

const SimulationInputRule* SimSettingsEditor::Rule(int32_t number) const {
    return number >= 1 && number <= Count() ? &m_rules[size_t(number - 1)] : nullptr;
}

} // namespace qv
