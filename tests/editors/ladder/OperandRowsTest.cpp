/*
 * Checks the text handling behind the operand rows of an instruction: splitting an operand into
 * its parts, judging it against the allowed devices and kind, listing the choices for a row, and
 * moving between a whole statement and its row texts. Rows count from 1, and five row texts are
 * kept for a statement. The picture number matters in both directions, because with some pictures
 * the statement text carries no mnemonic.
 */
#include "editors/ladder/OperandKindCheck.h"
#include "editors/ladder/OperandParts.h"
#include "editors/ladder/OperandRowLists.h"
#include "editors/ladder/StatementOperandTexts.h"
#include "editors/ladder/StatementWords.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Joins with commas and no spaces, so empty items remain visible: two texts and three empty rows
// read "k10,d0,,,".
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? "," : "") + items[i];
    return text;
}

// A digit after K is a group count when a bit device follows (K4Y0 gives KnY, 0 and group 4), but
// the constant itself when an index register follows (K10V0). Leading zeros are dropped, and a
// missing number becomes 0.
TEST(OperandParts, SplitsEveryOperandShape) {
    struct Case {
        const char* operand;
        const char* device;
        const char* number;
        const char* index;
        int32_t group;
    } cases[] = {
        {"D100", "D", "100", "", 0}, {"H1F", "H", "1F", "", 0},     {"K10V0", "K", "10", "V0", 0},
        {"K4Y0", "KnY", "0", "", 4}, {"D10Z1", "D", "10", "Z1", 0}, {"K2M10Z1", "KnM", "10", "Z1", 2},
        {"D0010", "D", "10", "", 0}, {"D", "D", "0", "", 0},        {"K-5", "K", "-5", "", 0},
        {"X000", "X", "0", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        const OperandParts p = SplitOperandParts(c.operand);
        EXPECT_EQ(p.device, c.device);
        EXPECT_EQ(p.number, c.number);
        EXPECT_EQ(p.index, c.index);
        EXPECT_EQ(p.group, c.group);
    }
    // The reverse way: the group count takes the place of the n in KnM.
    EXPECT_EQ(ComposeOperand("KnM", "10", "Z1", "4"), "K4M10Z1");
    EXPECT_EQ(ComposeOperand("D", "5", "", ""), "D5");
}

TEST(OperandKindCheck, CountsDeviceLettersNotHexDigits) {
    EXPECT_EQ(CountOperandLetters("H1F"), 1);
    // A and B are hex digits of the constant, so H and Z alone are counted.
    EXPECT_EQ(CountOperandLetters("HABZ1"), 2);
    EXPECT_EQ(CountOperandLetters("K2M10Z1"), 3);
    EXPECT_EQ(CountOperandLetters("100"), 0);
}

TEST(OperandKindCheck, JudgesOperandsByKind) {
    struct Case {
        const char* text;
        const char* devices;
        // The kind sets the value range, the group size and the index allowed. 16 takes K-32768 to
        // K32767 and groups up to K4; 32 takes groups up to K8 and refuses a V index. 17 refuses
        // the Z index, 18 takes V, and 2 takes Z but not V. An unknown kind such as 99 refuses the
        // operand.
        int32_t kind;
        bool ok;
    } cases[] = {
        {"D100", "D,T,C,W", 16, true},
        {"M100", "D,T,C,W,M", 16, false},
        {"X0", "X,Y,M", 3, true},
        {"D0", "X,Y,M", 3, false},
        {"D10Z1", "D,K", 16, true},
        {"D10V1", "D,K", 32, false},
        {"K32767", "K,D", 16, true},
        {"K32768", "K,D", 16, false},
        {"K-32768", "K,D", 16, true},
        {"K2147483647", "K,D", 32, true},
        {"K3147483647", "K,D", 32, false},
        {"K", "K,D", 16, false},
        {"HFFFF", "H,D", 16, true},
        {"H10000", "H,D", 16, false},
        {"HFFFFFFFF", "H,D", 32, true},
        {"K4M10", "K,D,M", 16, true},
        {"K5M10", "K,D,M", 16, false},
        {"K8M10", "K,D,M", 32, true},
        {"K4X374", "K,X", 16, false},
        {"K4X360", "K,X", 16, true},
        {"K2M10Z1", "K,M", 16, true},
        {"K2M7676", "K,M", 16, false},
        {"D0", "D", 17, true},
        {"D0Z1", "D", 17, false},
        {"D0V1", "D", 18, true},
        {"D0Z1", "D", 2, true},
        {"D0V1", "D", 2, false},
        {"abc", "", 19, true},
        {"D0", "D", 99, false},
        {"D12345678901234", "D", 16, false},
    };
    // A group must fit as a whole. X numbers are octal: sixteen points from X360 end at X377,
    // while from X374 they run past it. The fourteen-digit number has to be refused without
    // upsetting the conversion.
    for (const Case& c : cases)
        EXPECT_EQ(IsOperandOfKind(c.text, c.devices, c.kind), c.ok) << c.text << " " << c.kind;
}

TEST(OperandRowLists, OffersTheCatalogueDevicesPerRow) {
    // MOV: two rows, bit devices of word operands as groups.
    EXPECT_EQ(OperandRowsShown("MOV", "", false), 2);
    const std::string movSource = Joined(DeviceListItems("MOV", 1));
    EXPECT_NE(movSource.find("KnM"), std::string::npos) << movSource;
    // The comma matters: a bare M would also be found inside KnM.
    EXPECT_EQ(movSource.find(",M"), std::string::npos) << movSource;
    EXPECT_EQ(GroupCountLimit("MOV", 1, "KnM"), 4);
    EXPECT_EQ(GroupCountLimit("MOV", 1, "D"), 0);
    // A group is four bits, so a 16-bit operand takes up to four of them and the 32-bit DMOV up to
    // eight.
    EXPECT_EQ(GroupCountLimit("DMOV", 1, "KnM"), 8);
    // RST takes plain bit devices and never a group.
    const std::string rst = Joined(DeviceListItems("RST", 1));
    EXPECT_EQ(rst.find("Kn"), std::string::npos) << rst;
    EXPECT_EQ(GroupCountLimit("RST", 1, "KnM"), 0);
    // OUT with a timer or counter coil gets a preset row unless the count is kept.
    EXPECT_EQ(OperandRowsShown("OUT", "T", false), 2);
    EXPECT_EQ(OperandRowsShown("OUT", "T", true), 1);
    EXPECT_EQ(OperandRowsShown("OUT", "Y", false), 1);
    EXPECT_EQ(OperandRowsShown("NOSUCH", "", false), 0);
}

TEST(OperandRowLists, IndexRegistersByOperandKind) {
    const std::vector<std::string> withV = IndexListItems(16);
    // One leading entry, then V and Z in turn for 0 to 15: 1 + 2 x 16 = 33. Without V it is 1 + 16
    // = 17. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(withV.size(), 33u);
    EXPECT_EQ(withV[1], "V0");
    EXPECT_EQ(withV[2], "Z0");
    EXPECT_EQ(withV.back(), "Z15");
    const std::vector<std::string> onlyZ = IndexListItems(32);
    ASSERT_EQ(onlyZ.size(), 17u);
    EXPECT_EQ(onlyZ[1], "Z0");
    EXPECT_TRUE(IndexListShown("MOV", 1, "D"));
    // An index register cannot itself be indexed, and MOV has no third row.
    EXPECT_FALSE(IndexListShown("MOV", 1, "V"));
    EXPECT_FALSE(IndexListShown("MOV", 3, "D"));
}

TEST(OperandRowLists, DefaultNumbers) {
    struct Case {
        const char* mnemonic;
        int32_t row;
        const char* value;
    } cases[] = {
        {"SMOV", 2, "1"}, {"SMOV", 3, "1"},  {"SMOV", 4, "0"}, {"SMOV", 5, "1"}, {"SFWR", 3, "2"},
        {"ROTC", 2, "2"}, {"MEANP", 3, "1"}, {"DSW", 4, "1"},  {"STMR", 2, "1"}, {"MOV", 1, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultOperandValue(c.mnemonic, c.row), c.value) << c.mnemonic << c.row;
}

// With picture 0 the first word is the mnemonic; otherwise it is supplied, as OUT or LD here, and
// a lone contact's device fills all five rows. ASC keeps its text as typed and splits off the last
// word only if it suits as the target: d100 does, M0 stays in the text.
TEST(StatementOperandTexts, LoadsRowsFromTheStatement) {
    struct Case {
        const char* text;
        int32_t picture;
        bool outTimer;
        const char* mnemonic;
        const char* rows;
    } cases[] = {
        {"mov k10  d0", 0, false, "MOV", "k10,d0,,,"},
        {"T0 K50", 5, true, "OUT", "T0,K50,,,"},
        {"X0", 1, false, "LD", "X0,X0,X0,X0,X0"},
        {"MOV", 0, false, "MOV", ",,,,"},
        {"ASC hello world d100", 0, false, "ASC", "hello world,D100,,,"},
        {"ASC hello M0", 0, false, "ASC", "hello M0,,,,"},
        {"ASC hello", 0, false, "ASC", "hello,,,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StatementOperandTexts t = SplitStatementOperands(c.text, c.picture, c.outTimer);
        EXPECT_EQ(t.mnemonic, c.mnemonic);
        EXPECT_EQ(Joined(t.rowTexts), c.rows);
    }
    // Empty rows add nothing to the text, and picture 5 leaves the mnemonic out again.
    EXPECT_EQ(ComposeStatementText("MOV", {"K4M10Z1", "D0", "", "", ""}, 0), "MOV K4M10Z1 D0");
    EXPECT_EQ(ComposeStatementText("OUT", {"T0", "K50", "", "", ""}, 5), "T0 K50");
}

TEST(StatementWords, CaretOperandAndFirstWord) {
    // Index 0 is the mnemonic, and a caret at the very end still belongs to the last word. With
    // picture 5 there is no mnemonic in the text, so T0 counts as 1 and K5 as 2.
    EXPECT_EQ(OperandIndexAtCaret("MOV K1 D0", 2, 0), 0);
    EXPECT_EQ(OperandIndexAtCaret("MOV K1 D0", 5, 0), 1);
    EXPECT_EQ(OperandIndexAtCaret("MOV K1 D0", 9, 0), 2);
    EXPECT_EQ(OperandIndexAtCaret("T0 K5", 4, 5), 2);
    EXPECT_EQ(OperandIndexAtCaret("M", 1, 0), 0);
    EXPECT_EQ(FirstWordUpper("mov k1"), "MOV");
    EXPECT_EQ(ReplaceFirstWord("MOV K1 D0", "BMOV"), "BMOV K1 D0");
    EXPECT_EQ(ReplaceFirstWord("MOV", "ADD"), "ADD");
}

} // namespace
} // namespace qv
