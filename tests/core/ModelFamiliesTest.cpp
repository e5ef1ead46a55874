/*
 * Pins how a model code becomes a mode number, how family predicates answer 0 or 1, and where a
 * mnemonic sits in each exclusion list. The expected values are literal, so reordering a list or
 * moving a range boundary breaks a row here.
 */
#include "core/controller/ModelFamilies.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Mode 0 is the answer for codes in no family, including -1. Neighbours mark the range edges:
// 0x1003 gives 3 while 0x1004 gives 0.
TEST(ModelFamilies, ModeOfModelCode) {
    struct Case {
        int32_t code;
        int32_t mode;
    } cases[] = {
        {0x01, 2},   {0x41, 2},   {0xC1, 2},   {0x02, 0},   {0x00, 0},   {0x1000, 3}, {0x1003, 3},
        {0x1004, 0}, {0x103B, 3}, {0x1064, 4}, {0x1102, 0}, {0x113D, 4}, {0x1201, 5}, {0x1202, 0},
        {0x123D, 5}, {0x1240, 0}, {-1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ModelModeOf(c.code), c.mode) << std::hex << c.code;
    for (int32_t code = 0; code < 0x2000; ++code) EXPECT_EQ(IsModel7319(code), 0);
}

TEST(ModelFamilies, ExpansionAllowed) {
    EXPECT_EQ(IsModelVB8(0x1003), 1);
    EXPECT_EQ(IsModelWithoutExpansion(0x1003), 0);
    EXPECT_EQ(IsModelWithoutExpansion(0x1002), 1);
    EXPECT_EQ(IsModelWithoutExpansion(0x1033), 0);
    EXPECT_EQ(IsModelWithoutExpansion(0x1201), 0);
}

// An index belongs to its own list: DCIMA is 30, 65, 22 or 14 depending on the lookup. Matching is
// exact, so "textp" and "FROM " with a trailing space both give -1.
TEST(ModelFamilies, ExclusionLookups) {
    struct Case {
        int32_t (*lookup)(std::string_view);
        const char* mnemonic;
        int32_t index;
    } cases[] = {
        {LookupExcludedMV300, "TEXT", 7},   {LookupExcludedMV300, "textp", -1}, {LookupExcludedMV300, "TEXTP", 8},
        {LookupVB8Only, "DFROM", 1},        {LookupExcludedVB8, "FROM", -1},    {LookupExcludedMV200, "FROM", -1},
        {LookupExcludedMV300, "FROM", -1},  {LookupExcludedBase, "FROM", 0},    {LookupExcludedQH, "FROM", 5},
        {LookupExcludedBase, "DCIMA", 30},  {LookupExcludedQH, "COIW", 43},     {LookupExcludedQH, "DCIMA", 65},
        {LookupExcludedVB8, "DCIMA", 22},   {LookupExcludedMV200, "DCIMA", 14}, {LookupVB8Only, "LOADP", 16},
        {LookupExcludedBase, "ICIR", -1},   {LookupExcludedVB8, "LDP=", -1},    {LookupExcludedBase, "FROM ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.lookup(c.mnemonic), c.index) << c.mnemonic;
}

} // namespace
} // namespace qv
