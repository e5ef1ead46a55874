/*
 * Checks the instruction tables against each other and against rows picked by hand, then the
 * lookups that read them. FindMnemonic, FindOperandTableRow and ShapeRowIndex turn a name or code
 * into a row index, with -1 for no match, and the tests use that index to read the table itself.
 * The last test covers the queries that take instruction text instead of a code.
 */
#include "core/catalogue/InstrCatalogue.h"
#include "core/catalogue/InstrQueries.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace qv {
namespace {

// Three passes: the first collects the codes, the second ties each operand row to a collected code
// and counts rows per code, the third compares those counts with operandCount. Looking up a code
// without operand rows yields 0, so a form that declares no operands must have none.
TEST(InstrCatalogue, TablesHoldTheirRowsAndEveryOperandRowBelongsToItsForm) {
    std::set<int32_t> codes;
    std::map<int32_t, int> operandRows;
    for (const auto& r : InstrMnemonicTable) {
        EXPECT_TRUE(codes.insert(r.code).second) << "duplicate code " << r.code;
        EXPECT_GE(r.code, 0);
        EXPECT_LE(r.code, 480);
        EXPECT_LE(r.operandCount, 5);
    }
    std::set<std::pair<int32_t, int>> pairs;
    int previousCode = -1, previousPosition = 0;
    for (const auto& o : InstrOperandTable) {
        EXPECT_TRUE(codes.count(o.code)) << o.code;
        EXPECT_TRUE(pairs.insert({o.code, o.position}).second);
        EXPECT_EQ(o.reserved, 0);
        // Only neighbouring rows of one code are compared, so the rows of a code must lie together
        // with positions rising by one. The pair set above catches a position that is repeated
        // further away.
        if (o.code == previousCode) {
            EXPECT_EQ(o.position, previousPosition + 1) << "rows of a code in order";
        }
        previousCode = o.code;
        previousPosition = o.position;
        ++operandRows[o.code];
    }
    for (const auto& r : InstrMnemonicTable) {
        // OUT declares one operand but has two operand rows, hence the one added here.
        int expected = r.operandCount + (std::string(r.mnemonic) == "OUT" ? 1 : 0);
        EXPECT_EQ(operandRows[r.code], expected) << r.mnemonic;
    }
    // No form has the codes 9-19, 30-39, 48-59 or 106-109.
    for (int c : {9, 19, 30, 39, 48, 59, 106, 109}) EXPECT_FALSE(codes.count(c)) << c;
}

TEST(InstrCatalogue, KindsCountAsTheCatalogueSays) {
    std::map<int32_t, int> kinds;
    for (const auto& r : InstrMnemonicTable) ++kinds[r.kind];
    EXPECT_EQ(kinds[InstrKind::WithOperands], 335);
    EXPECT_EQ(kinds[InstrKind::Comparison], 72);
    EXPECT_EQ(kinds[InstrKind::Block], 5);
    EXPECT_EQ(kinds[InstrKind::WithoutOperands], 15);
}

// The match is exact: lower case, a trailing space or the mere beginning of a longer name such as
// TEXT for TEXTP gives -1. The closing loop also proves the mnemonics unique, since two equal ones
// would both give the same index.
TEST(InstrCatalogue, FindMnemonic) {
    struct Case {
        const char* text;
        int32_t row;
    } cases[] = {
        {"MOV", 47}, {"mov", -1}, {"MOV ", -1}, {"", -1}, {"NOP", 0}, {"DORP>=", 443},
        {"TEXT", -1}, {"TEXTP", 352}, {"LD<>", 374}, {"DLOG10P", 303}, {"DANDP<", 440},
    };
    for (const auto& c : cases) EXPECT_EQ(FindMnemonic(c.text), c.row) << c.text;
    // Every row is found at its own index.
    for (int32_t i = 0; i < kInstrMnemonicCount; ++i) EXPECT_EQ(FindMnemonic(InstrMnemonicTable[i].mnemonic), i);
}

TEST(InstrCatalogue, RowsOfNamedForms) {
    const auto& mbus = InstrMnemonicTable[FindMnemonic("MBUS")];
    EXPECT_STREQ(mbus.fncLabel, "");
    EXPECT_EQ(mbus.code, 302);
    const auto& dzcpd = InstrMnemonicTable[FindMnemonic("DZCPD")];
    EXPECT_STREQ(dzcpd.fncLabel, "f155");
    EXPECT_EQ(dzcpd.group, 2);
    EXPECT_EQ(InstrMnemonicTable[FindMnemonic("DRVA")].group, 14);
    const auto& out = InstrMnemonicTable[FindMnemonic("OUT")];
    EXPECT_EQ(out.operandCount, 1);
    EXPECT_EQ(out.width, 0);
    EXPECT_EQ(out.kind, InstrKind::Output);
    EXPECT_STREQ(InstrMnemonicTable[FindMnemonic("STL")].fncLabel, "stl");
    EXPECT_EQ(InstrMnemonicTable[FindMnemonic("FOR")].width, 0);
    EXPECT_EQ(InstrMnemonicTable[FindMnemonic("CJ")].width, InstrWidth::None);
    EXPECT_EQ(InstrMnemonicTable[FindMnemonic("FLT")].width, InstrWidth::Float);
    EXPECT_EQ(InstrMnemonicTable[FindMnemonic("AXJOG")].code, 453);
    EXPECT_EQ(InstrMnemonicTable[FindMnemonic("AXTCTR")].code, 454);
}

TEST(InstrCatalogue, FindOperandTableRow) {
    int32_t preset = FindOperandTableRow(28, 2);
    ASSERT_GE(preset, 0);
    EXPECT_STREQ(InstrOperandTable[preset].devices, "K,H,D,W");
    EXPECT_EQ(InstrOperandTable[preset].operandKind, OperandKind::Word16NoIndex);
    EXPECT_EQ(FindOperandTableRow(9, 1), -1);
    EXPECT_EQ(FindOperandTableRow(96, 3), -1);
    EXPECT_EQ(FindOperandTableRow(-1, 1), -1);
    EXPECT_EQ(FindOperandTableRow(100000, 1), -1);
    int32_t set = FindOperandTableRow(20, 1);
    ASSERT_GE(set, 0);
    EXPECT_STREQ(InstrOperandTable[set].devices, "S,Y,M");
    int32_t asc = FindOperandTableRow(287, 1);
    EXPECT_STREQ(InstrOperandTable[asc].devices, "");
    EXPECT_EQ(InstrOperandTable[asc].operandKind, OperandKind::String);
    EXPECT_FALSE(OperandDescription(set).empty());
    EXPECT_EQ(OperandDescription(-1), "");
}

// Shape rows have two runs of codes: 0 to 230 map to themselves, and 70000 to 70023 follow from
// index 231, so 70023 gives 231 + 23 = 254. Code 231 is therefore no valid code although row 231
// exists.
TEST(InstrCatalogue, ShapeRows) {
    EXPECT_EQ(ShapeRowIndex(70023), 254);
    EXPECT_EQ(ShapeRowIndex(70000), 231);
    EXPECT_EQ(ShapeRowIndex(230), 230);
    EXPECT_EQ(ShapeRowIndex(231), -1);
    EXPECT_EQ(ShapeRowIndex(70024), -1);
    EXPECT_EQ(ShapeRowIndex(-1), -1);
    const InstrShapeRow& from = ShapeRowOf(78);
    EXPECT_EQ(from.hasEnableInput + from.hasOutputPin + from.hasInput0 + from.hasOutput100, 0);
    const InstrShapeRow& mov = ShapeRowOf(12);
    EXPECT_EQ(mov.doubleWordForm, 1);
    EXPECT_EQ(mov.pulseForm, 1);
    EXPECT_EQ(mov.hasInput0, 1);
    EXPECT_EQ(mov.hasOutput100, 1);
    EXPECT_EQ(ShapeRowOf(87).hasInput3, 0);
    EXPECT_EQ(ShapeRowOf(70000).hasOutputPin, 1);
    EXPECT_EQ(ShapeRowOf(70000).hasEnableInput, 0);
    EXPECT_EQ(ShapeRowOf(70023).hasEnableInput, 0);
    EXPECT_EQ(ShapeRowOf(192).pulseForm, 2);
    EXPECT_EQ(ShapeRowOf(99999).hasOutputPin, 0) << "a code without a row reads as all zero";
}

// Case matters differently per query: GetInstrClass and IsFloatInstruction miss lower-case names,
// while IsDoubleWordInstruction accepts dmov. DEMOV counts as float, not double word, despite its
// leading D. Statement kinds follow the first character.
TEST(InstrQueries, ClassesWidthsAndLineKinds) {
    EXPECT_EQ(GetInstrClass("LD"), 3);
    EXPECT_EQ(GetInstrClass("ld"), -1);
    EXPECT_EQ(GetInstrClass("LD>="), 8);
    EXPECT_EQ(GetInstrClass("ANB"), -1 + 0) << "block instructions have kind -1";
    EXPECT_TRUE(IsDoubleWordInstruction("dmov"));
    EXPECT_TRUE(IsDoubleWordInstruction("DAND<="));
    EXPECT_FALSE(IsDoubleWordInstruction("DEMOV"));
    EXPECT_TRUE(IsFloatInstruction("DEMOV"));
    EXPECT_FALSE(IsFloatInstruction("demov"));
    EXPECT_EQ(GetStatementKind(""), 0);
    EXPECT_EQ(GetStatementKind(";x"), 2);
    EXPECT_EQ(GetStatementKind("<c"), 3);
    EXPECT_EQ(GetStatementKind("*c"), 4);
    EXPECT_EQ(GetStatementKind("LD X0"), 1);
}

} // namespace
} // namespace qv
