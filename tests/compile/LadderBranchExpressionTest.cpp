// The middle of a rung's compile: the tokens of its paths, the infix
// expression the walk writes, its rewrites and its postfix form.
#include "LadderCompileTestSupport.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Joined;
using test::Texts;
using test::Tokens;

class BranchExpression : public ::testing::Test {
protected:
    test::ScopedFakeVorbix fake;
};

// ---- Path tokens ---------------------------------------------------------------

struct TokenCase {
    std::vector<std::string> rows;
    Texts tokens; // "junction.node: tokens"
};

TEST_F(BranchExpression, PathTokensOfRungs) {
    const std::vector<TokenCase> cases = {
        {{". X:X000 X:X001 - - (:Y000"}, {"0.0: `X000 `X001 ?@Y000"}},
        {{". /:X0 ^:X1 v:X2 - (/:Y0"}, {"0.0: `IX0 `PX1 `FX2 ?@IY0"}},
        {{". X:X0 I - - (:Y0"}, {"0.0: `X0 `~INVRow0Col2 ?@Y0"}},
        {{". =:=#3 c:D0 C:K10 - (:Y0"}, {"0.0: `-= D0 K10 ?@Y0"}},
        {{". =:D>=#3 c:D10 c~:D20 C: (:Y0"}, {"0.0: `-D>= D10 D20 ?@Y0"}},
        {{". X:X0 - B:MOV#3 b:K1 E:D0"}, {"0.0: `X0 ?MOV K1 D0"}},
        {{". X:X0 - - - S:FEND"}, {"0.0: `X0 ?FEND"}},
        {{"<lamp", ". X:X0 - - - (:Y0"}, {"0.0: `X0 ?@Y0<lamp"}},
        {{". X:X0| - - - (:Y0", ". X:X1 . . . ."}, {"0.0: `X0", "0.1: `X1", "1.0: ?@Y0", "1.1:"}},
    };
    for (const TokenCase& c : cases) {
        test::LadderCompileRun run(c.rows);
        CLadderCompiler compiler(run.program);
        ASSERT_TRUE(test::RunFirstBlock(compiler, "graph")) << Joined(c.rows) << " " << run.Error();
        EXPECT_EQ(test::PathTokens(compiler), c.tokens) << Joined(c.rows);
    }
}

// The shown parts of a MATH box, and its drawn parts where it has none.
TEST_F(BranchExpression, MathBoxTokenTakesTheShownParts) {
    test::LadderCompileRun run({". X:X0 - B:MATH#3 b:D0= E:D1+D..."});
    run.program.rows[0]->cells[5]->fullText = "D1+D2";
    CLadderCompiler compiler(run.program);
    ASSERT_TRUE(test::RunFirstBlock(compiler, "graph"));
    EXPECT_EQ(test::PathTokens(compiler), (Texts{"0.0: `X0 ?MATH D0= D1+D2"}));
}

// ---- Infix and postfix of rungs --------------------------------------------------

struct ExpressionCase {
    std::vector<std::string> rows;
    std::string infix;
    std::string postfix;
};

TEST_F(BranchExpression, RungsGiveTheirInfixAndPostfixLists) {
    const std::vector<ExpressionCase> cases = {
        // Two branches to different outputs: push and pop.
        {{". X:X000| X:X001 - - (:Y000", ". . X:X002 - - (:Y001"},
         "`X000 & $ & `X001 % ?@Y000 ^ & & `X002 % ?@Y001",
         "`X000 $ & `X001 & % ?@Y000 ^ & `X002 & % ?@Y001"},
        // Three branches: push, read, pop.
        {{". X:X0| X:X1 - - (:Y0", ". .| X:X2 - - (:Y1", ". . X:X3 - - (:Y2"},
         "`X0 & $ & `X1 % ?@Y0 # & & `X2 % ?@Y1 ^ & & `X3 % ?@Y2",
         "`X0 $ & `X1 & % ?@Y0 # & `X2 & % ?@Y1 ^ & `X3 & % ?@Y2"},
        // Outputs hung on one junction need no stack.
        {{". X:X0| - - - (:Y0", ". .| - - - (:Y1", ". . - - B:SET#2 E:M0"},
         "`X0 % ?@Y0 % ?@Y1 % ?SET M0",
         "`X0 % ?@Y0 % ?@Y1 % ?SET M0"},
        // An output right on the branch point comes first; the condition goes on.
        {{". X:X0| - - - (:Y0", ". . X:X1 - - (:Y1"}, "`X0 & % ?@Y0 & `X1 % ?@Y1", "`X0 % ?@Y0 `X1 & % ?@Y1"},
        {{". X:X0| X:X1 - - (:Y0", ". . - - - (:Y1"},
         "`X0 & $ & `X1 % ?@Y0 ^ & % ?@Y1",
         "`X0 $ & `X1 & % ?@Y0 ^ % ?@Y1"},
        // Parallel paths joining at one junction.
        {{". X:X0| - - - (:Y0", ". X:X1 . . . ."}, "( `X0 | `X1 ) % ?@Y0", "`X0 `X1 | % ?@Y0"},
        {{". X:X0 X:X1| - - (:Y0", ". X:X2 X:X3 . . ."},
         "( `X0 & `X1 | `X2 & `X3 ) % ?@Y0",
         "`X0 `X1 & `X2 `X3 & | % ?@Y0"},
        {{". X:X0| X:X1| - - (:Y0", ". X:X2 X:X3 . . ."},
         "( `X0 | `X2 ) & ( `X1 | `X3 ) % ?@Y0",
         "`X0 `X2 | `X1 `X3 | & % ?@Y0"},
        {{". X:X0| X:X1| -| - (:Y0", ". . X:X2 .| . .", ". X:X3 - - . ."},
         "( `X0 & ( `X1 | `X2 ) | `X3 ) % ?@Y0",
         "`X0 `X1 `X2 | & `X3 | % ?@Y0"},
    };
    for (const ExpressionCase& c : cases) {
        test::LadderCompileRun run(c.rows);
        CLadderCompiler compiler(run.program);
        ASSERT_TRUE(test::RunFirstBlock(compiler, "expression")) << Joined(c.rows) << " " << run.Error();
        EXPECT_EQ(Joined(compiler, compiler.infix), c.infix) << Joined(c.rows);
        compiler.ResolveGroups();
        compiler.PlaceStackMarkers();
        EXPECT_EQ(Joined(compiler, compiler.postfix), c.postfix) << Joined(c.rows);
    }
}

