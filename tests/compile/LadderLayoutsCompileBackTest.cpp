// IL drawn as ladder and laid out again at a smaller column limit, as the
// maximum-columns command (the compile command's column upkeep) and the view
// switches (the layout of every network with the cursor) do it: every layout
// compiles to the statements the drawing compiled to before it was wrapped.
#include "ILToLadderTestSupport.h"
#include "LadderCompileTestSupport.h"
#include "compile/CompileCommand.h"
#include "support/FakeVorbix.h"
#include "support/RandomRounds.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace qv {
namespace {

using LayoutLines = std::vector<std::string>;

// Random IL networks of what the converter draws: now and then a label or a
// comment line, a condition of loads, series and parallel contacts and
// blocks joined by ANB and ORB (inverted now and then), then one output (a
// coil or a box) or several behind MPS, MRD and MPP; END last.
class LayoutIlGenerator {
public:
    explicit LayoutIlGenerator(uint32_t seed) : m_random(seed) {}

    LayoutLines Program() {
        LayoutLines out;
        for (uint32_t network = 1 + Pick(2); network > 0; --network) {
            if (Pick(5) == 0) out.push_back("P" + std::to_string(network));
            if (Pick(5) == 0) out.push_back("* note");
            Condition(out, 3);
            if (Pick(8) == 0) out.push_back("INV");
            const uint32_t outputs = 1 + Pick(3);
            for (uint32_t k = 0; k < outputs; ++k) {
                if (outputs > 1) out.push_back(k == 0 ? "MPS" : (k + 1 == outputs ? "MPP" : "MRD"));
                if (outputs > 1 && Pick(2)) out.push_back(std::string(Pick(2) ? "AND " : "ANI ") + Device());
                if (Pick(4) == 0)
                    out.push_back(Pick(2) ? "MOV K1 D0" : "DMOV K100000 D10");
                else
                    out.push_back("OUT Y00" + std::to_string(Pick(3)));
            }
        }
        out.push_back("END");
        return out;
    }

private:
    uint32_t Pick(uint32_t n) { return m_random() % n; }
    std::string Device() {
        static const char* const devices[] = {"X000", "X001", "M1", "M2"};
        return devices[Pick(4)];
    }
    // A load (a comparison now and then, which the layout moves whole), or
    // two conditions joined as blocks; then up to two contacts in series or
    // in parallel, edge contacts among them.
    void Condition(LayoutLines& out, int32_t depth) {
        if (depth <= 0 || Pick(3) == 0) {
            if (Pick(6) == 0)
                out.push_back(Pick(2) ? "LD= D0 K1" : "LDD> D0 K100000");
            else
                out.push_back(std::string(Pick(2) ? "LD " : "LDI ") + Device());
        } else {
            Condition(out, depth - 1);
            Condition(out, depth - 1);
            out.push_back(Pick(2) ? "ANB" : "ORB");
        }
        static const char* const contacts[] = {"AND ", "ANI ", "OR ", "ORI ", "ANDP ", "ORF "};
        for (uint32_t k = Pick(3); k > 0; --k)
            out.push_back(contacts[Pick(6)] + Device());
    }

    std::mt19937 m_random;
};

enum class LayoutPath { ColumnUpkeep, WholeProgram };

// Every drawn network stored as changed, as an edit leaves it, so that the
// compile reads the cells.
void MarkDrawnNetworksChanged(CLadderProgram& program) {
    std::vector<CompiledNetwork> kept;
    for (CompiledNetwork& network : program.compiledNetworks) {
        if (network.compileWordB)
            kept.push_back(std::move(network));
        else
            program.networkRanges.push_back(network.Range());
    }
    program.compiledNetworks = std::move(kept);
}

class LadderLayouts : public ::testing::Test {
protected:
    void SetUp() override { InstallCompileHooks(); }

    // The statements of the lines drawn at full width; false when that
    // drawing does not compile (nothing to lay out then).
    bool DrawnStatements(const LayoutLines& lines, test::Texts& statements) {
        test::ConverterRun run(lines);
        if (run.converter.Convert() != 1) return false;
        MarkDrawnNetworksChanged(run.program);
        if (run.program.Compile() != 1) return false;
        statements = test::TextsOf(run.program.m_steps);
        return true;
    }

