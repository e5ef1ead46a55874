#pragma once
// A ladder program built from rows in the row-text form of LadderRowText.h,
// its networks waiting to be compiled, and the compile's results in a form
// that compares in one line.
#include "compile/CLadderCompiler.h"
#include "compile/InstallCompileHooks.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/LadderCompileHook.h"
#include "support/LadderNetworks.h"
#include "support/LadderRowText.h"
#include "support/StepTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {

// A compile error: code and position.
struct CompileError {
    int32_t code = 0;
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const CompileError&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CompileError& e) {
    return out << "{code " << e.code << " at " << e.row << ", " << e.column << "}";
}

inline CompileError ErrorOf(const CLadderProgram& program) {
    return {program.compileErrorCode, program.compileErrorRow, program.compileErrorColumn};
}

// The rows (one network per row group) followed by the program's empty last
// row; every network but that row is a stored range, as after editing.
// Rows of six cells make a program of 5 columns.
inline void BuildProgram(CLadderProgram& program, const std::vector<std::string>& rowTexts) {
    std::vector<std::string> all = rowTexts;
    size_t cells = 6;
    for (const std::string& text : rowTexts) {
        if (text.empty() || text[0] == '*' || text[0] == '<') continue;
        size_t count = 1;
        for (size_t i = 1; i < text.size(); ++i)
            count += text[i] == ' ' && text[i - 1] != ' ';
        cells = count;
        break;
    }
    all.push_back(std::string(2 * cells - 1, ' '));
    for (size_t i = 0; i < cells; ++i)
        all.back()[2 * i] = '.';
    BuildRows(program, all);
    program.maxColumns = int32_t(cells) - 1;
    for (const RowRange& group : program.rowGroups)
        if (group.lastRow < program.rowCount - 1) program.networkRanges.push_back(group);
}

// A program of the given kind built from the rows.
struct LadderCompileRun {
    explicit LadderCompileRun(const std::vector<std::string>& rows,
                              LadderProgramKind kind = ProgramStandalone, int32_t blockRole = 0)
        : program(kind) {
        InstallCompileHooks();
        program.sfcBlockType = blockRole;
        BuildProgram(program, rows);
    }
    int32_t Compile() { return program.Compile(); }
    Texts Lines() const { return TextsOf(program.m_steps); }
    CompileError Error() const { return ErrorOf(program); }

    CLadderProgram program;
};

// Runs the compile of the program's first stored range up to the given
// stage on a compiler bound to it, keeping the work lists to look at:
// "graph" (junctions checked and merged), "expression" (infix list),
// "postfix" (rewritten and turned into postfix). False when a step failed.
inline bool RunFirstBlock(CLadderCompiler& compiler, const std::string& stage) {
    CLadderProgram& program = compiler.program;
    const RowRange range = program.networkRanges.front();
    compiler.BuildWorkRows();
    if (!compiler.CheckNetworkStructure(range.firstRow, range.lastRow) ||
        !compiler.SplitIntoBlocks(range.firstRow, range.lastRow) || compiler.blocks.empty())
        return false;
    const LadderBlock& block = compiler.blocks.front();
    if (!compiler.BuildJunctionLists(block) || !compiler.SortJunctionLists() ||
        !compiler.TokenizeSegments() || !compiler.CheckJunctions() || !compiler.MergeJunctionLists())
        return false;
    if (stage == "graph") return true;
    compiler.SetStlBefore(block);
    if (!compiler.CheckBranches()) return false;
    compiler.EnumeratePaths();
    compiler.BuildStackRecord();
    for (int32_t node = 0; node < int32_t(compiler.junctions[0].size()); ++node)
        if (!compiler.BuildExpression(0, node)) return false;
    if (stage == "expression") return true;
    compiler.ResolveGroups();
    compiler.PlaceStackMarkers();
    return true;
}

// The path tokens of every node, junction by junction, as "J.N: tokens".
inline std::vector<std::string> PathTokens(const CLadderCompiler& compiler) {
    std::vector<std::string> out;
    for (size_t j = 0; j + 1 < compiler.junctions.size(); ++j) {
        for (size_t n = 0; n < compiler.junctions[j].size(); ++n) {
            std::string line = std::to_string(j) + "." + std::to_string(n) + ":";
            const JunctionNode& node = compiler.junctions[j][n];
            for (int32_t t = 0; t < node.tokenCount; ++t)
                line += " " + compiler.PathText(node.firstToken + t);
            out.push_back(line);
        }
    }
    return out;
}

// Tokens written "a b c" as a list.
inline std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

inline std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& token : tokens)
        out += (out.empty() ? "" : " ") + token;
    return out;
}

// An expression list of the compiler written "a b c", and one made from
// such a text.
inline std::string Joined(const CLadderCompiler& compiler, const std::vector<ExprToken>& tokens) {
    std::string out;
    for (const ExprToken token : tokens)
        out += (out.empty() ? "" : " ") + compiler.TokenText(token);
    return out;
}

inline std::vector<ExprToken> ExprTokens(CLadderCompiler& compiler, const std::string& text) {
    std::vector<ExprToken> out;
    for (const std::string& token : Tokens(text))
        out.push_back(compiler.MakeToken(token));
    return out;
}

// The parts of a program that a failed compile must leave as they were.
struct CompileState {
    explicit CompileState(const CLadderProgram& program)
        : steps(program.m_steps), compiled(program.compiledNetworks), ranges(program.networkRanges) {}
    bool operator==(const CompileState&) const = default;

    std::vector<TextEntry> steps;
    std::vector<CompiledNetwork> compiled;
    std::vector<RowRange> ranges;
};

} // namespace qv::test
