/*
 * Checks how a program unit folds plain arithmetic steps back into single MATH statements, and the
 * helpers that read one instruction. A run lies between two NOP steps; an instruction's result is
 * carried as an expression into the next one, replacing the operand it fed. A folded run becomes
 * one step whose count is the sum of the steps it replaces, and a run that can't be folded stays
 * as it was. The tests fill m_steps directly or through AppendStep, rebuild, then compare what is
 * left.
 */
#include "core/program/CProgramUnit.h"
#include "core/statement/MathExpansion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Steps of kind 1 with the step count given after a '|' (1 when absent).
std::vector<TextEntry> Steps(std::initializer_list<const char*> texts) {
    std::vector<TextEntry> steps;
    // The loop variable is a copy because the text is cut in place. "ADD D0 D1 D2|7" gives count 7
    // and text "ADD D0 D1 D2"; the count is read first, since resize drops the bar and the digits.
    for (std::string t : texts) {
        int32_t count = 1;
        if (size_t bar = t.find('|'); bar != std::string::npos) {
            count = std::stoi(t.substr(bar + 1));
            t.resize(bar);
        }
        steps.push_back(TextEntry{count, TextEntryKind::Statement, t, 0});
    }
    return steps;
}

struct RebuildCase {
    const char* name;
    std::vector<TextEntry> input;
    std::vector<TextEntry> expected;
};

TEST(CProgramUnit, RebuildMathStatements) {
    // Counts add up with both NOPs included: the worked example gives 1+7+7+1 = 16. A
    // non-arithmetic step, DADD mixed with ADD, or a result the next step doesn't read leaves the
    // run alone. A NOP that closes such a run can still open the next one.
    const RebuildCase cases[] = {
        {"empty run", Steps({"NOP", "NOP"}), Steps({"NOP", "NOP"})},
        {"one addition", Steps({"NOP", "ADD D0 D1 D2|7", "NOP"}), Steps({"MATH D2= D0+D1|9"})},
        {"double pulse", Steps({"NOP", "DADDP D0 D2 D4|7", "NOP"}), Steps({"DMATHP D4= D0+D2|9"})},
        {"floating", Steps({"NOP", "DEADD D0 D2 D4|7", "NOP"}), Steps({"DEMATH D4= D0+D2|9"})},
        {"worked example", Steps({"NOP", "MUL D0 D1 D100|7", "ADD D100 D2 D10|7", "NOP|1"}),
         Steps({"MATH D10= (D0*D1)+D2|16"})},
        {"function", Steps({"NOP", "DSIN D0 D100|5", "DEADD D100 D2 D10|7", "NOP"}),
         Steps({"DEMATH D10= (SIN(D0))+D2|14"})},
        {"no MATH instruction", Steps({"NOP", "MOV K1 D0", "NOP"}), Steps({"NOP", "MOV K1 D0", "NOP"})},
        {"closing NOP opens the next run", Steps({"NOP", "MOV K1 D0", "NOP", "ADD D0 D1 D2|7", "NOP"}),
         Steps({"NOP", "MOV K1 D0", "MATH D2= D0+D1|9"})},
        {"forms differ", Steps({"NOP", "DADD D0 D1 D100", "ADD D100 D2 D10", "NOP"}),
         Steps({"NOP", "DADD D0 D1 D100", "ADD D100 D2 D10", "NOP"})},
        {"destination not fed on", Steps({"NOP", "ADD D0 D1 D100", "ADD D5 D2 D10", "NOP"}),
         Steps({"NOP", "ADD D0 D1 D100", "ADD D5 D2 D10", "NOP"})},
        // D1 is found as a whole operand, not inside D10.
        {"whole operands", Steps({"NOP", "ADD D0 D5 D1", "ADD D10 D1 D2", "NOP"}),
         Steps({"MATH D2= D10+(D0+D5)|4"})},
        {"destination only inside a longer operand", Steps({"NOP", "ADD D0 D5 D1", "ADD D10 D11 D2", "NOP"}),
         Steps({"NOP", "ADD D0 D5 D1", "ADD D10 D11 D2", "NOP"})},
        {"unclosed run", Steps({"NOP", "ADD D0 D1 D2"}), Steps({"NOP", "ADD D0 D1 D2"})},
        {"two runs", Steps({"NOP", "ADD D0 D1 D2", "NOP", "NOP", "SUB D0 D1 D3", "NOP"}),
         Steps({"MATH D2= D0+D1|3", "MATH D3= D0-D1|3"})},
    };
    for (const RebuildCase& c : cases) {
        CProgramUnit unit;
        unit.m_steps = c.input;
        unit.RebuildMathStatements();
        EXPECT_EQ(unit.m_steps, c.expected) << c.name;
    }
}

