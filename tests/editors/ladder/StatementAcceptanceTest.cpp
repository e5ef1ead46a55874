/*
 * Checks how a typed ladder statement is split, normalised and then accepted or refused, and how
 * label aliases and text operands are rewritten. The fixture's Accept builds an entry context from
 * the caller, the shared alias list and the transition flag, passes it to AcceptStatement and
 * returns the result for comparison. The flag has to be set before Accept is called, because the
 * context reads it during the call. The last three tests call ResolveLabelAlias, AscStatementText
 * and SplitStatement directly and need no fixture.
 */
#include "editors/ladder/StatementAcceptance.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The bar shows where the text was split, so one string checks both content and boundaries: MOV,
// K10, D0 gives MOV|K10|D0. An empty list gives an empty string, and an empty first token leaves
// no bar.
std::string StatementAcceptanceJoined(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& t : tokens)
        text += (text.empty() ? "" : "|") + t;
    return text;
}

class StatementAcceptanceTest : public ::testing::Test {
protected:
    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
    // MAIN stands for P5 in the tables below. The lower-case entry serves the LOOP row, which must
    // be refused.
    std::vector<PLabelAlias> aliases{{5, "MAIN"}, {7, "loop"}};
    bool transition = false;

    StatementAcceptance Accept(EntryCaller caller, int32_t picture, const std::string& text) {
        StatementEntryContext context;
        context.caller = caller;
        context.aliases = &aliases;
        // Captures the fixture and not the flag's value, so a test that sets transition before
        // Accept is seen.
        context.transitionSelected = [this] { return transition; };
        return AcceptStatement(picture, text, context);
    }
};

struct AcceptCase {
    const char* text;
    int32_t picture;
    EntryCaller caller;
    int32_t errorCode; // -1: accepted
    // In a refusal row 0 means that the class is not compared. In an accepted row it is compared
    // whatever it is, -1 for ANB included.
    int32_t statementClass;
    const char* resultOperand;
    const char* tokens;
};

// The picture number supplies the mnemonic that the text lacks: X10 with picture 1 becomes
// LD|X010, and T0 K50 with picture 5 becomes OUT|T0|K50. Numbers are normalised by device: X and Y
// are padded to three digits, while M0100 and K0010 lose their leading zeros.
TEST_F(StatementAcceptanceTest, AcceptsAndRefusesTheTypedStatement) {
    const EntryCaller L = EntryCaller::LadderProgram;
    const EntryCaller S = EntryCaller::SfcLadderBlock;
    const AcceptCase cases[] = {
        {"ld x10", 0, L, -1, 3, "X010", "LD|X010"},
        {"X10", 1, L, -1, 3, "X010", "LD|X010"},
        {"LD X0", 0, L, -1, 3, "X000", "LD|X000"},
        {"LD M0100", 0, L, -1, 3, "M100", "LD|M100"},
        {"T0 K50", 5, L, -1, 11, "T0", "OUT|T0|K50"},
        {"OUT Y7", 0, L, -1, 11, "Y007", "OUT|Y007"},
        {"P62", 0, L, -1, 2, "P62", "P62"},
        {"p7", 0, L, -1, 2, "P7", "P7"},
        {"I001", 0, L, -1, 2, "I001", "I001"},
        {"IA05", 0, L, -1, 2, "IA05", "IA05"},
        {"MAIN", 0, L, -1, 2, "P5", "P5"},
        {"CALL MAIN", 0, L, -1, 13, "P5", "CALL|P5"},
        {"LOOP", 0, L, 25, 0, "", ""}, // an alias stored in lower case never matches
        {"MOV K10 D0", 0, L, -1, 13, "D0", "MOV|K10|D0"},
        {"MOV K0010 D0", 0, L, -1, 13, "D0", "MOV|K10|D0"},
        {"MOV K-5 D0", 0, L, -1, 13, "D0", "MOV|K-5|D0"},
        {"MOV H1F D0", 0, L, -1, 13, "D0", "MOV|H1F|D0"},
        {"MOV K4M10Z1 D0", 0, L, -1, 13, "D0", "MOV|K4M10Z1|D0"},
        {"ORP>= D0 K5", 0, L, -1, 8, "", "ORP>=|D0|K5"},
        {"END", 0, L, -1, 17, "END", "END"},
        {"FEND", 0, L, -1, 16, "FEND", "FEND"},
        {"ANB", 0, L, -1, -1, "", "ANB"},
        {"SET M0", 0, S, -1, 13, "M0", "SET|M0"},
        // refusals
        {"", 0, L, 38, 0, "", ""},
        {"   ", 0, L, 38, 0, "", ""},
        {"P63", 0, L, 25, 2, "", ""},
        {"P1234", 0, L, 27, 2, "", ""},
        {"BAD X0", 0, L, 25, 0, "", ""},
        {"NOSUCH", 0, L, 25, 0, "", ""},
        {"LD X", 0, L, 29, 3, "", ""},
        {"SET S20", 0, S, 25, 0, "", ""},
        {"STL S20", 0, S, 25, 0, "", ""},
        {"TRAN", 0, S, 25, 0, "", ""}, // no transition selected: the library refuses it
        {"MOV X D0", 0, L, 0, 13, "", ""},
        {"MOV D D0", 0, L, 0, 13, "", ""},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.text);
        const StatementAcceptance r = Accept(c.caller, c.picture, c.text);
        // Zero is a refusal code as well, as in the MOV X D0 row, so only a negative code means
        // accepted.
        if (c.errorCode >= 0) {
            EXPECT_FALSE(r.accepted) << StatementAcceptanceJoined(r.tokens);
            EXPECT_EQ(r.errorCode, c.errorCode);
            if (c.statementClass) {
                EXPECT_EQ(r.statementClass, c.statementClass);
            }
            continue;
        }
        // A wrongly refused row ends the whole test here, whereas a wrongly accepted one is noted
        // and the loop goes on.
        ASSERT_TRUE(r.accepted) << r.errorCode;
        EXPECT_EQ(r.statementClass, c.statementClass);
        EXPECT_EQ(r.resultOperand, c.resultOperand);
        EXPECT_EQ(StatementAcceptanceJoined(r.tokens), c.tokens);
    }
}

