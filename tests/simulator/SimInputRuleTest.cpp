// The simulation input rules: the element and value checks of the settings
// dialog by model family, the check of a rule list in order with its
// messages, the dialog's list edits, and the evaluation at the end of real
// scans (once per change, words on entry into their condition, 16-bit
// patterns, the second condition, unreadable elements).
#include "SimTestRig.h"
#include "core/services/ResourceStrings.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/SimScanCycle.h"
#include "simulator/SimSettingsEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {
namespace {

TEST(SimInputRuleCheck, ElementsByTypeAndFamily) {
    struct Case {
        const char* text;
        int32_t type;
        int32_t family;
        bool valid;
    };
    const Case cases[] = {
        // Octal inputs and outputs up to 377, rewritten with three digits.
        {"X7", 0, 0, true},
        {"x007", 0, 0, true},
        {"X8", 0, 0, false},
        {"Y19", 0, 0, false},
        {"X377", 0, 0, true},
        {"X400", 0, 0, false},
        // The letter must fit the type.
        {"D100", 0, 0, false},
        {"M100", 1, 0, false},
        {"D100", 1, 0, true},
        {"D100", 2, 0, true},
        {"C5", 0, 0, true},
        {"C5", 1, 0, true},
        {"T5", 2, 0, true},
        {"V15", 1, 0, true},
        {"V16", 1, 0, false},
        {"Z0", 2, 0, true},
        {"K4M0", 0, 0, false},
        {"D100", 3, 0, false},
        // One device alone: no index register, no sign, no blank.
        {"D10Z1", 1, 0, false},
        {"D", 1, 0, false},
        {"D-1", 1, 0, false},
        {" D1", 1, 0, false},
        // Families 0 and 1.
        {"M7679", 0, 0, true},
        {"M7680", 0, 1, false},
        {"M8000", 0, 0, true},
        {"M8512", 0, 0, false},
        {"S4095", 0, 0, true},
        {"T511", 0, 0, true},
        {"T512", 0, 0, false},
        {"C255", 0, 0, true},
        {"D8511", 1, 0, true},
        {"D8512", 1, 0, false},
        {"W9999", 1, 1, true},
        {"W10000", 1, 0, false},
        // Families 2 and 3: no W, smaller areas with gaps.
        {"W10", 1, 2, false},
        {"W10", 1, 3, false},
        {"M1536", 0, 2, false},
        {"S1024", 0, 3, false},
        {"T39", 0, 2, true},
        {"T40", 0, 2, false},
        {"T196", 0, 3, true},
        {"C99", 0, 2, true},
        {"C100", 0, 2, false},
        {"C220", 0, 2, true},
        {"D511", 1, 2, true},
        {"D512", 1, 3, false},
        {"D8000", 1, 2, true},
        // Families 4 and 5: the model's limits.
        {"D2047", 1, 4, true},
        {"D2048", 1, 4, false},
        {"D8000", 1, 4, true},
        {"M1536", 0, 4, false},
        {"T256", 0, 4, false},
        {"C255", 0, 4, true},
        {"C256", 0, 4, false},
        {"C511", 0, 5, true},
        {"W10", 1, 4, false},
        {"W32767", 1, 5, true},
        {"W32768", 1, 5, false},
        {"D7999", 1, 5, true},
        // A 32-bit element takes its register and the next, as the run reads
        // it; V registers the run reads at 16 bits only.
        {"V0", 2, 0, false},
        {"V15", 2, 4, false},
        {"Z14", 2, 0, true},
        {"Z15", 2, 0, false},
        {"D8510", 2, 0, true},
        {"D8511", 2, 0, false},
        {"D7999", 2, 0, true},
        {"D511", 2, 2, false},
        {"W9998", 2, 0, true},
        {"W9999", 2, 0, false},
        {"T510", 2, 0, true},
        {"T511", 2, 0, false},
        {"T39", 2, 2, false},
        {"C99", 2, 2, false},
        {"C199", 2, 0, true},
        {"C255", 2, 0, true},
        // Lower case reads as upper case.
        {"d100", 1, 0, true},
        {"y007", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type) + " family " +
                     std::to_string(c.family));
        EXPECT_EQ(CheckRuleElement(c.text, c.type, c.family, SimRigLimits(c.family)), c.valid);
    }
}

