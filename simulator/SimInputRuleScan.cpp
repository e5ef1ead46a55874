#include "simulator/SimInputRuleScan.h"

#include "simulator/CSimCpu.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/SimRunState.h"

namespace qv {

namespace {

struct RuleElementState {
    bool matches = false; // readable and at the rule's value
    bool changed = false; // since the previous scan or evaluation
};

RuleElementState ReadRuleElement(const CSimCpu& cpu, const std::string& element, int32_t type, int32_t target,
                                 int32_t& previousWord) {
    RuleElementState state;
    const int32_t width = SimRuleWidth(type);
    int32_t value = 0;
    if (width < 0 || !cpu.ReadOperand(element, value, width)) return state;
    const auto pattern = [width](int32_t v) { return width == 16 ? int32_t(uint16_t(uint32_t(v))) : v; };
    state.matches = pattern(value) == pattern(target);
    if (width == 0) {
        state.changed = cpu.GetPreviousBit(element) != value;
    } else {
        state.changed = pattern(previousWord) != pattern(value);
        previousWord = value;
    }
    return state;
}

} // namespace

void SimInputRuleRun::Start(std::vector<SimulationInputRule> list) {
    rules = std::move(list);
    // Projects saved before rules were stored in upper case may hold an
    // element as typed; the run reads devices in upper case only.
    for (SimulationInputRule& rule : rules) {
        rule.element1 = SimRuleElementText(rule.element1);
        rule.element2 = SimRuleElementText(rule.element2);
        rule.actionElement = SimRuleElementText(rule.actionElement);
    }
    previousWords.assign(rules.size(), {0, 0});
    fired.clear();
}

void EvaluateSimInputRules(SimRunState& state) {
    SimInputRuleRun& run = state.inputRules;
    run.fired.clear();
    run.previousWords.resize(run.rules.size(), {0, 0});
    const CSimCpu cpu(state);
    for (size_t i = 0; i < run.rules.size(); ++i) {
        const SimulationInputRule& rule = run.rules[i];
        std::array<int32_t, 2>& previous = run.previousWords[i];
        // Both elements are read every scan, so that a word element's
        // remembered value follows it also while the rule cannot fire.
        const RuleElementState first =
            ReadRuleElement(cpu, rule.element1, rule.type1, rule.value1, previous[0]);
        const RuleElementState second =
            rule.useSecond ? ReadRuleElement(cpu, rule.element2, rule.type2, rule.value2, previous[1])
                           : RuleElementState{};
        if (!first.matches) continue;
        if (rule.useSecond && !second.matches) continue;
        if (first.changed || (rule.useSecond && second.changed)) run.fired.push_back(int32_t(i));
    }
}

} // namespace qv