    // The drawing laid out at the limit and compiled: "" when it gives the
    // expected statements, else what went wrong, with the rows laid out.
    static std::string LayoutCompilesBack(const CLadderProgram& drawing, int32_t columns, LayoutPath path,
                                          const test::Texts& expected) {
        auto layOut = [&](CLadderProgram& program) {
            program.CopyFrom(drawing);
            if (path == LayoutPath::ColumnUpkeep) {
                KeepColumnsAfterCompile(program, columns, program.GetMaxUsedColumns());
            } else {
                program.maxColumns = columns;
                int32_t cursorRow = 0, cursorColumn = 0;
                program.RelayoutAllNetworks(cursorRow, cursorColumn);
            }
        };
        CLadderProgram program;
        layOut(program);
        MarkDrawnNetworksChanged(program);
        std::ostringstream fault;
        if (program.Compile() != 1)
            fault << "error " << test::ErrorOf(program);
        else if (test::TextsOf(program.m_steps) != expected)
            fault << "compiled to " << test::Joined(test::TextsOf(program.m_steps));
        else
            return "";
        CLadderProgram shown;
        layOut(shown);
        fault << " from\n" << test::Joined(test::DescribeRows(shown));
        return fault.str();
    }

    // Every limit from the smallest the drawing allows to the first at which
    // nothing is wrapped, and the largest: the limits between those two lay
    // out the same rows, only wider.
    void ExpectEveryLayoutCompilesBack(const LayoutLines& lines, const test::Texts& expected) {
        test::ConverterRun run(lines);
        ASSERT_EQ(run.converter.Convert(), 1);
        const CLadderProgram& drawing = run.program;
        const int32_t widest = run.program.GetMaxUsedColumns() + 1;
        std::vector<int32_t> limits;
        for (int32_t columns = run.program.GetMinColumnCount(); columns <= widest; ++columns)
            limits.push_back(columns);
        limits.push_back(kMaxLadderColumns);
        for (const int32_t columns : limits) {
            for (const LayoutPath path : {LayoutPath::ColumnUpkeep, LayoutPath::WholeProgram}) {
                const std::string fault = LayoutCompilesBack(drawing, columns, path, expected);
                ASSERT_EQ(fault, "") << columns << " columns, "
                                     << (path == LayoutPath::ColumnUpkeep ? "column upkeep" : "whole program")
                                     << ": " << test::Joined(lines);
            }
        }
    }

    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
};

// Three rows of one rung cut at 5 columns, two of them at an empty cell:
// their parts right of the cut hang under the first row's continuation.
TEST_F(LadderLayouts, ARungWhoseRowsAreCutAtEmptyCellsCompilesBack) {
    const LayoutLines lines = {"LDI M2",   "LD M1", "ANB",      "LD X000", "OR M2",    "ORB", "LDI M2",
                               "LDI M2",   "ANB",   "LDI X000", "ANB",     "ANB",      "MPS", "ANI M2",
                               "OUT Y002", "MRD",   "OUT Y002", "MPP",     "OUT Y002", "END"};
    test::Texts expected;
    ASSERT_TRUE(DrawnStatements(lines, expected));
    ExpectEveryLayoutCompilesBack(lines, expected);
}

TEST_F(LadderLayouts, GeneratedProgramsCompileBackAtEveryColumnLimit) {
    LayoutIlGenerator generator(7);
    const uint32_t rounds = test::RandomRounds(2000, 120);
    uint32_t drawn = 0;
    for (uint32_t n = 0; n < rounds; ++n) {
        const LayoutLines lines = generator.Program();
        test::Texts expected;
        // Some deep conditions are drawn as a bridge, which the compile
        // refuses at any width; they say nothing about the layout.
        if (!DrawnStatements(lines, expected)) continue;
        ++drawn;
        ExpectEveryLayoutCompilesBack(lines, expected);
        if (HasFatalFailure()) return;
    }
    // The generator keeps making programs whose drawings compile.
    EXPECT_GT(drawn, rounds / 2);
}

} // namespace
} // namespace qv
