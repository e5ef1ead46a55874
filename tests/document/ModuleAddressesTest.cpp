/*
 * Checks how AssignModuleAddresses numbers a chain of expansion modules in place. It starts from
 * the ends of the base unit, rounded up to a multiple of 8, and lets each module go on from the
 * ends of the one before, with the channel counts following from the module's kind. The helpers
 * build the records and reduce them to eight numbers that the tests can compare and print.
 */
#include "document/ModuleAddresses.h"
#include "core/controller/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv {
namespace {

ExpansionModule BaseUnit(int32_t inputs, int32_t outputs) {
    ExpansionModule base;
    base.xEnd = inputs;
    base.yEnd = outputs;
    std::strcpy(base.modelName, "MV300-24MR");
    return base;
}

ExpansionModule Module(const char* name) {
    ExpansionModule module;
    // -2 stands for a name the catalogue lacks, so a misspelt test name is reported here instead
    // of passing for an unknown kind.
    module.kind = -2;
    for (const auto& row : ModuleCatalogue)
        if (std::strcmp(row.modelName, name) == 0) module.kind = row.kind;
    EXPECT_NE(module.kind, -2) << name;
    return module;
}

struct ModuleAddressesNumbers {
    int32_t xStart, xEnd, yStart, yEnd, adStart, adEnd, daStart, daEnd;
    bool operator==(const ModuleAddressesNumbers&) const = default;
};

// Filled by position, so the order must match the members of ModuleAddressesNumbers; a swap would
// still compile.
ModuleAddressesNumbers NumbersOf(const ExpansionModule& m) {
    return {m.xStart, m.xEnd, m.yStart, m.yEnd, m.adStart, m.adEnd, m.daStart, m.daEnd};
}

// GoogleTest finds this by argument-dependent lookup and uses it to describe a mismatch; without
// it the raw bytes would be shown.
void PrintTo(const ModuleAddressesNumbers& n, std::ostream* os) {
    *os << "X " << n.xStart << "-" << n.xEnd << " Y " << n.yStart << "-" << n.yEnd << " AD " << n.adStart
        << "-" << n.adEnd << " DA " << n.daStart << "-" << n.daEnd;
}

TEST(ModuleAddresses, NumbersCountOnFromTheBaseUnit) {
    struct Case {
        const char* what;
        int32_t inputs, outputs;
        std::vector<const char*> chain;
        // 14 inputs are rounded to 16, so a 16-input module gets X 17 to 32. A module without
        // inputs repeats the previous end as both start and end: 16-16 means none, not one, and
        // the same goes for Y, AD and DA. Rounding happens only once: KVX04-8EMR ends at X 20 and
        // the next module starts at 21, not 25.
        std::vector<ModuleAddressesNumbers> numbers;
    } cases[] = {
        {"the base unit's counts are rounded up to 8",
         14,
         10,
         {"KVX02-16EXD", "KVX02-16EYR"},
         {{17, 32, 16, 16, 0, 0, 0, 0}, {32, 32, 17, 32, 0, 0, 0, 0}}},
        {"a multiple of 8 leaves no gap", 16, 16, {"KVX02-16EXD"}, {{17, 32, 16, 16, 0, 0, 0, 0}}},
        {"later modules follow without alignment",
         14,
         10,
         {"KVX04-8EMR", "KVX02-16EXD"},
         {{17, 20, 17, 20, 0, 0, 0, 0}, {21, 36, 20, 20, 0, 0, 0, 0}}},
        {"analogue channels count from 1",
         12,
         12,
         {"KVX02-4AD", "KVX02-2DA", "KVX03-8AD", "KVX03-3MA", "KVX03-2DA"},
         {{16, 16, 16, 16, 1, 4, 0, 0},
          {16, 16, 16, 16, 4, 4, 1, 2},
          {16, 16, 16, 16, 5, 12, 2, 2},
          {16, 16, 16, 16, 13, 16, 3, 4},
          {16, 16, 16, 16, 16, 16, 5, 6}}},
    };
    for (const auto& c : cases) {
        const ExpansionModule base = BaseUnit(c.inputs, c.outputs);
        std::vector<ExpansionModule> chain;
        for (const char* name : c.chain)
            chain.push_back(Module(name));
        AssignModuleAddresses(base, chain);
        ASSERT_EQ(chain.size(), c.numbers.size());
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_EQ(NumbersOf(chain[i]), c.numbers[i]) << c.what << " #" << i;
        EXPECT_EQ(chain.front().kind, Module(c.chain.front()).kind);
    }
}

TEST(ModuleAddresses, EmptyChainAndBaseUnitStayAsTheyAre) {
    const ExpansionModule base = BaseUnit(14, 10);
    std::vector<ExpansionModule> chain;
    AssignModuleAddresses(base, chain);
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(base.xEnd, 14);
    EXPECT_STREQ(base.modelName, "MV300-24MR");
}

// A module of a kind the catalogue lacks (a damaged file) adds nothing: its
// stale numbers do not move the modules after it.
TEST(ModuleAddresses, UnknownKindAddsNothing) {
    std::vector<ExpansionModule> chain = {Module("KVX02-16EXD"), ExpansionModule{}, Module("KVX02-16EYR")};
    chain[1].kind = 7;
    chain[1].xEnd = 500;
    chain[1].yEnd = 600;
    AssignModuleAddresses(BaseUnit(16, 16), chain);
    // The 500 and 600 are overwritten with the ends of the module before, X 32 and Y 16, so the
    // third module starts at Y 17.
    EXPECT_EQ(NumbersOf(chain[1]), (ModuleAddressesNumbers{32, 32, 16, 16, 0, 0, 0, 0}));
    EXPECT_EQ(NumbersOf(chain[2]), (ModuleAddressesNumbers{32, 32, 17, 32, 0, 0, 0, 0}));
    EXPECT_EQ(chain[1].kind, 7);
}

TEST(ModuleAddresses, CatalogueKinds) {
    // A kind the catalogue lacks gives a null pointer, which must be tested before the row is
    // read.
    EXPECT_EQ(FindModuleKind(4), nullptr);
    EXPECT_EQ(FindModuleKind(300), nullptr);
    ASSERT_NE(FindModuleKind(240), nullptr);
    EXPECT_STREQ(FindModuleKind(240)->modelName, "KVX04-3MA");
    EXPECT_EQ(FindModuleKind(240)->adChannels, 4);
    EXPECT_EQ(FindModuleKind(240)->daChannels, 2);
    EXPECT_EQ(FindModuleKind(12)->inputs, 16);
}

} // namespace
} // namespace qv
