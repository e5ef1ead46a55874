// The compile of a ladder program as a whole: the entry points, one network
// after the other, the ordered list of compiled networks and the step list
// rebuilt from it.
#include "compile/CLadderCompiler.h"

#include "core/catalogue/InstrQueries.h"
#include "core/ladder/LadderJoinUndo.h"
#include "core/services/CVorbixLib.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_set>

namespace qv {

namespace {
constexpr int32_t kDuplicateLabelError = 15;

// True when some row of the program is continued: the compile then joins rows.
bool ProgramHasConnectors(const CLadderProgram& program) {
    for (const auto& row : program.rows)
        for (const auto& cell : row->cells)
            if (cell->kind == CellConnector) return true;
    return false;
}

} // namespace

CLadderCompiler::CLadderCompiler(CLadderProgram& target) : program(target) {}

int32_t CLadderCompiler::Fail(int32_t code, int32_t row, int32_t column) {
    program.compileErrorCode = code;
    program.compileErrorRow = row;
    program.compileErrorColumn = column;
    return 0;
}

bool CLadderCompiler::IsSfcBlock(int32_t role) const {
    return program.programKind == ProgramSfcBlock && program.sfcBlockType == role;
}

int32_t CLadderCompiler::Compile(CLadderProgram& program, std::vector<uint8_t>* codeWords) {
    for (const RowRange& range : program.networkRanges) {
        if (!program.PrepareCompile(range.firstRow, range.lastRow)) {
            program.SetErrorMark(program.compileErrorRow, program.compileErrorColumn);
            return 0;
        }
    }
    // A failed compile leaves the drawing as it was: the joined rows are not
    // laid out again, which would redraw a network that did not join cleanly.
    // The join notes what it changes, so that nothing is copied on the way.
    std::unique_ptr<LadderJoinUndo> join;
    if (ProgramHasConnectors(program)) join = std::make_unique<LadderJoinUndo>(program);
    program.JoinAllContinuedRows(join.get());
    CLadderCompiler compiler(program);
    compiler.codeWords = codeWords;
    // The compiled list is emptied below: its lines go into the step list.
    compiler.m_linesMoveToSteps = true;
    if (!compiler.CompileToStatements()) {
        if (join) RestoreDrawingAfterFailure(program, *join);
        return 0;
    }
    // The step list keeps the result.
    program.compiledNetworks.clear();
    return 1;
}

void CLadderCompiler::RestoreDrawingAfterFailure(CLadderProgram& program, LadderJoinUndo& join) {
    // The error names a cell of the joined rows: laying them out again
    // follows that cell to its place in the drawing. That is done on a copy,
    // since the undo takes the row and cell objects back from the program.
    int32_t row = program.compileErrorRow;
    int32_t cell = program.compileErrorColumn;
    {
        CLadderProgram joined(program.programKind);
        joined.CopyFrom(program);
        joined.nextConnectorNumber = program.nextConnectorNumber;
        joined.RelayoutAllNetworksAtCell(row, cell);
    }
    join.Restore(program);
    program.compileErrorRow = std::clamp(row, 0, program.rowCount - 1);
    const CLadderRow& at = *program.rows[size_t(program.compileErrorRow)];
    program.compileErrorColumn = std::clamp(cell, -1, std::max(at.CellCount() - 1, -1));
}

int32_t CLadderCompiler::CompileToStatements() {
    const int32_t codeBefore = program.compileErrorCode;
    const int32_t rowBefore = program.compileErrorRow;
    const int32_t columnBefore = program.compileErrorColumn;
    if (CompileStoredNetworks()) return 1;
    // A network stored as two below a link that reaches the lower part (as
    // pasting once left it, and a project saved then holds it) that does
    // not compile as stored is compiled as the one network drawn. A program
    // that compiles as stored compiles as it always did, and one that does
    // not compile either way keeps its lists and the first error.
    const std::vector<RowRange> storedRanges = program.networkRanges;
    std::vector<CompiledNetwork> compiledBefore = program.compiledNetworks;
    const int32_t code = program.compileErrorCode;
    const int32_t row = program.compileErrorRow;
    const int32_t column = program.compileErrorColumn;
    if (!program.JoinNetworksLinkedDown(0, program.rowCount - 1)) return 0;
    CLadderCompiler joined(program);
    joined.codeWords = codeWords;
    joined.m_linesMoveToSteps = m_linesMoveToSteps;
    if (joined.CompileStoredNetworks()) {
        // The first try's error was no error of the program compiled.
        program.compileErrorCode = codeBefore;
        program.compileErrorRow = rowBefore;
        program.compileErrorColumn = columnBefore;
        return 1;
    }
    program.networkRanges = storedRanges;
    program.compiledNetworks = std::move(compiledBefore);
    return Fail(code, row, column);
}

int32_t CLadderCompiler::CompileStoredNetworks() {
    GetVorbixLib();
    BuildWorkRows();
    inStl = IsSfcBlock(2) ? 1 : 0;
    compiledNew.reserve(program.networkRanges.size());
    // The networks compiled here are kept apart until every one compiled:
    // a failure leaves the program's lists and step list untouched.
    for (const RowRange& range : program.networkRanges)
        if (!CompileNetwork(range.firstRow, range.lastRow)) return 0;

    // The two lists merged by first row (an earlier compile's network first
    // on a tie), remembering which networks were compiled above.
    std::vector<CompiledNetwork> all;
    std::vector<char> collected;
    all.reserve(program.compiledNetworks.size() + compiledNew.size());
    collected.reserve(all.capacity());
    m_newNotesCollected.resize(compiledNew.size());
    auto earlier = program.compiledNetworks.begin();
    auto fresh = compiledNew.begin();
    while (earlier != program.compiledNetworks.end() || fresh != compiledNew.end()) {
        const bool takeFresh = earlier == program.compiledNetworks.end() ||
                               (fresh != compiledNew.end() && fresh->firstRow < earlier->firstRow);
        if (takeFresh)
            collected.push_back(m_newNotesCollected[size_t(fresh - compiledNew.begin())]);
        else
            collected.push_back(0);
        all.push_back(std::move(takeFresh ? *fresh++ : *earlier++));
    }
    compiledNew.clear();
    m_newNotesCollected.clear();
    // The note pairs of the networks compiled above stay, so a note follows
    // the statements using its device in every network; those of most
    // networks compiled above were collected as each was compiled, and
    // collecting them again would add nothing.
    for (size_t i = 0; i < all.size(); ++i) {
        if (!collected[i]) CollectNotePairs(all[i]);
        InsertNoteLines(all[i]);
    }
    program.compiledNetworks = std::move(all);
    RebuildStepList();
    if (!program.networkRanges.empty()) {
        program.networkRanges.clear();
        program.compiledFlag = 1;
    }
    return 1;
}

int32_t CLadderCompiler::Encode(const CVorbixLib& lib, const std::string& statement) {
    // Nearly every statement fits a small room on the stack; one that does
    // not is encoded again into room for the longest one, MATH expansions
    // included. A statement that does not fit is refused whole (never
    // written in part), so the second try gives what a single one with the
    // large room would.
    constexpr size_t kCommonRoom = 64;
    constexpr size_t kLargestRoom = 4096;
    std::array<uint8_t, kCommonRoom> room{};
    int32_t words = lib.EncodeStatement(statement, room.data(), room.size());
    if (words > 0) {
        codeWords->insert(codeWords->end(), room.data(), room.data() + 2 * size_t(words));
        return words;
    }
    const size_t at = codeWords->size();
    codeWords->resize(at + kLargestRoom);
    words = lib.EncodeStatement(statement, codeWords->data() + at, kLargestRoom);
    codeWords->resize(at + (words > 0 ? 2 * size_t(words) : 0));
    return words;
}

void CLadderCompiler::RebuildStepList() {
    const CVorbixLib& lib = GetVorbixLib();
    std::vector<CompiledNetwork>& networks = program.compiledNetworks;
    size_t lines = 0;
    for (const CompiledNetwork& network : networks)
        lines += network.statementTexts.size();
    std::vector<TextEntry> steps;
    steps.reserve(lines);
    // Most statements take one or two words.
    if (codeWords) codeWords->reserve(codeWords->size() + 4 * lines);
    for (CompiledNetwork& network : networks) {
        for (std::string& text : network.statementTexts) {
            const int32_t kind = GetStatementKind(text);
            int32_t count = 0;
            if (kind == LineKind::Statement) count = codeWords ? Encode(lib, text) : lib.GetStepCount(text);
            if (m_linesMoveToSteps)
                steps.push_back({count, kind, std::move(text), 0});
            else
                steps.push_back({count, kind, text, 0});
        }
    }
    // A network that gave no statement is not kept.
    networks.erase(std::remove_if(networks.begin(), networks.end(),
                                  [](const CompiledNetwork& n) { return n.statementTexts.empty(); }),
                   networks.end());
    program.m_steps = std::move(steps);
}

int32_t CLadderCompiler::CompileNetwork(int32_t first, int32_t last) {
    deferredError = 0;
    blocks.clear();
    if (!CheckNetworkStructure(first, last)) return 0;
    if (!SplitIntoBlocks(first, last)) return 0;

    std::unordered_set<std::string> labels;
    for (const LadderBlock& block : blocks) {
        if (block.label.empty() || blocks.size() == 1) continue;
        // The later block's label row names the repeat.
        if (!labels.insert(block.label).second) return Fail(kDuplicateLabelError, block.labelRow, -1);
    }
    for (const LadderBlock& block : blocks)
        if (!CheckBlockRowsConnected(block)) return 0;

    if (blocks.empty()) {
        InsertCompiledNetwork(CompiledNetwork{first, last, -1, -1, 0, 0, {}});
        return 1;
    }
    for (const LadderBlock& block : blocks) {
        CompiledNetwork network{block.firstRow, block.lastRow, -1, -1, 0, 0, {}};
        network.statementTexts = block.comments;
        if (!block.label.empty()) network.statementTexts.push_back(block.label);
        if (!CompileBlock(block, network)) return 0;
        InsertCompiledNetwork(std::move(network), m_blockNotesCollected);
    }
    blocks.clear();
    return 1;
}

void CLadderCompiler::InsertCompiledNetwork(CompiledNetwork network, bool notesCollected) {
    m_newNotesCollected.resize(compiledNew.size());
    // Networks arrive in row order; a late one goes to its place.
    if (compiledNew.empty() || compiledNew.back().firstRow < network.firstRow) {
        compiledNew.push_back(std::move(network));
        m_newNotesCollected.push_back(notesCollected);
        return;
    }
    auto at = std::upper_bound(compiledNew.begin(), compiledNew.end(), network.firstRow,
                               [](int32_t row, const CompiledNetwork& n) { return row < n.firstRow; });
    m_newNotesCollected.insert(m_newNotesCollected.begin() + (at - compiledNew.begin()), notesCollected);
    compiledNew.insert(at, std::move(network));
}

} // namespace qv
