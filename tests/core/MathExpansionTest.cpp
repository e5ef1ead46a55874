#include "core/statement/MathExpansion.h"
#include "core/controller/ModelFamilies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Parts = std::vector<std::string>;

struct ExpansionCase {
    const char* statement;
    int32_t start;
    Parts parts;
};

TEST(MathExpansion, SplitsIntoPrimitiveStatements) {
    const ExpansionCase cases[] = {
        {"MATH D100=(D1+D2)*D3", 8000, {"NOP", "ADD D1 D2 D7999", "MUL D7999 D3 D100", "NOP"}},
        {"DMATH D100=(D1+D2)*D3", 8000, {"NOP", "DADD D1 D2 D7998", "DMUL D7998 D3 D100", "NOP"}},
        {"DEMATH D0=SIN(D10)+D20", 8000, {"NOP", "DSIN D10 D7998", "DEADD D7998 D20 D0", "NOP"}},
        {"DEMATHP D0=ATAN(D10)/D20", 8000, {"NOP", "DATANP D10 D7998", "DEDIVP D7998 D20 D0", "NOP"}},
        {"MATHP D0=D1-D2", 8000, {"NOP", "SUBP D1 D2 D0", "NOP"}},
        // Leftmost first among operators of one level; * and / before + and -.
        {"MATH D0=D1-D2-D3", 8000, {"NOP", "SUB D1 D2 D7999", "SUB D7999 D3 D0", "NOP"}},
        {"MATH D0=D1+D2*D3", 8000, {"NOP", "MUL D2 D3 D7998", "ADD D1 D7998 D0", "NOP"}},
        {"MATH D0=(D1+D2*D3)", 8000, {"NOP", "MUL D2 D3 D7998", "ADD D1 D7998 D0", "NOP"}},
        {"MATH D0=(D1+D2)", 8000, {"NOP", "ADD D1 D2 D0", "NOP"}},
        {"MATH D0=D1", 8000, {"NOP", "", "NOP"}},
        // An unknown function name loses its parentheses and leaves no statement.
        {"DEMATH D0=LOG(D1)", 8000, {"NOP", "", "NOP"}},
        // Without "=" the destination is empty: the last temporary disappears.
        {"MATH D1+D2", 8000, {"NOP", "ADD D1 D2 ", "NOP"}},
        // Redundant parentheses make no statement but use up a temporary.
        {"MATH D0=(D1)+(D2)*D3", 8000, {"NOP", "MUL D2 D3 D7996", "ADD D1 D7996 D0", "NOP"}},
        // QH and VB8 families count down from 512.
        {"MATH D0=(D1+D2)*D3", 512, {"NOP", "ADD D1 D2 D511", "MUL D511 D3 D0", "NOP"}},
        {"DMATH D0=(D1+D2)*D3", 512, {"NOP", "DADD D1 D2 D510", "DMUL D510 D3 D0", "NOP"}},
        // The destination replaces the last temporary as a whole operand only.
        {"MATH D5=D79990+D1", 8000, {"NOP", "ADD D79990 D1 D5", "NOP"}},
    };
    for (const ExpansionCase& c : cases) {
        Parts parts;
        ASSERT_TRUE(SplitMathStatement(c.statement, parts, c.start)) << c.statement;
        EXPECT_EQ(parts, c.parts) << c.statement;
    }
}

TEST(MathExpansion, ExpressionsThatCannotBeReducedFailInsteadOfLooping) {
    const char* cases[] = {
        "MATH D0=SIN(D1)",      // functions only in the floating-point forms
        "DEMATH D0=SIN(D1+D2)", // a compound argument leaves the name without its parenthesis
        "DEMATH D0=SIN (D0)",   // the name must stand right before the parenthesis
        "MATH D0=D1+(D2",       // never closed
        "MATH D0=(D1",          "MATH D0=D1)+D2",
    };
    for (const char* statement : cases) {
        Parts parts = {"kept"};
        EXPECT_FALSE(SplitMathStatement(statement, parts, 8000)) << statement;
        EXPECT_EQ(parts, Parts{"kept"}) << statement;
    }
}

TEST(MathExpansion, OnlyTheSixFormsBelongToTheFamily) {
    EXPECT_TRUE(IsMathFamilyStatement("MATH D0=D1"));
    EXPECT_TRUE(IsMathFamilyStatement("DEMATHP D0=D1"));
    EXPECT_FALSE(IsMathFamilyStatement("math D0=D1"));
    EXPECT_FALSE(IsMathFamilyStatement("MATH"));
    EXPECT_FALSE(IsMathFamilyStatement(" MATH D0=D1"));
    EXPECT_FALSE(IsMathFamilyStatement("EMATH D0=D1"));
    Parts parts;
    EXPECT_FALSE(SplitMathStatement("MOV K1 D0", parts, 8000));
    EXPECT_TRUE(parts.empty());
}

TEST(MathExpansion, TemporariesStartByModelFamily) {
    EXPECT_EQ(MathTemporaryStart(0, 7999), 8000);
    EXPECT_EQ(MathTemporaryStart(1, 7999), 8000);
    EXPECT_EQ(MathTemporaryStart(2, 511), 512);
    EXPECT_EQ(MathTemporaryStart(3, 511), 512);
    EXPECT_EQ(MathTemporaryStart(4, 2047), 2048);
    EXPECT_EQ(MathTemporaryStart(5, 7999), 8000);
}

TEST(MathExpansion, OperandBoundaries) {
    EXPECT_EQ(FindOperandStart("D1+D2*D3", 5), 3u);
    EXPECT_EQ(FindOperandStart("D2*D3", 2), 0u);
    EXPECT_EQ(FindOperandEnd("D1+D2*D3", 2), 4u);
    EXPECT_EQ(FindOperandEnd("D1+D2", 2), 4u);
    EXPECT_EQ(FindFunctionNameStart("D1+SIN(D2)", 6), 3u);
    EXPECT_EQ(FindFunctionNameStart("D1)SIN(D2)", 6), 0u); // a closing parenthesis does not stop it
}

} // namespace
} // namespace qv