TEST(CProgramUnit, StepsOfOtherKindsAreSkippedButBreakARun) {
    CProgramUnit unit;
    unit.m_steps = Steps({"NOP", "ADD D0 D1 D2", "NOP"});
    // The comment lands between the opening NOP and the ADD, so the run is broken and nothing may
    // change.
    unit.m_steps.insert(unit.m_steps.begin() + 1, TextEntry{-1, TextEntryKind::ElementComment, "<note", 0});
    auto before = unit.m_steps;
    unit.RebuildMathStatements();
    EXPECT_EQ(unit.m_steps, before);

    unit.m_steps = Steps({"NOP", "ADD D0 D1 D2|7", "NOP"});
    // Ahead of the opening NOP the comment is outside the run: it keeps index 0, and the merged
    // step follows with 1+7+1 = 9.
    unit.m_steps.insert(unit.m_steps.begin(), TextEntry{-1, TextEntryKind::LineComment, "*title", 0});
    unit.RebuildMathStatements();
    ASSERT_EQ(unit.m_steps.size(), 2u);
    EXPECT_EQ(unit.m_steps[1], (TextEntry{9, TextEntryKind::Statement, "MATH D2= D0+D1", 0}));
}

TEST(CProgramUnit, ExpansionRebuildsToTheSameExpression) {
    std::vector<std::string> parts;
    ASSERT_TRUE(SplitMathStatement("MATH D100=(D1+D2)*D3", parts, 8000));
    CProgramUnit unit;
    for (const std::string& p : parts)
        unit.AppendStep(TextEntryKind::Statement, 1, p);
    unit.RebuildMathStatements();
    ASSERT_EQ(unit.m_steps.size(), 1u);
    EXPECT_EQ(unit.m_steps[0].text, "MATH D100= (D1+D2)*D3");
}

TEST(CProgramUnit, ParseMathForm) {
    struct Case {
        const char* mnemonic;
        int32_t isDouble, isFloat, isPulse;
    };
    // A leading D alone doesn't mean the double form: DIV is plain, DDIV is double. DSIN and
    // DATANP count as floating without an E.
    const Case cases[] = {
        {"ADD", 0, 0, 0}, {"DADDP", 1, 0, 1}, {"DEADD", 1, 1, 0}, {"DSIN", 1, 1, 0}, {"DATANP", 1, 1, 1},
        {"DIV", 0, 0, 0}, {"DIVP", 0, 0, 1},  {"DDIV", 1, 0, 0},  {"AD", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 makes an output that was never written fail, even where 0 is expected.
        int32_t d = -1, f = -1, p = -1;
        CProgramUnit::ParseMathForm(c.mnemonic, d, f, p);
        EXPECT_EQ(d, c.isDouble) << c.mnemonic;
        EXPECT_EQ(f, c.isFloat) << c.mnemonic;
        EXPECT_EQ(p, c.isPulse) << c.mnemonic;
    }
}

TEST(CProgramUnit, InstructionToExpression) {
    std::string d, e;
    // The destination comes back first and the expression second; the D, E and P of the form leave
    // no trace in "D0-D2".
    EXPECT_EQ(CProgramUnit::InstructionToExpression("DESUBP D0 D2 D4", d, e), 1);
    EXPECT_EQ(d, "D4");
    EXPECT_EQ(e, "D0-D2");
    EXPECT_EQ(CProgramUnit::InstructionToExpression("DCOSP D0 D4", d, e), 1);
    EXPECT_EQ(e, "COS(D0)");
    EXPECT_EQ(d, "D4");
    EXPECT_EQ(CProgramUnit::InstructionToExpression("MOV K1 D0", d, e), 0);
    EXPECT_EQ(CProgramUnit::InstructionToExpression("ADD", d, e), 0);
    EXPECT_EQ(CProgramUnit::InstructionToExpression("ADD D0 D1", d, e), 0); // no destination
    EXPECT_EQ(CProgramUnit::InstructionToExpression("DSIN D0", d, e), 0);
}

TEST(CProgramUnit, ConstructionAndAppend) {
    CProgramUnit unit;
    EXPECT_EQ(unit.m_password, "5B8E2D7C");
    EXPECT_EQ(unit.m_flag, 1);
    EXPECT_EQ(unit.AppendStep(TextEntryKind::Statement, 3, "OUT T0 K10"), 1);
    EXPECT_EQ(unit.m_steps.back(), (TextEntry{3, TextEntryKind::Statement, "OUT T0 K10", 0}));
}

} // namespace
} // namespace qv
