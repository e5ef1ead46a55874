// The library's copy of the catalogue: the program's rows with the
// library's own differences, and nothing else different.
#include "core/catalogue/InstrCatalogue.h"
#include "vorbix/VorbixCatalogue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using vorbix::FindOperandRule;
using vorbix::VxMnemonicTable;
using vorbix::VxOperandTable;

TEST(CatalogueCopy, Lookups) {
    EXPECT_EQ(vorbix::FindMnemonic("MOV"), 47);
    // Names match exactly: another case, a trailing blank or an extra letter finds nothing.
    EXPECT_EQ(vorbix::FindMnemonic("mov"), -1);
    EXPECT_EQ(vorbix::FindMnemonic("MOV "), -1);
    EXPECT_EQ(vorbix::FindMnemonic("TEXT"), -1);
    EXPECT_EQ(vorbix::FindMnemonic("DLOG10P"), 303);
    EXPECT_EQ(vorbix::FindMnemonic("DLOG10PX"), -1);
    EXPECT_EQ(vorbix::FindMnemonic(""), -1);
    // The round trip also shows that no mnemonic stands twice, since a lookup gives one index and
    // the second row would get the first one's.
    for (int i = 0; i < vorbix::kMnemonicCount; ++i)
        EXPECT_EQ(vorbix::FindMnemonic(VxMnemonicTable[i].mnemonic), i);
    const int32_t preset = FindOperandRule(28, 2);
    // The result is an index into the operand table, so a -1 must end the test before it is used
    // as a subscript.
    ASSERT_GE(preset, 0);
    EXPECT_EQ(VxOperandTable[preset].devices, "K,H,D,W");
    EXPECT_EQ(FindOperandRule(9, 1), -1);
    EXPECT_EQ(FindOperandRule(96, 3), -1);
    // Positions count from 1, so 0 finds no rule.
    EXPECT_EQ(FindOperandRule(96, 0), -1);
    EXPECT_EQ(FindOperandRule(481, 1), -1);
}

TEST(CatalogueCopy, AxisRowsAreBoundTheLibrarysWay) {
    EXPECT_EQ(VxMnemonicTable[318].mnemonic, "AXTCTR");
    EXPECT_EQ(VxMnemonicTable[318].code, 453);
    EXPECT_EQ(VxMnemonicTable[318].operandCount, 4);
    EXPECT_EQ(VxMnemonicTable[318].fncLabel, "f152");
    EXPECT_EQ(VxMnemonicTable[319].mnemonic, "AXJOG");
    EXPECT_EQ(VxMnemonicTable[319].code, 454);
    EXPECT_EQ(VxMnemonicTable[319].operandCount, 5);
    EXPECT_EQ(VxMnemonicTable[319].fncLabel, "f153");
    std::vector<std::string> axjog;
    for (int32_t p = 1; p <= 5; ++p)
        axjog.emplace_back(VxOperandTable[FindOperandRule(454, p)].devices);
    EXPECT_EQ(axjog, (std::vector<std::string>{"D,K,H,W", "D,K,H,W", "Y,M,S,T,C", "Y,M,S,T,C", "D,K,H,W"}));
    // AXTCTR takes four operands, so a fifth position has no rule.
    EXPECT_EQ(FindOperandRule(453, 5), -1);
}

// The order in which the codes' operand rows stand.
std::vector<int32_t> CodeOrder(const std::vector<int32_t>& codes) {
    // A code is added only when it differs from the last one added, so its neighbouring rows
    // collapse into one entry: rows 454, 454, 453 give {454, 453}. A code that comes back after
    // another listed one appears twice and fails the comparison, while rows of unlisted codes in
    // between change nothing.
    std::vector<int32_t> order;
    for (const vorbix::OperandRule& r : VxOperandTable)
        for (int32_t c : codes)
            if (r.code == c && (order.empty() || order.back() != c)) order.push_back(c);
    return order;
}

TEST(CatalogueCopy, OperandRowsStandInTheLibrarysOrder) {
    // The order is not numeric: 455 stands ahead of 399, and 456 between 401 and 402.
    EXPECT_EQ(CodeOrder({399, 400, 401, 402, 455, 456}),
              (std::vector<int32_t>{455, 399, 400, 401, 456, 402}));
    EXPECT_EQ(CodeOrder({453, 454}), (std::vector<int32_t>{454, 453}));
}

TEST(CatalogueCopy, DiffersFromTheProgramsRowsOnlyWhereTheLibraryDoes) {
    // Mnemonic rows: the same but for rows 318 and 319.
    for (int i = 0; i < vorbix::kMnemonicCount; ++i) {
        // These two rows are pinned by AxisRowsAreBoundTheLibrarysWay.
        if (i == 318 || i == 319) continue;
        const InstrMnemonicRow& p = InstrMnemonicTable[i];
        const vorbix::MnemonicRow& v = VxMnemonicTable[i];
        EXPECT_TRUE(v.mnemonic == p.mnemonic && v.code == p.code && v.kind == p.kind &&
                    v.operandCount == p.operandCount && v.width == p.width && v.group == p.group &&
                    v.fncLabel == p.fncLabel)
            << "row " << i;
    }
    // Operand rules by (code, position): the same rules but for the axis
    // codes and the device lists written in another letter order.
    const std::map<std::pair<int32_t, int32_t>, std::string> reordered = {{{306, 1}, "E,D,K,H,W"},
                                                                          {{322, 1}, "E,K,H,D,W"},
                                                                          {{328, 1}, "E,D,W"},
                                                                          {{343, 1}, "E,D,W"},
                                                                          {{420, 3}, "D,Y,M,S,V,Z,T,C,W"},
                                                                          {{421, 3}, "D,Y,M,S,Z,T,C,W"},
                                                                          {{424, 3}, "D,X,Y,M,S,V,Z,T,C,W"},
                                                                          {{427, 3}, "D,X,Y,M,S,Z,T,C,W"}};
    // Counts each rule whose device list is spelled differently, so that one more or one fewer
    // such rule fails even when its letters agree: 26 + 2 + 16 + 8 = 52.
    int differing = 0;
    for (int i = 0; i < kInstrOperandCount; ++i) {
        const InstrOperandRow& p = InstrOperandTable[i];
        if (p.code == 453 || p.code == 454) continue;
        // Looked up by code and position rather than by index, because the operand rows of the two
        // tables need not stand in the same order.
        const int32_t r = FindOperandRule(p.code, p.position);
        ASSERT_GE(r, 0) << p.code << "/" << p.position;
        const vorbix::OperandRule& v = VxOperandTable[r];
        // The kind must agree even where the device list is spelled differently.
        EXPECT_EQ(v.operandKind, p.operandKind) << p.code << "/" << p.position;
        if (v.devices == p.devices) continue;
        ++differing;
        std::string a(v.devices), b(p.devices);
        // Sorting the characters, commas included, leaves only which ones occur and how often:
        // "E,D,W" and "D,E,W" both become ",,DEW". A device added or dropped still shows.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << p.code << "/" << p.position << ": the same letters in another order";
        auto it = reordered.find({p.code, p.position});
        // For the rules listed above the exact spelling is pinned too; other differing rules need
        // only hold the same letters.
        if (it != reordered.end()) {
            EXPECT_EQ(v.devices, it->second);
        }
    }
    // Pattern 63 (26 rows), DESQR (2), DSIN to DDEGP (16), FROM and TO (8).
    EXPECT_EQ(differing, 52);
}

} // namespace
} // namespace qv::test
