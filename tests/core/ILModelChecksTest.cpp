/*
 * Runs six instruction checks over small hand-built programs and compares the six answers as one
 * array. The table shows that the lists are independent: a DTLK statement fails the first four yet
 * passes the base check, while the same word in a comment row changes nothing.
 */
#include "ILTestSupport.h"

#include <array>

namespace qv {
namespace {

using test::Comment;
using test::Statement;

// The answers of the six checks in slot order: MV300, MV200, VB8, QH,
// VB8-only, base.
using Answers = std::array<int32_t, 6>;

// UsesVB8OnlyInstructions is the odd slot: it answers 1 for a find, the others 1 for a pass, so a
// plain program gives 1, 1, 1, 1, 0, 1.
Answers Ask(CBooleanProgram& program) {
    return {program.CheckMV300Instructions(),  program.CheckMV200Instructions(),
            program.CheckVB8Instructions(),    program.CheckQHInstructions(),
            program.UsesVB8OnlyInstructions(), program.CheckBaseInstructions()};
}

TEST(ILModelChecks, EachListStandsAlone) {
    struct Case {
        std::vector<TextEntry> rows;
        Answers answers;
    } cases[] = {
        {{}, {1, 1, 1, 1, 0, 1}},
        {{Comment(BoolRowBlockComment, "*FROM"), Comment(BoolRowOutputComment, "<DTLK")}, {1, 1, 1, 1, 0, 1}},
        {{Statement("LD X000"), Statement("FROM K0 K1 D0 K1")}, {1, 1, 1, 0, 1, 0}},
        {{Statement("RMIO K1 D0")}, {1, 1, 1, 0, 0, 1}},
        {{Statement("DTLK K1 D0")}, {0, 0, 0, 0, 0, 1}},
        {{Statement("FROMX K0")}, {1, 1, 1, 1, 0, 1}}, // only whole mnemonics match
        {{Statement("from K0 K1 D0 K1")}, {1, 1, 1, 1, 0, 1}},
        {{Statement("FROM")}, {1, 1, 1, 0, 1, 0}},
        {{Statement("FROM K0 K1 D0 K1"), Statement("TO K0 K1 D0 K1")}, {1, 1, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        CBooleanProgram program;
        program.Rows() = c.rows;
        // The empty program has no row 0 to name in the message.
        EXPECT_EQ(Ask(program), c.answers) << (c.rows.empty() ? "" : c.rows[0].text);
    }
}

} // namespace
} // namespace qv
