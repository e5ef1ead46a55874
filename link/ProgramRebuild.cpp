/*
 * Builds a program of the wanted kind from decoded statements, with an IL program as the starting
 * point and the fallback. The IL object is kept alive until a conversion has succeeded, so every
 * failure can still return the statements as IL. The ladder and FBD converters belong to the
 * caller and are lent the statements for one run.
 */
#include "link/ProgramRebuild.h"

#include "compile/CBooleanChecker.h"
#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcLadderBlocks.h"
#include "document/ProgramEntry.h"

namespace qv {

namespace {

// Checker errors after which the IL cannot be shown in another notation.
bool BlocksConversion(const std::vector<CheckError>& errors) {
    for (const CheckError& error : errors)
        if (error.code == 20 || error.code == 23 || error.code == 28) return true;
    return false;
}

std::unique_ptr<CProgramUnit> ToLadder(CBooleanProgram& il, CBooleanToLadder& builder) {
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    builder.statements = &il.m_steps;
    builder.program = ladder.get();
    // The builder outlives this call, so its pointers are cleared before the result is tested; a
    // failed conversion would otherwise leave it pointing at a ladder about to be destroyed.
    const int32_t converted = builder.Convert();
    builder.statements = nullptr;
    builder.program = nullptr;
    if (!converted) return nullptr;
    WidenLadderColumns(*ladder);
    return ladder;
}

// Every ladder program of the SFC program: the blocks of steps, transitions
// and ladder block nodes of its master chart.
void WidenSfcColumns(CSFCProgram& sfc) {
    for (CLadderProgram* ladder : ChartLadderBlocks(*sfc.GetChart()))
        WidenLadderColumns(*ladder);
}

std::unique_ptr<CProgramUnit> ToFbd(CBooleanProgram& il, CBooleanToFBD& converter) {
    auto fbd = std::make_unique<CFBDProgram>();
    converter.m_program = fbd.get();
    converter.m_rows = &il.m_steps;
    const int32_t converted = converter.Convert();
    converter.m_program = nullptr;
    converter.m_rows = nullptr;
    if (!converted) return nullptr;
    return fbd;
}

} // namespace

void WidenLadderColumns(CLadderProgram& ladder) {
    const int32_t used = ladder.GetMaxUsedColumns();
    // Widens but never narrows: a result of 12 raises a width of 11 to 13 and leaves 13 or more
    // alone. Both column fields get the same value.
    if (used + 1 > ladder.maxColumns) ladder.maxColumns = ladder.pendingColumns = used + 1;
}

RebuiltProgram RebuildProgram(std::vector<TextEntry> statements, int32_t kind,
                              CBooleanToLadder& ladderBuilder, CBooleanToFBD& fbdConverter,
                              const SfcProgramMaker& makeSfc) {
    auto il = std::make_unique<CBooleanProgram>();
    il->m_steps = std::move(statements);
    // Must run before the check and the conversions, which work on the folded statements.
    il->RebuildMathStatements();
    const bool sfc = kind == ProgramKind::SFC && makeSfc;
    // Any other kind, and SFC without a maker, returns here without being checked.
    if (kind != ProgramKind::Ladder && kind != ProgramKind::FBD && !sfc)
        return {ProgramKind::IL, std::move(il)};

    CBooleanChecker checker;
    checker.SetProgram(*il);
    checker.Run();
    if (BlocksConversion(checker.errors)) return {ProgramKind::IL, std::move(il)};

    if (sfc) {
        // The STL conversion always gives a program: what cannot be a chart
        // stays in its ladder or IL blocks.
        std::unique_ptr<CProgramUnit> chart = makeSfc(il->m_steps);
        if (!chart) return {ProgramKind::IL, std::move(il)};
        WidenSfcColumns(static_cast<CSFCProgram&>(*chart));
        return {kind, std::move(chart)};
    }
    std::unique_ptr<CProgramUnit> converted =
        kind == ProgramKind::Ladder ? ToLadder(*il, ladderBuilder) : ToFbd(*il, fbdConverter);
    if (!converted) return {ProgramKind::IL, std::move(il)};
    // Reports the kind really made, which can differ from the one in the directory record; callers
    // should go by this value.
    return {kind, std::move(converted)};
}

} // namespace qv
