// The IL lines written from a rung's postfix token list: the load, AND and
// OR forms of every operand, block and stack instructions, outputs with
// their output comments, and the lists that cannot be written.
#include "LadderCompileTestSupport.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::CompileError;
using test::Texts;

struct EmissionCase {
    Texts tokens;
    Texts lines;
};

class StatementEmission : public ::testing::Test {
protected:
    StatementEmission() : run({". X:X0 - - - (:Y0"}), compiler(run.program) {}
    // The lines written after the network's comment line.
    int32_t Emit(const Texts& tokens, Texts& lines) {
        CompiledNetwork network{0, 0, -1, -1, 0, 0, {"*rung"}};
        compiler.postfix.clear();
        for (const std::string& token : tokens)
            compiler.postfix.push_back(compiler.MakeToken(token));
        const int32_t result = compiler.EmitBlockStatements(network);
        lines.assign(network.statementTexts.begin() + 1, network.statementTexts.end());
        return result;
    }
    test::ScopedFakeVorbix fake;
    test::LadderCompileRun run;
    CLadderCompiler compiler;
};

TEST_F(StatementEmission, TokenListsGiveTheirLines) {
    const std::vector<EmissionCase> cases = {
        {{"`X000", "`X001", "&", "%", "?@Y000"}, {"LD X000", "AND X001", "OUT Y000"}},
        {{"`X000", "`X001", "|", "`X002", "&", "%", "?@Y000"},
         {"LD X000", "OR X001", "AND X002", "OUT Y000"}},
        {{"`X000", "`X001", "&", "`X002", "`X003", "&", "|", "%", "?@Y000"},
         {"LD X000", "AND X001", "LD X002", "AND X003", "ORB", "OUT Y000"}},
        {{"`X0", "`X1", "|", "`X2", "`X3", "|", "&", "%", "?@Y0"},
         {"LD X0", "OR X1", "LD X2", "OR X3", "ANB", "OUT Y0"}},
        {{"`X000", "$", "`X001", "&", "%", "?@Y000", "^", "`X002", "&", "%", "?@Y001"},
         {"LD X000", "MPS", "AND X001", "OUT Y000", "MPP", "AND X002", "OUT Y001"}},
        {{"`X0", "$", "`X1", "&", "%", "?@Y0", "#", "`X2", "&", "%", "?@Y1", "^", "`X3", "&", "%", "?@Y2"},
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "AND X2", "OUT Y1", "MPP", "AND X3", "OUT Y2"}},
        // The closed, rising- and falling-edge forms, and an inverted coil.
        {{"`IX0", "`PX1", "&", "`FX2", "|", "%", "?@IY0"}, {"LDI X0", "ANDP X1", "ORF X2", "OUTI Y0"}},
        {{"`PX0", "`FX1", "&", "`IX2", "|", "%", "?@Y0"}, {"LDP X0", "ANDF X1", "ORI X2", "OUT Y0"}},
        {{"`FX0", "`IX1", "&", "`PX2", "|", "%", "?@Y0"}, {"LDF X0", "ANI X1", "ORP X2", "OUT Y0"}},
        // Comparisons join their prefix without a blank; a 32-bit one moves its D.
        {{"`-= K1 D0", "`-D>= D0 D2", "&", "`-<> D4 K5", "|", "`-D< D6 D8", "|", "%", "?@Y0"},
         {"LD= K1 D0", "DAND>= D0 D2", "OR<> D4 K5", "DOR< D6 D8", "OUT Y0"}},
        {{"`-D= K1 D0", "%", "?@Y0"}, {"DLD= K1 D0", "OUT Y0"}},
        // An inverter in series.
        {{"`X0", "`~INVRow0Col2", "&", "%", "?@Y0"}, {"LD X0", "INV", "OUT Y0"}},
        // A condition that goes on after an output is joined in series.
        {{"`X0", "%", "?@Y0", "`X1", "%", "?@Y1"}, {"LD X0", "OUT Y0", "AND X1", "OUT Y1"}},
        // Outputs: boxes and one-cell instructions as they are, output comments split off.
        {{"`X0", "%", "?MOV K1 D0", "%", "?FEND"}, {"LD X0", "MOV K1 D0", "FEND"}},
        {{"`X000", "%", "?@Y000<lamp"}, {"LD X000", "OUT Y000", "<lamp"}},
        {{"`X0", "%", "?@IY0<lamp"}, {"LD X0", "OUTI Y0", "<lamp"}},
        {{"`X0", "%", "?MOV K1 D0<preset"}, {"LD X0", "MOV K1 D0", "<preset"}},
        // An ASC text may hold "<" before position 13.
        {{"`X0", "%", "?ASC AB<CDEFG D0<x"}, {"LD X0", "ASC AB<CDEFG D0", "<x"}},
        {{"`X0", "%", "?ASC AB<CDEFG D0"}, {"LD X0", "ASC AB<CDEFG D0"}},
        // The transition output writes nothing.
        {{"`X0", "%", "?TRAN"}, {"LD X0"}},
        // An output marker takes the next token even when it is no output;
        // "&" or "|" at the start and tokens of other kinds write nothing.
        {{"`X0", "`X1", "&", "%", "`X2"}, {"LD X0", "AND X1"}},
        {{"&", "|", "`X0", "%", "?@Y0", "!"}, {"LD X0", "OUT Y0"}},
    };
    for (const EmissionCase& c : cases) {
        Texts lines;
        EXPECT_EQ(Emit(c.tokens, lines), 1) << test::Joined(c.tokens);
        EXPECT_EQ(lines, c.lines) << test::Joined(c.tokens);
    }
}

// An inverter where a load or an OR is needed names its own cell, by the
// cell index its token carries.
TEST_F(StatementEmission, AnInverterWithoutAConditionFails) {
    for (const char* tokens :
         {"`~INVRow4Col2 % ?@Y0", "`X0 `~INVRow4Col2 | % ?@Y0", "`~INVRow4Col2 `X0 & % ?@Y0"}) {
        Texts lines;
        run.program.compileErrorCode = 0;
        EXPECT_EQ(Emit(test::Tokens(tokens), lines), 0) << tokens;
        EXPECT_EQ(test::ErrorOf(run.program), (CompileError{13, 4, 2})) << tokens;
    }
}

// The transition output must end the rung; its failure gets a code of its
// own instead of only the position.
TEST_F(StatementEmission, ATransitionThatIsNotLastFails) {
    Texts lines;
    compiler.blockFirstRow = 7;
    EXPECT_EQ(Emit(test::Tokens("`X0 $ % ?TRAN ^ `X1 & % ?@Y0"), lines), 0);
    EXPECT_EQ(test::ErrorOf(run.program), (CompileError{20, 7, 0}));
}

} // namespace
} // namespace qv