// ---- Rewrites and the postfix conversion on lists ----------------------------------

struct ListCase {
    std::string in;
    std::string out;
};

TEST_F(BranchExpression, RewritesOfTheInfixList) {
    const std::vector<ListCase> cases = {
        // No series connection right before an output.
        {"`X0 & % ?@Y0", "`X0 % ?@Y0"},
        // A push popped at once disappears.
        {"`X0 & $ ^ % ?@Y0", "`X0 & % ?@Y0"},
        // A push read at once loses the read.
        {"`X0 & $ # & `X1 % ?@Y0", "`X0 & $ & `X1 % ?@Y0"},
        // An output hung straight on the branch point goes before the push
        // (after the first pass, so the "&" before it stays).
        {"`X0 & $ % ?@Y0 & `X1 % ?@Y1 ^ & `X2 % ?@Y2", "`X0 & % ?@Y0 $ & `X1 % ?@Y1 ^ & `X2 % ?@Y2"},
        // A condition going on after an output.
        {"`X0 % ?@Y0 `X1 % ?@Y1", "`X0 % ?@Y0 & `X1 % ?@Y1"},
        {"`X0 % ?@Y0 ( `X1 | `X2 ) % ?@Y1", "`X0 % ?@Y0 & ( `X1 | `X2 ) % ?@Y1"},
        // Of two pushes one stays; the pop of the other becomes a read.
        {"`X0 & $ $ ( `X1 % ?@Y0 ^ & `X2 % ?@Y1 ^ & `X3 % ?@Y2",
         "`X0 & $ & ( `X1 % ?@Y0 # & `X2 % ?@Y1 ^ & `X3 % ?@Y2"},
        // Groups opened right before an output go with their "&".
        {"`X0 & ( & ( % ?@Y0", "`X0 % ?@Y0"},
        // No series connection right before a closing group.
        {"( `X0 | `X1 & & ) % ?@Y0", "( `X0 | `X1 ) % ?@Y0"},
    };
    test::LadderCompileRun run({". X:X0 - - - (:Y0"});
    for (const ListCase& c : cases) {
        CLadderCompiler compiler(run.program);
        compiler.infix = test::ExprTokens(compiler, c.in);
        EXPECT_EQ(compiler.ResolveGroups(), 1);
        EXPECT_EQ(Joined(compiler, compiler.infix), c.out) << c.in;
    }
}

TEST_F(BranchExpression, InfixToPostfix) {
    const std::vector<ListCase> cases = {
        {"`X0 | `X1 & `X2 % ?@Y0", "`X0 `X1 `X2 & | % ?@Y0"},
        {"( `X0 | `X1 ) & `X2 % ?@Y0", "`X0 `X1 | `X2 & % ?@Y0"},
        {"`X0 & `X1 | `X2 & `X3 % ?@Y0", "`X0 `X1 & `X2 `X3 & | % ?@Y0"},
        // Markers go straight through; an output empties the stack.
        {"`X0 & $ & `X1 % ?@Y0 ^ & & `X2 % ?@Y1", "`X0 $ & `X1 & % ?@Y0 ^ & `X2 & % ?@Y1"},
        // A pop followed by a push is a read.
        {"`X0 & $ & `X1 % ?@Y0 ^ $ & `X2 % ?@Y1 ^ & `X3 % ?@Y2",
         "`X0 $ & `X1 & % ?@Y0 # `X2 & % ?@Y1 ^ `X3 & % ?@Y2"},
        // An open group before an output is dropped, an unmatched ")" too.
        {"( `X0 | `X1 % ?@Y0", "`X0 `X1 | % ?@Y0"},
        {"`X0 ) & `X1 % ?@Y0", "`X0 `X1 & % ?@Y0"},
        // Tokens of any other kind are dropped.
        {"`X0 ! % ?@Y0", "`X0 % ?@Y0"},
    };
    test::LadderCompileRun run({". X:X0 - - - (:Y0"});
    for (const ListCase& c : cases) {
        CLadderCompiler compiler(run.program);
        compiler.infix = test::ExprTokens(compiler, c.in);
        EXPECT_EQ(compiler.PlaceStackMarkers(), 1);
        EXPECT_EQ(Joined(compiler, compiler.postfix), c.out) << c.in;
    }
}

} // namespace
} // namespace qv
