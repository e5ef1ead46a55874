/*
 * Pins the rules for the 255-row table that gives pointer labels an alias. Labels and rows differ
 * because label 63 has no row, so each path through the table converts between the two. Collecting
 * checks each typed row, converts it to upper case and replaces the alias list. Listing turns
 * stored aliases back into row texts. The scripted UI records the refusal messages, so tests can
 * tell which rows were reported.
 */
#include "document/PLabelAliases.h"
#include "support/ScriptedUiServices.h"

#include "ModelTestSupport.h"

namespace qv {
namespace {

using test::Gbk;

// Labels up to 62 equal their row and labels from 64 on stand one row earlier, so 64 gives row 63
// and 255 gives row 254. Anything outside the table gives -1 in either direction.
TEST(PLabelAliases, RowsSkipP63) {
    struct Case {
        int32_t label, row;
    } cases[] = {{0, 0}, {62, 62}, {63, -1}, {64, 63}, {255, 254}, {256, -1}, {-1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(AliasRowOfLabel(c.label), c.row) << c.label;
        if (c.row >= 0) {
            EXPECT_EQ(LabelOfAliasRow(c.row), c.label);
        }
    }
    EXPECT_EQ(LabelOfAliasRow(255), -1);
    EXPECT_EQ(LabelOfAliasRow(-1), -1);
}

TEST(PLabelAliases, AliasRules) {
    struct Case {
        std::string alias;
        int32_t refusal;
    } cases[] = {
        {"count1", 0},
        {"ABCDEFGHIJ", 0},
        {"ABCDEFGHIJK", AliasMessage::TooLong},
        {std::string("计数器五"), 0},                         // 8 bytes
        {std::string("计数器甲乙丙"), AliasMessage::TooLong}, // 12 bytes
        {"A B", AliasMessage::HasBlank},
        {"TOO LONG ALIAS", AliasMessage::TooLong}, // length is looked at first
        {"NOP", AliasMessage::Reserved},
        {"TRAN", AliasMessage::Reserved},
        {"ANRP", AliasMessage::Reserved},
        {"nop", 0},
        {"NOPX", 0},
        {"P12", AliasMessage::Reserved},
        {"I0", AliasMessage::Reserved},
        {"P", AliasMessage::Reserved},
        {"I", AliasMessage::Reserved},
        {"P1A", 0},
        {"PX", 0},
        {"p12", 0},
        {"IX0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AliasRefusal(c.alias), c.refusal) << c.alias;
}

TEST(PLabelAliases, RefusalShowsTheAliasInItsMessage) {
    test::UseResourceLibrary();
    test::ScriptedUiServices ui;
    EXPECT_FALSE(IsValidAlias("P12"));
    EXPECT_FALSE(IsValidAlias("A B"));
    EXPECT_FALSE(IsValidAlias("ABCDEFGHIJK"));
    EXPECT_TRUE(IsValidAlias("START"));
    EXPECT_EQ(ui.shown, (std::vector<std::string>{std::string("别名\"P12\"是指令或标号名称!"),
                                                  std::string("别名\"A B\"中不能有空格!"),
                                                  std::string("别名\"ABCDEFGHIJK\"过长,不能超过10个字符!")}));
}

// The list is replaced, not merged: label 5 disappears because its row is empty. Upper-casing
// comes after the check, so nop passes and is stored as NOP. The same alias on two labels is
// accepted.
TEST(PLabelAliases, CollectingTheTableStoresUpperCaseByLabel) {
    test::ScriptedUiServices ui;
    std::vector<std::string> rows(kAliasRowCount);
    rows[0] = "count1";
    rows[62] = "nop";
    rows[63] = "p12";
    rows[254] = "COUNT1";
    std::vector<PLabelAlias> aliases = {{5, "OLD"}};
    ASSERT_TRUE(CollectAliases(rows, aliases));
    EXPECT_EQ(aliases, (std::vector<PLabelAlias>{{0, "COUNT1"}, {62, "NOP"}, {64, "P12"}, {255, "COUNT1"}}));
    EXPECT_TRUE(ui.shown.empty());
}

// Collecting stops at the first refused row, so only I5 is reported and the blank in row 201 is
// not reached. GOOD was already accepted by then, yet must not appear in the list.
TEST(PLabelAliases, RefusedRowLeavesEveryAliasAsItWas) {
    test::UseResourceLibrary();
    test::ScriptedUiServices ui;
    std::vector<std::string> rows(kAliasRowCount);
    rows[10] = "GOOD";
    rows[200] = "I5";
    rows[201] = "A B";
    const std::vector<PLabelAlias> previous = {{10, "OLD"}, {201, "OTHER"}};
    std::vector<PLabelAlias> aliases = previous;
    EXPECT_FALSE(CollectAliases(rows, aliases));
    EXPECT_EQ(aliases, previous);
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("别名\"I5\"是指令或标号名称!")});
}

// Aliases for 63, 300 and -1 have no row and are dropped, which leaves three filled rows.
TEST(PLabelAliases, RowTextsOfTheList) {
    const std::vector<std::string> rows =
        AliasRowTexts({{0, "A0"}, {63, "LOST"}, {64, "A64"}, {255, "A255"}, {300, "FAR"}, {-1, "NEG"}});
    ASSERT_EQ(rows.size(), size_t(kAliasRowCount));
    EXPECT_EQ(rows[0], "A0");
    EXPECT_EQ(rows[62], "");
    EXPECT_EQ(rows[63], "A64");
    EXPECT_EQ(rows[254], "A255");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string()), kAliasRowCount - 3);
}

} // namespace
} // namespace qv