// compareLink tells how a comparison joins the rung: 0 for LD, 1 for OR and 2 for AND, and the D
// in front of AND= does not alter it. deviceNumber keeps the digits of X10 as 10, not as the octal
// value 8.
TEST_F(StatementAcceptanceTest, ResultFieldsOfContactsBoxesAndComparisons) {
    StatementAcceptance r = Accept(EntryCaller::LadderProgram, 0, "ld x10");
    EXPECT_EQ(r.deviceNumber, 10);
    EXPECT_EQ(r.mnemonic, "LD");
    r = Accept(EntryCaller::LadderProgram, 0, "MOV K10 D0");
    EXPECT_EQ(r.operandCount, 2);
    // Checks only that the index is not negative, so entries may move within the catalogue.
    EXPECT_GE(r.catalogueIndex, 0);
    r = Accept(EntryCaller::LadderProgram, 0, "ORP>= D0 K5");
    EXPECT_EQ(r.compareLink, 1);
    r = Accept(EntryCaller::LadderProgram, 0, "DAND= D0 D2");
    EXPECT_EQ(r.compareLink, 2);
    r = Accept(EntryCaller::LadderProgram, 0, "LD>= D0 K5");
    EXPECT_EQ(r.compareLink, 0);
    r = Accept(EntryCaller::LadderProgram, 0, "  MOV K1 D0  ");
    EXPECT_EQ(r.statementText, "MOV K1 D0");
}

// Not each refusal asks for the focus: the first two texts are refused with code 25 and do, P1234
// is refused with code 27 and does not.
TEST_F(StatementAcceptanceTest, PlainRefusalsAskForTheStatementBoxFocus) {
    EXPECT_TRUE(Accept(EntryCaller::LadderProgram, 0, "P63").focusStatement);
    EXPECT_TRUE(Accept(EntryCaller::LadderProgram, 0, "BAD X0").focusStatement);
    EXPECT_FALSE(Accept(EntryCaller::LadderProgram, 0, "P1234").focusStatement);
}

TEST_F(StatementAcceptanceTest, TranIsAOneCellInstructionOnASelectedTransition) {
    // With the flag left false the same word is refused with code 25, as the table above shows.
    transition = true;
    const StatementAcceptance r = Accept(EntryCaller::SfcLadderBlock, 0, "tran");
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.statementClass, 16);
    EXPECT_EQ(r.resultOperand, "TRAN");
    EXPECT_EQ(r.operandCount, 0);
    // A ladder program of its own knows no transition.
    EXPECT_FALSE(Accept(EntryCaller::LadderProgram, 0, "TRAN").accepted);
}

TEST_F(StatementAcceptanceTest, IlEditorGetsTheStatementWithIlNormalising) {
    const StatementAcceptance r = Accept(EntryCaller::IlEditor, 0, "ld x10");
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.statementClass, 3);
    EXPECT_EQ(r.resultOperand, "X010");
    // Step rules of SFC blocks do not apply outside them.
    EXPECT_TRUE(Accept(EntryCaller::IlEditor, 0, "SET S20").accepted);
}

// The first of two equal aliases wins, so main gives P5 and not P9. Matching ignores the case of
// the typed text, and a replaced statement also loses its extra blanks, while one without a match
// keeps its case.
TEST(LabelAlias, ResolvesOnlyAliasesInTheirPlaces) {
    const std::vector<PLabelAlias> aliases{{5, "MAIN"}, {9, "MAIN"}, {3, "END"}};
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"main", "P5"},
        {"CJP  main ", "CJP P5"},
        {"CALL OTHER", "CALL OTHER"},
        {"mov main d0", "mov main d0"},
        {"END", "END"}, // END stays a statement
    };
    for (const Case& c : cases) {
        // The alias is resolved in place, so the constant text is copied first.
        std::string s = c.in;
        ResolveLabelAlias(s, aliases);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

// The text operand keeps its case and inner blanks while the rest becomes upper case. For abc,
// five blanks of padding and one separator make six before D100; abcdefghij is cut to abcdefgh. A
// single operand counts as no text, and ASC alone is left.
TEST(AscStatement, TextOperandIsMadeEightCharactersLong) {
    EXPECT_EQ(AscStatementText("asc abc d100"), "ASC abc      D100");
    EXPECT_EQ(AscStatementText("ASC abcdefghij D100  "), "ASC abcdefgh D100");
    EXPECT_EQ(AscStatementText("ASC a b D0"), "ASC a b      D0");
    EXPECT_EQ(AscStatementText("ASC D0"), "ASC");
}

// For ASC the last word is the device and all between is one token. For MATH the split comes after
// the equals sign. When a part is missing, only the mnemonic is returned.
TEST(SplitStatement, KeepsTextOperandsAndFormulasWhole) {
    struct Case {
        const char* in;
        const char* tokens;
    } cases[] = {
        {"MOV   K1  D0 ", "MOV|K1|D0"},
        {"ASC ab cd D0", "ASC|ab cd|D0"},
        {"ASC ab", "ASC"},
        {"MATH D0 = D1 + D2", "MATH|D0 =|D1 + D2"},
        {"DMATH D0", "DMATH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatementAcceptanceJoined(SplitStatement(c.in)), c.tokens) << c.in;
}

} // namespace
} // namespace qv
