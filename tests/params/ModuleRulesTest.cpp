// The rules an insertion asks (series order, analogue limits by model class)
// and the budget check of the chain.
#include "document/ModuleAddresses.h"
#include "params/ModuleBudgetCheck.h"
#include "params/ModuleInsertRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::test {
namespace {

std::vector<ExpansionModule> Chain(std::initializer_list<int32_t> kinds) {
    std::vector<ExpansionModule> chain;
    for (int32_t kind : kinds) {
        ExpansionModule m;
        m.kind = kind;
        chain.push_back(m);
    }
    return chain;
}

TEST(ModuleSeriesOrder, RefusesKvx03AfterKvx02AndKvx02BeforeKvx03OrKvx04) {
    struct Case {
        int32_t series;
        std::vector<ExpansionModule> chain;
        int32_t selected;
        int32_t model;
        int32_t expected;
    };
    const Case cases[] = {
        // A KVX02 module after the KVX03-16EXD (only a KVX02 module follows).
        {2, Chain({10, 0}), 0, 0, 0},
        // After the base unit the KVX03-16EXD would follow it.
        {2, Chain({10, 0}), -1, 0, kMsgKvx02BeforeKvx03},
        // A KVX04 module following counts as well.
        {2, Chain({100}), -1, 0, kMsgKvx02BeforeKvx03},
        {3, Chain({0}), 0, 0, kMsgKvx03AfterKvx02},
        {3, Chain({0}), -1, 0, 0},
        // A KVX02 module before the selected one counts too.
        {3, Chain({0, 100}), 1, 0, kMsgKvx03AfterKvx02},
        // KVX02 modules on VB8, MV200 and MV300 models, whatever the chain.
        {2, Chain({}), -1, 4099, kMsgCannotInsertModule},
        {2, Chain({}), -1, 4353, kMsgCannotInsertModule},
        {2, Chain({}), -1, 4613, kMsgCannotInsertModule},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSeriesOrder(c.series, c.chain, c.selected, c.model), c.expected)
            << c.series << " after " << c.selected << " on " << c.model;
}

TEST(ModuleAnalogLimits, FollowTheModelClass) {
    struct Case {
        int32_t model;
        int32_t kind;
        AnalogueCounters counters; // A (daChannels), B (adModules), C, D
        bool refused;
    };
    const Case cases[] = {
        // Class V without expansion: every module, digital ones too.
        {4096, 100, {}, true},
        {4099, 100, {}, false},
        // Class V: seven analogue-input modules, eight D/A channels.
        {4353, 200, {0, 6, 0, 0}, false},
        {4353, 200, {0, 7, 0, 0}, true},
        {4353, 220, {6, 0, 0, 0}, false},
        {4353, 220, {8, 0, 0, 0}, true},
        // Class S: one KVX03 or KVX04 input module, and no KVX02-4AD beside it.
        {0, 30, {}, false},
        {0, 200, {0, 1, 0, 0}, true},
        {0, 6, {0, 1, 0, 0}, true},
        {0, 6, {0, 0, 0, 1}, false},
        {0, 6, {0, 0, 0, 2}, true},
        {0, 50, {}, false},
        {0, 50, {2, 0, 0, 0}, true},
        {0, 8, {0, 0, 2, 0}, true},
        // The 3MA must pass the input and the output rule.
        {0, 40, {}, false},
        {0, 40, {0, 0, 0, 1}, true},
        // Class L.
        {144, 30, {0, 7, 0, 0}, false},
        {144, 30, {0, 8, 0, 0}, true},
        {144, 30, {0, 6, 0, 1}, false},
        {144, 30, {0, 7, 0, 1}, true},
        {144, 6, {0, 0, 0, 1}, false},
        {144, 6, {0, 1, 0, 1}, true},
        {144, 8, {0, 0, 6, 0}, false}, // no limit of KVX02-2DA without input modules
        {144, 8, {2, 0, 0, 0}, true},
        {144, 8, {0, 1, 2, 0}, true},
        {144, 220, {6, 0, 0, 0}, false},
        {144, 220, {8, 0, 0, 0}, true},
        {144, 220, {0, 0, 4, 0}, true},
        // Digital kinds meet only the first rule.
        {0, 114, {9, 9, 9, 9}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAnalogLimits(c.model, c.kind, c.counters), c.refused ? kMsgCannotInsertModule : 0)
            << "kind " << c.kind << " on " << c.model;
}

TEST(ModuleBudget, StartsFromTheModelsBudgetsLessTheBaseUnit) {
    struct Case {
        int32_t model;
        int32_t modules;
        int32_t outputs;
    };
    for (const Case c :
         {Case{0, 410, 136}, {4099, 170, 188}, {4357, 270, 308}, {4613, 260, 308}, {12345, 0, 136}}) {
        EXPECT_EQ(GetModuleBudgetLeft(c.model), c.modules) << c.model;
        EXPECT_EQ(GetIoPointsLeft(c.model), c.outputs) << c.model;
    }
}

TEST(ModuleBudget, NamesEachOverrunPositionAfterTheGraceOf250) {
    // Model 1 (QH) starts with 160 and 152; a KVX04-16EYR uses 40 and 128.
    // Outputs: 24, -104 (2; then 146), 18, -110 (4; then 140).
    EXPECT_EQ(BudgetOverrunPositions(1, Chain({110, 110, 110, 110})), (std::vector<int32_t>{2, 4}));
    // Model 0 starts with 136 outputs: 8, -120 (2; 130), 2, -126 (4; 124),
    // -4 (5): the fifth still overruns after the 250 added at the fourth.
    const auto tight = Chain({110, 110, 110, 110, 110});
    EXPECT_EQ(BudgetOverrunPositions(0, tight), (std::vector<int32_t>{2, 4, 5}));
    EXPECT_EQ(BudgetWarningText(0, tight), "以下位置的数据超出范围:2,4,5");
    EXPECT_EQ(BudgetWarningText(0, Chain({10, 11})), "");
    // A KVX04-32EMR brings its own budget before using it.
    EXPECT_TRUE(BudgetOverrunPositions(0, Chain({114, 115, 116})).empty());
}

} // namespace
} // namespace qv::test
