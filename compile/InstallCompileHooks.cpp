#include "compile/InstallCompileHooks.h"

#include "compile/CBooleanToLadder.h"
#include "compile/CLadderCompiler.h"
#include "core/il/ILNetworkSplitter.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/LadderCompileHook.h"

namespace qv {

namespace {

// The IL program's network list: the statement range of every network the
// first pass of the IL to ladder conversion cuts.
std::vector<RowRange> SplitILNetworks(std::vector<TextEntry>& rows) {
    CLadderProgram target(ProgramStandalone);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &target;
    converter.SplitNetworks();
    std::vector<RowRange> ranges;
    ranges.reserve(converter.blocks.size());
    for (const auto& block : converter.blocks)
        ranges.push_back({block->firstStatement, block->lastStatement});
    converter.FreeBlocks();
    return ranges;
}

} // namespace

void InstallCompileHooks() {
    SetILNetworkSplitter(SplitILNetworks);
    SetLadderCompileHook(
        {[](CLadderProgram& program) { return CLadderCompiler::Compile(program); },
         [](CLadderProgram& program) { return CLadderCompiler(program).CompileToStatements(); }});
}

} // namespace qv