// Whatever the check accepts, the run reads at the rule's width as a
// condition and writes as an action, in the text the rule stores: the
// elements around every range's ends, by family and type, typed in either
// case.
TEST(SimInputRuleCheck, TheRunReadsAndWritesWhatTheCheckAccepts) {
    for (int32_t family = 0; family <= 5; ++family) {
        const DeviceRanges limits = SimRigLimits(family);
        std::vector<int64_t> numbers = {0,   1,   7,    15,   16,   39,   99,   196,  199,  220,  255,
                                        377, 511, 1023, 1535, 4095, 7679, 7999, 8000, 8511, 9999, 32767};
        for (const int32_t end :
             {limits.cFirstMax, limits.cSecondMin, limits.cMax, limits.dFirstMax, limits.dSecondMin,
              limits.dMax, limits.mFirstMax, limits.mSecondMin, limits.mMax, limits.sMax, limits.tFirstMax,
              limits.tSecondMin, limits.tSecondMax, limits.wMax})
            numbers.insert(numbers.end(), {int64_t(end) - 1, end, int64_t(end) + 1});
        SimRig rig(family);
        CSimCpu cpu(rig.state);
        for (const char letter : std::string_view("XYMSTCDVWZ"))
            for (const int64_t number : numbers)
                for (const bool lower : {false, true})
                    for (int32_t type = 0; type <= 2; ++type) {
                        std::string text = letter + std::to_string(number);
                        if (lower) text[0] = char(text[0] - 'A' + 'a');
                        const std::string stored = SimRuleElementText(text);
                        const int32_t width = SimRuleWidth(type);
                        int32_t value = 0;
                        SCOPED_TRACE(text + " type " + std::to_string(type) + " family " +
                                     std::to_string(family));
                        if (CheckRuleElement(text, type, family, limits)) {
                            EXPECT_EQ(cpu.ReadOperand(stored, value, width), 1);
                        }
                        if (CheckRuleElement(text, type, family, limits, true)) {
                            EXPECT_EQ(cpu.WriteOperand(stored, 0, width), 1);
                        }
                    }
    }
}

TEST(SimInputRuleCheck, ValuesByWidth) {
    const std::tuple<int32_t, int32_t, bool> cases[] = {
        {0, 0, true},      {1, 0, true},          {2, 0, false},      {-1, 0, false},
        {32767, 16, true}, {-32768, 16, true},    {40000, 16, false}, {-32769, 16, false},
        {40000, 32, true}, {INT32_MIN, 32, true}, {0, 48, false},
    };
    for (const auto& [value, width, valid] : cases)
        EXPECT_EQ(CheckRuleValue(value, width), valid) << value << " at " << width;
}

