#include "compile/SFCProgramCompile.h"

#include "compile/CBooleanToLadder.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "core/sfc/SfcLadderBlocks.h"

#include <array>
#include <optional>

namespace qv {

namespace {

constexpr int32_t kSelectedElementWrongText = 61597;

// What the compile of a ladder block changes and puts back: the first three
// comment-display flags and the column count.
struct KeptLadderFields {
    explicit KeptLadderFields(const CLadderProgram& ladder)
        : flags{ladder.commentDisplayFlags[0], ladder.commentDisplayFlags[1], ladder.commentDisplayFlags[2]},
          columns(ladder.maxColumns) {}
    void PutBack(CLadderProgram& ladder) const {
        for (size_t i = 0; i < flags.size(); ++i)
            ladder.commentDisplayFlags[i] = flags[i];
        ladder.maxColumns = columns;
    }
    std::array<int32_t, 3> flags;
    int32_t columns;
};

// Rebuilds the ladder program's networks from its compiled statements with
// a converter of its own.
int32_t RebuildFromStatements(CLadderProgram& ladder) {
    CBooleanToLadder converter;
    converter.statements = &ladder.m_steps;
    converter.program = &ladder;
    return converter.Convert();
}

int32_t Refuse(const SFCCompileReport& report) {
    if (!report.CompileAllRunning()) report.ShowMessage(kSelectedElementWrongText);
    return 0;
}

// The block under the master chart's cursor is compiled first, so that an
// error in the block being edited is reported as such.
int32_t CompileCursorBlock(CSFCProgram& program, const SFCCompileReport& report) {
    CLadderProgram* ladder = program.GetCurrentLadderBlock();
    if (!ladder) return 1;
    const KeptLadderFields kept(*ladder);
    if (!ladder->Compile()) return Refuse(report);
    CSFCChart& master = *program.GetChart();
    const CSFCElement* cursor = master.GetElement(master.cursorRow, master.cursorColumn);
    // A condition drawn without its TRAN gets it; an empty block stays
    // empty, so that the chart's check finds the transition without a
    // condition on every compile, not only on the first.
    if (cursor && cursor->GetType() == SfcKind::Transition && !ladder->m_steps.empty() &&
        ladder->m_steps.back().text != "TRAN")
        ladder->m_steps.push_back({1, TextEntryKind::Statement, "TRAN", 0});
    if (!RebuildFromStatements(*ladder)) return Refuse(report);
    return 1;
}

// Blocks of steps, transitions and ladder nodes that the compile widened get
// the columns they use.
void WidenChartBlocks(CSFCChart& chart) {
    for (CLadderProgram* ladder : ChartLadderBlocks(chart)) {
        const int32_t used = ladder->GetMaxUsedColumns();
        if (used + 1 <= ladder->maxColumns) continue;
        ladder->maxColumns = used + 1;
        ladder->LayoutNetworks();
        ladder->RebuildRowGroups();
    }
}

int32_t CompileChartBlock(CSFCProgram& program, CSFCChart& chart, const SFCCompileReport& report,
                          std::vector<TextEntry>& out) {
    if (!CompileCursorBlock(program, report)) return 0;
    CLadderProgram* cursorBlock = program.GetCurrentLadderBlock();
    std::optional<KeptLadderFields> kept;
    if (cursorBlock) kept.emplace(*cursorBlock);
    if (!chart.Compile()) {
        report.ShowChartError(chart, report.CompileAllRunning() ? 0 : 1);
        return 0;
    }
    if (chart.m_steps.empty() || chart.m_steps.back().text != "RET")
        chart.m_steps.push_back({1, TextEntryKind::Statement, "RET", 0});
    out.insert(out.end(), chart.m_steps.begin(), chart.m_steps.end());
    WidenChartBlocks(chart);
    if (kept) kept->PutBack(*cursorBlock);
    return 1;
}

int32_t CompileLadderBlock(CLadderProgram& ladder, const SFCCompileReport& report,
                           std::vector<TextEntry>& out) {
    const KeptLadderFields kept(ladder);
    if (!ladder.Compile()) return Refuse(report);
    out.insert(out.end(), ladder.m_steps.begin(), ladder.m_steps.end());
    if (!RebuildFromStatements(ladder)) return Refuse(report);
    kept.PutBack(ladder);
    ladder.LayoutNetworks();
    ladder.RebuildRowGroups();
    return 1;
}

} // namespace

int32_t CompileSFCProgram(CSFCProgram& program, const SFCCompileReport& report) {
    program.GetChart()->SyncBlocksFromChart();
    std::vector<TextEntry> statements;
    for (const SFCBlockEntry& block : program.Blocks()) {
        switch (block.type) {
        case SfcBlockType::Chart:
            if (!CompileChartBlock(program, *static_cast<CSFCChart*>(block.object), report, statements))
                return 0;
            break;
        case SfcBlockType::Ladder:
            if (!CompileLadderBlock(*static_cast<CLadderProgram*>(block.object), report, statements))
                return 0;
            break;
        case SfcBlockType::IL: {
            const auto& rows = static_cast<CBooleanProgram*>(block.object)->m_steps;
            statements.insert(statements.end(), rows.begin(), rows.end());
            break;
        }
        default:
            break;
        }
    }
    program.m_steps = std::move(statements);
    return 1;
}

} // namespace qv
