/*
 * Hands the compile functions to the hooks of the lower layers, so that those layers can start a
 * compile without including the compile headers here. Installing compiles nothing: the work runs
 * when a hook is called. The IL hook runs only the cutting pass of the conversion and returns
 * plain row ranges.
 */
#include "compile/InstallCompileHooks.h"

#include "compile/CBooleanToLadder.h"
#include "compile/CLadderCompiler.h"
#include "compile/FBDProgramCompile.h"
#include "compile/SFCChartCompiler.h"
#include "compile/SFCCompileReport.h"
#include "compile/SFCProgramCompile.h"
#include "core/fbd/FBDCompileHook.h"
#include "core/il/ILNetworkSplitter.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/LadderCompileHook.h"
#include "core/sfc/SfcCompileHook.h"
#include "instructions/InstallElementFactory.h"

namespace qv {

namespace {

// The IL program's network list: the statement range of every network the
// first pass of the IL to ladder conversion cuts.
std::vector<RowRange> SplitILNetworks(std::vector<TextEntry>& rows) {
    // The converter keeps bare pointers to the rows and to this scratch program, so both must
    // outlive it.
    CLadderProgram target(ProgramStandalone);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &target;
    converter.SplitNetworks();
    std::vector<RowRange> ranges;
    ranges.reserve(converter.blocks.size());
    for (const auto& block : converter.blocks)
        ranges.push_back({block->firstStatement, block->lastStatement});
    // The ranges are copied out as numbers before the blocks are freed.
    converter.FreeBlocks();
    return ranges;
}

} // namespace

void InstallCompileHooks() {
    InstallElementFactory();
    SetILNetworkSplitter(SplitILNetworks);
    SetLadderCompileHook(
        {[](CLadderProgram& program) { return CLadderCompiler::Compile(program); },
         [](CLadderProgram& program) { return CLadderCompiler(program).CompileToStatements(); }});
    SetFBDCompileHook([](CFBDProgram& program) { return CompileFBDProgram(program); });
    // The report is looked up at each SFC program compile, not once at installation.
    SetSfcCompileHook(
        {[](CSFCChart& chart) { return SFCChartCompiler(chart).Run(); },
         [](CSFCProgram& program) { return CompileSFCProgram(program, CurrentSFCCompileReport()); }});
}

} // namespace qv