// A rule list checked as OK checks it: the first failure, in list order and
// in each rule element 1, value 1, element 2, value 2, action element,
// action value; the second condition counts whether used or not.
TEST(SimInputRuleCheck, FirstFailureInListOrderWithItsMessage) {
    SetResourceStringProvider([](int32_t id) -> std::string {
        switch (id) {
        case 62845:
            return "E%d R%d";
        case 62846:
            return "V%d R%d";
        case 62847:
            return "A R%d";
        case 62848:
            return "AV R%d";
        default:
            return {};
        }
    });
    using Edit = void (*)(SimulationInputRule&);
    struct Case {
        const char* name;
        Edit edit;
        const char* message;
    };
    const Case cases[] = {
        {"element 1 X8", [](SimulationInputRule& r) { r.element1 = "X8"; }, "E1 R2"},
        {"value 1 of a bit is 2", [](SimulationInputRule& r) { r.value1 = 2; }, "V1 R2"},
        {"unused element 2 D100 as a bit",
         [](SimulationInputRule& r) {
             r.useSecond = 0;
             r.element2 = "D100";
         },
         "E2 R2"},
        {"value 2 of a 16-bit word is 40000",
         [](SimulationInputRule& r) {
             r.type2 = 1;
             r.element2 = "D0";
             r.value2 = 40000;
         },
         "V2 R2"},
        {"action element Y19", [](SimulationInputRule& r) { r.actionElement = "Y19"; }, "A R2"},
        {"action value of a 16-bit word is 40000",
         [](SimulationInputRule& r) {
             r.actionType = 1;
             r.actionElement = "D0";
             r.actionValue = 40000;
         },
         "AV R2"},
        {"a 32-bit V register", [](SimulationInputRule& r) { r.type1 = 2, r.element1 = "V1"; }, "E1 R2"},
        {"an action on a 32-bit counter at 16 bits",
         [](SimulationInputRule& r) {
             r.actionType = 1;
             r.actionElement = "C200";
             r.actionValue = 5;
         },
         "A R2"},
        {"element 1 before value 1",
         [](SimulationInputRule& r) {
             r.element1 = "X400";
             r.value1 = 2;
         },
         "E1 R2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SimulationInputRule> rules(3, NewSimInputRule());
        c.edit(rules[1]);
        rules[2].element1 = "X8"; // a later rule's failure waits
        const SimRuleCheckFailure failure = CheckSimInputRules(rules, 0, SimRigLimits(0));
        EXPECT_EQ(SimRuleCheckMessage(failure), c.message);
        EXPECT_EQ(failure.rule, 2);
    }
    std::vector<SimulationInputRule> good(2, NewSimInputRule());
    good[1].actionType = 2;
    good[1].actionElement = "D0";
    good[1].actionValue = 40000;
    // A 32-bit counter reads at 16 bits as a condition.
    good[0].type1 = 1;
    good[0].element1 = "c200";
    EXPECT_EQ(CheckSimInputRules(good, 0, SimRigLimits(0)).message, 0);
    SetResourceStringProvider({});
}

TEST(SimSettingsEditor, AddsUpTo256Rules) {
    SimSettingsEditor editor(std::vector<SimulationInputRule>(255, SimulationInputRule{}));
    EXPECT_EQ(editor.AddRule(), 256);
    EXPECT_EQ(*editor.Rule(256), NewSimInputRule());
    EXPECT_EQ(editor.AddRule(), 0);
    EXPECT_EQ(editor.Count(), 256);
}

TEST(SimSettingsEditor, DeletingRenumbersAndSaysWhatToSelect) {
    auto rules = [](std::vector<std::string> names) {
        std::vector<SimulationInputRule> list;
        for (const std::string& name : names) {
            list.push_back(NewSimInputRule());
            list.back().actionElement = name;
        }
        return list;
    };
    auto names = [](const SimSettingsEditor& editor) {
        std::vector<std::string> list;
        for (const SimulationInputRule& rule : editor.Rules())
            list.push_back(rule.actionElement);
        return list;
    };
    struct Case {
        const char* name;
        int32_t count;
        int32_t number;
        int32_t select;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the middle one: the next takes its number", 3, 2, 2, {"X0", "X2"}},
        {"the last one: the new last", 3, 3, 2, {"X0", "X1"}},
        {"the only one: nothing left", 1, 1, 0, {}},
        {"the root: nothing", 3, 0, 0, {"X0", "X1", "X2"}},
        {"beyond the list: nothing", 3, 4, 0, {"X0", "X1", "X2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> all = {"X0", "X1", "X2"};
        all.resize(size_t(c.count));
        SimSettingsEditor editor(rules(all));
        EXPECT_EQ(editor.DeleteRule(c.number), c.select);
        EXPECT_EQ(names(editor), c.left);
    }
}

// The rig's run with rules; each scan gives the positions of the rules that
// fired in it.
struct RuleRig : SimRig {
    explicit RuleRig(std::vector<SimulationInputRule> rules,
                     const std::vector<std::string>& program = {"LD X1", "OUT Y0"}) {
        Load(program);
        state.inputRules.Start(std::move(rules));
    }
    std::vector<int32_t> Scan() {
        RunSimScan(state);
        return state.inputRules.fired;
    }
};

SimulationInputRule WordRule(int32_t type, const char* element, int32_t value) {
    SimulationInputRule rule = NewSimInputRule();
    rule.type1 = type;
    rule.element1 = element;
    rule.value1 = value;
    return rule;
}

using Fired = std::vector<int32_t>;

TEST(SimInputRuleScan, BitRuleFiresWhenItsConditionComesAboutAndNotWhileItStays) {
    RuleRig rig({NewSimInputRule()}); // Y000 = 1
    const std::pair<int, Fired> steps[] = {
        {0, {}}, {1, {0}}, {1, {}}, {1, {}}, {0, {}}, {0, {}}, {1, {0}}, {1, {}},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        PokeSim(rig.state.image, "X1", steps[k].first);
        EXPECT_EQ(rig.Scan(), steps[k].second) << "scan " << k;
    }
}

TEST(SimInputRuleScan, BitRuleOnOffFiresWhenTheBitGoesOff) {
    SimulationInputRule rule = NewSimInputRule();
    rule.value1 = 0;
    RuleRig rig({rule});
    const std::pair<int, Fired> steps[] = {{0, {}}, {1, {}}, {0, {0}}, {0, {}}};
    for (size_t k = 0; k < std::size(steps); ++k) {
        PokeSim(rig.state.image, "X1", steps[k].first);
        EXPECT_EQ(rig.Scan(), steps[k].second) << "scan " << k;
    }
}

// A word has no previous-scan state: the rule remembers the value, so it
// fires on entering its condition and its timer is not started over in
// every scan while the condition holds.
TEST(SimInputRuleScan, WordRuleFiresOnEntryIntoItsCondition) {
    RuleRig rig({WordRule(1, "D0", 5)});
    const std::pair<int, Fired> steps[] = {
        {0, {}}, {5, {0}}, {5, {}}, {5, {}}, {7, {}}, {5, {0}}, {5, {}},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        PokeSim(rig.state.image, "D0", steps[k].first);
        EXPECT_EQ(rig.Scan(), steps[k].second) << "scan " << k;
    }
}

TEST(SimInputRuleScan, SixteenBitValuesCompareAsPatterns) {
    struct Case {
        const char* name;
        SimulationInputRule rule;
        std::vector<std::pair<const char*, int64_t>> cells;
        Fired fired;
    };
    const Case cases[] = {
        {"-1 matches 65535", WordRule(1, "D0", -1), {{"D0", 65535}}, {0}},
        {"-32768 matches 32768", WordRule(1, "D0", -32768), {{"D0", 32768}}, {0}},
        {"-1 in 32 bits needs both words", WordRule(2, "D0", -1), {{"D0", 65535}}, {}},
        {"-1 in 32 bits", WordRule(2, "D0", -1), {{"D0", 65535}, {"D1", 65535}}, {0}},
        {"a timer's value", WordRule(1, "T3", 12), {{"T3", 12}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleRig rig({c.rule});
        for (const auto& [device, value] : c.cells)
            PokeSim(rig.state.image, device, value);
        EXPECT_EQ(rig.Scan(), c.fired);
    }
}

TEST(SimInputRuleScan, SecondConditionFiresWhenEitherChangeCompletesIt) {
    SimulationInputRule rule = NewSimInputRule(); // Y000 = 1 and Y001 = 1
    rule.useSecond = 1;
    RuleRig rig({rule}, {"LD X1", "OUT Y0", "LD X2", "OUT Y1"});
    const std::tuple<int, int, Fired> steps[] = {
        {1, 0, {}},               // only the first holds
        {1, 1, {0}},              // the second's change completes it
        {1, 1, {}},               // both stay
        {0, 1, {}},  {1, 1, {0}}, // the first's change completes it
        {0, 0, {}},  {1, 1, {0}}, // both at once: once
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        PokeSim(rig.state.image, "X1", std::get<0>(steps[k]));
        PokeSim(rig.state.image, "X2", std::get<1>(steps[k]));
        EXPECT_EQ(rig.Scan(), std::get<2>(steps[k])) << "scan " << k;
    }
    // Without the second condition element 2 is not asked.
    rig.state.inputRules.rules[0].useSecond = 0;
    PokeSim(rig.state.image, "X1", 0);
    rig.Scan();
    PokeSim(rig.state.image, "X1", 1);
    PokeSim(rig.state.image, "X2", 0);
    EXPECT_EQ(rig.Scan(), Fired{0});
}

TEST(SimInputRuleScan, RulesFireInListOrderAndAnUnreadableElementDoesNothing) {
    SimulationInputRule unreadable = NewSimInputRule();
    unreadable.element1 = "Y400";
    SimulationInputRule damaged = NewSimInputRule();
    damaged.type1 = 7;
    SimulationInputRule secondUnreadable = NewSimInputRule();
    secondUnreadable.useSecond = 1;
    secondUnreadable.element2 = "D9999";
    RuleRig rig({NewSimInputRule(), unreadable, damaged, secondUnreadable, WordRule(0, "X1", 1)});
    PokeSim(rig.state.image, "X1", 1);
    EXPECT_EQ(rig.Scan(), (Fired{0, 4}));
}

// Projects saved by earlier versions may hold elements in lower case, as
// typed: the run reads them as their upper-case devices.
TEST(SimInputRuleScan, ElementsStoredInLowerCaseAreReadAsTheirDevices) {
    SimulationInputRule bit = WordRule(0, "x1", 1);
    SimulationInputRule word = WordRule(1, "d0", 5);
    RuleRig rig({bit, word});
    PokeSim(rig.state.image, "X1", 1);
    PokeSim(rig.state.image, "D0", 5);
    EXPECT_EQ(rig.Scan(), (Fired{0, 1}));
    EXPECT_EQ(rig.state.inputRules.rules[1].element1, "D0");
}

TEST(SimInputRuleScan, RulesAreEvaluatedInStopToo) {
    RuleRig rig({WordRule(0, "X1", 1)});
    rig.state.runFlag = 0;
    PokeSim(rig.state.image, "X1", 1);
    EXPECT_EQ(rig.Scan(), Fired{0});
}

} // namespace
} // namespace qv
