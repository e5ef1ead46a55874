/*
 * Checks the instruction help from the typed text to what is shown. A search string goes through
 * SearchInstructions into a list of hits, and HitItemText turns a hit into its mnemonic and
 * operand count, such as MOV(2). The same hits carry a summary and a description, compared with
 * the text service and BuildInstrDescription. The remaining tests cover the listing by kind, the
 * cutting of info tips and the two ends of the number table.
 */
#include "app/help/InstrHelpSearch.h"

#include "app/help/InstrNumberTable.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/services/CResTextService.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qv {
namespace {

// Keeps the order of the hits, so comparing the result checks their order as well as their
// content.
std::vector<std::string> Items(const InstrHelpHits& hits) {
    std::vector<std::string> items;
    for (const InstrHelpEntry& hit : hits)
        items.push_back(HitItemText(hit));
    return items;
}

// Starts from an empty list and drops the return value, so a refused search and one without a
// match look the same here. A test that needs the difference calls SearchInstructions itself.
InstrHelpHits Search(const char* text) {
    InstrHelpHits hits;
    SearchInstructions(text, hits);
    return hits;
}

TEST(InstrHelpSearch, SearchesMnemonicsInEitherCaseAndFunctionLabels) {
    using Items = std::vector<std::string>;
    struct Case {
        const char* text;
        Items items;
    };
    // Only the first word counts: "MOV K1 D0" finds what "MOV" finds. A function label must match
    // whole, so "f1" gives CALL but not MOV, whose label is f12, while a mnemonic matches by its
    // beginning.
    const Case cases[] = {
        {"MOV", {"MOV(2)", "MOVP(2)"}},
        {"mov", {"MOV(2)", "MOVP(2)"}},
        {"mOvP k1 d0", {"MOVP(2)"}},
        {"out", {"OUT(1)", "OUT(2)", "OUTI(1)"}},
        {"MOV K1 D0", {"MOV(2)", "MOVP(2)"}},
        {"OUT", {"OUT(1)", "OUT(2)", "OUTI(1)"}},
        {"f12", {"MOV(2)", "DMOV(2)", "MOVP(2)", "DMOVP(2)"}},
        {"F12", {"MOV(2)", "DMOV(2)", "MOVP(2)", "DMOVP(2)"}},
        {"f1", {"CALL(1)", "CALLP(1)"}},
        {"XYZ", {}},
        // No function label, but the beginning of mnemonics.
        {"f", {"FEND(0)", "FOR(1)", "FMOV(3)", "FMOVP(3)", "FLT(2)", "FLTP(2)", "FROM(4)", "FROMP(4)"}},
    };
    // The helper has to be qualified because the alias Items in this test hides it; the bare name
    // would mean the vector type.
    for (const Case& c : cases)
        EXPECT_EQ(::qv::Items(Search(c.text)), c.items) << c.text;
}

TEST(InstrHelpSearch, AStarFindsEveryLabelHoldingThePartBeforeIt) {
    const InstrHelpHits hits = Search("f1*");
    const std::vector<std::string> items = Items(hits);
    ASSERT_GE(items.size(), 6u);
    // The forms labelled exactly f1 are expected first; the size check above keeps begin() + 2
    // within the list.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 2),
              (std::vector<std::string>{"CALL(1)", "CALLP(1)"}));
    for (const char* form : {"MOV(2)", "CMP(3)", "ZCP(4)"})
        EXPECT_NE(std::find(items.begin(), items.end(), form), items.end()) << form;
    // Every hit's label holds "f1", and no label holding it is missed.
    size_t holding = 0;
    // Counts the matching table rows independently of the search. An equal count, together with
    // the label check on each hit below, shows that neither too few nor too many were returned.
    for (const InstrMnemonicRow& row : InstrMnemonicTable)
        holding += std::string_view(row.fncLabel).find("f1") != std::string_view::npos;
    EXPECT_EQ(hits.size(), holding);
    for (const InstrHelpEntry& hit : hits)
        EXPECT_NE(hit.strSummary.find("f1"), std::string::npos) << hit.strMnemonic;
}

TEST(InstrHelpSearch, AnEmptySearchKeepsThePreviousHits) {
    InstrHelpHits hits = Search("MOV");
    const InstrHelpHits before = hits;
    // A leading blank makes the first word empty, so " MOV" is refused like "". A refusal returns
    // false and leaves the list alone, whereas "XYZ" is a real search that returns true and clears
    // it.
    for (const char* text : {"", " MOV", " "}) {
        EXPECT_FALSE(SearchInstructions(text, hits)) << text;
        EXPECT_EQ(hits, before) << text;
    }
    EXPECT_TRUE(SearchInstructions("XYZ", hits));
    EXPECT_TRUE(hits.empty());
}

