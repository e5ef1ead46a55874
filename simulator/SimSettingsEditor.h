#pragma once
// The simulation settings dialog's own copy of the input rules and what its
// buttons do to it. A rule is addressed by its number, its position counted
// from 1; number 0 is the tree's root, which holds no rule. The owner's list
// changes only when the dialog takes Rules() on OK.
#include "document/SimulationInputRule.h"
#include "simulator/SimInputRuleCheck.h"

#include <cstdint>
#include <vector>

namespace qv {

class SimSettingsEditor {
public:
    explicit SimSettingsEditor(std::vector<SimulationInputRule> rules) : m_rules(std::move(rules)) {}

    const std::vector<SimulationInputRule>& Rules() const { return m_rules; }
    int32_t Count() const { return int32_t(m_rules.size()); }

    // Appends a new rule (NewSimInputRule) and returns its number; 0, with
    // nothing added, when the list is full (SimRuleText::TooManyRules).
    int32_t AddRule();
    // Removes the rule with the number; the rules after it move up by one.
    // Returns the number to select afterwards: the same number, or the new
    // last one when the last rule went; 0 when no rule remains or the number
    // names no rule (nothing removed).
    int32_t DeleteRule(int32_t number);
    // The rule with the number; null for the root or beyond the list.
    SimulationInputRule* Rule(int32_t number);
    const SimulationInputRule* Rule(int32_t number) const;

    // The check of OK, over every rule in list order.
    SimRuleCheckFailure Check(int32_t family, const DeviceRanges& limits) const {
        return CheckSimInputRules(m_rules, family, limits);
    }

private:
    std::vector<SimulationInputRule> m_rules;
};

} // namespace qv
