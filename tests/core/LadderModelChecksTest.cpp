#include "ILTestSupport.h"
#include "core/ladder/CLadderProgram.h"
#include "support/LadderRowText.h"

#include <array>

namespace qv {
namespace {

// The answers of the six checks in slot order: MV300, MV200, VB8, QH,
// VB8-only, base.
using Answers = std::array<int32_t, 6>;

Answers LadderModelChecksAsk(CProgramUnit& program) {
    return {program.CheckMV300Instructions(),  program.CheckMV200Instructions(),
            program.CheckVB8Instructions(),    program.CheckQHInstructions(),
            program.UsesVB8OnlyInstructions(), program.CheckBaseInstructions()};
}

constexpr Answers kPasses = {1, 1, 1, 1, 0, 1};

TEST(LadderModelChecks, EachListStandsAlone) {
    struct Case {
        std::vector<std::string> rows;
        Answers answers;
    } cases[] = {
        {{}, kPasses},
        {{"*FROM", "<DTLK"}, kPasses},
        {{". X:X000 B:FROM#5 b:K0 b:K1 b:D0 E:K1"}, {1, 1, 1, 0, 1, 0}},
        {{". X:X000 B:RMIO#3 b:K1 E:D0"}, {1, 1, 1, 0, 0, 1}},
        {{". X:X000 B:DTLK#3 b:K1 E:D0"}, {0, 0, 0, 0, 0, 1}},
        {{". X:X000 S:TEXT"}, {0, 0, 0, 0, 0, 1}}, // one-cell instructions count too
        {{". X:X000 B:FROMX#2 E:K0"}, kPasses},    // only whole mnemonics match
        {{". X:X000 B:from#5 b:K0 b:K1 b:D0 E:K1"}, kPasses},
        // Contacts, coils, comparisons and box operands are not looked at.
        {{". X:FROM (:DTLK", ". =:FROM c:DTLK C:TEXT B:MOV#3 b:FROM E:DTLK"}, kPasses},
        {{". X:X000 B:#3 b:K1 E:D0"}, kPasses},
        // The first hit decides; a later row changes nothing.
        {{". X:X000 B:FROM#5 b:K0 b:K1 b:D0 E:K1", "*c", ". X:X001 B:TO#5 b:K0 b:K1 b:D0 E:K1"},
         {1, 1, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        test::BuildRows(program, c.rows);
        EXPECT_EQ(LadderModelChecksAsk(program), c.answers) << (c.rows.empty() ? "" : c.rows.back());
    }
}

// The same instruction gives the same six answers in both notations.
TEST(LadderModelChecks, SameAnswersAsIL) {
    for (const char* mnemonic : {"FROM", "TO", "DTLK", "RMIO", "MOV", "DPPMI", "VRRD"}) {
        CBooleanProgram il;
        il.Rows() = {test::Statement("LD X000"), test::Statement(std::string(mnemonic) + " K0 K1 D0 K1")};
        CLadderProgram ladder;
        test::BuildRows(ladder, {". X:X000 B:" + std::string(mnemonic) + "#5 b:K0 b:K1 b:D0 E:K1"});
        EXPECT_EQ(LadderModelChecksAsk(ladder), LadderModelChecksAsk(il)) << mnemonic;
    }
}

} // namespace
} // namespace qv