TEST(InstrHelpSearch, SummariesAndTheTimerFormOfOut) {
    const CResTextService& texts = *CResTextService::Instance();
    const InstrHelpHits mov = Search("MOV");
    // The label goes in front of the tip in brackets. OUT has no such prefix, and its two-operand
    // form shows a fixed text instead of the tip.
    EXPECT_EQ(mov[0].strSummary, "(f12)" + texts.FindInstructionTip(96));
    EXPECT_EQ(mov[0].nOperands, 2);
    const InstrHelpHits out = Search("OUT");
    EXPECT_EQ(out[0].strSummary, texts.FindInstructionTip(28));
    EXPECT_EQ(out[1].strSummary, "out d k");
    EXPECT_EQ(out[1].nOperands, 2);
    EXPECT_EQ(out[0].strDescription, BuildInstrDescription(28, 1));
    EXPECT_EQ(out[1].strDescription, BuildInstrDescription(28, 2));
    // The description follows the operand count of the form: OUT(2) describes a second operand,
    // OUT(1) stops after the first.
    EXPECT_NE(out[1].strDescription.find(std::string("操作数2:设定值")), std::string::npos);
    EXPECT_EQ(out[0].strDescription.find(std::string("操作数2")), std::string::npos);
}

TEST(InstrHelpSearch, Descriptions) {
    EXPECT_EQ(BuildInstrDescription(96, 2), std::string("说明:\r\n     16位数据传送\r\n"
                                                        "操作数1:源数据(16位)\r\n"
                                                        "     数据位:16\r\n"
                                                        "     可用元件:D,V,Z,K,H,T,C,X,Y,M,S,W\r\n"
                                                        "操作数2:目标元件(16位)\r\n"
                                                        "     数据位:16\r\n"
                                                        "     可用元件:D,V,Z,T,C,Y,M,S,W\r\n"));
    // At most the count given; all of the instruction's operands for 0.
    EXPECT_EQ(BuildInstrDescription(96, 1).find(std::string("操作数2")), std::string::npos);
    EXPECT_EQ(BuildInstrDescription(96, 0), BuildInstrDescription(96, 2));
    // Reset also resets bits: its word operand counts as "1/16".
    EXPECT_NE(BuildInstrDescription(21, 1).find(std::string("     数据位:1/16\r\n")), std::string::npos);
}

TEST(InstrHelpSearch, KindsListTheirFormsInCatalogueOrder) {
    const InstrHelpHits basic = InstructionsOfKind(0);
    const std::vector<std::string> items = Items(basic);
    const auto out = std::find(items.begin(), items.end(), "OUT(1)");
    ASSERT_NE(out, items.end());
    EXPECT_EQ(*(out + 1), "OUT(2)");
    EXPECT_EQ(Items(InstructionsOfKind(2)).front(), "MOV(2)");
    EXPECT_TRUE(InstructionsOfKind(21).empty());
    EXPECT_TRUE(InstructionsOfKind(-1).empty());
    // A mnemonic missing from the kinds would make the sum too small, one listed under two kinds
    // too large. The extra one is OUT, a single mnemonic with the forms OUT(1) and OUT(2).
    size_t total = 0;
    for (int32_t kind = 0; kind < kInstrKindCount; ++kind)
        total += InstructionsOfKind(kind).size();
    EXPECT_EQ(total, size_t(kInstrMnemonicCount) + 1) << "every form once, OUT's twice";
}

TEST(InstrHelpSearch, InfoTipsAreCutToTheirRoomOnACharacterBoundary) {
    // Room for four bytes as the code page writes them: a Chinese character
    // takes two.
    EXPECT_EQ(InfoTipText("out d k"), "out d k");
    // One unit of the capacity is held back, so 5 leaves four bytes: "ab" and one Chinese
    // character fill them. With "a" in front, three bytes are used and the next character would
    // need a fifth, so the cut comes one byte early.
    EXPECT_EQ(InfoTipText("ab说明", 5), "ab说");
    EXPECT_EQ(InfoTipText("a说明", 5), "a说") << "no half character";
    EXPECT_EQ(InfoTipText(std::string(2000, 'x')).size(), kInfoTipCapacity - 1);
}

TEST(InstrNumberTable, ThirtyThreeAppliedInstructions) {
    EXPECT_EQ(kInstrNumberTable.size(), 33u);
    EXPECT_STREQ(kInstrNumberTable.front().number, "F46");
    EXPECT_STREQ(kInstrNumberTable.front().name, "ANS");
    EXPECT_STREQ(kInstrNumberTable.back().number, "F191");
    EXPECT_STREQ(kInstrNumberTable.back().name, "RMIO");
}

} // namespace
} // namespace qv
