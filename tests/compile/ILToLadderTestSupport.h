#pragma once
// Shared pieces of the IL to ladder conversion tests: a converter bound to a
// statement list and a target program, and compact text forms of the blocks,
// nodes and rows the passes leave.
#include "compile/CBooleanToLadder.h"
#include "core/file/CScrambledFile.h"
#include "core/ladder/CLadderProgram.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {

// A statement list, a target program and a converter set up on both.
struct ConverterRun {
    explicit ConverterRun(const std::vector<std::string>& lines, LadderProgramKind kind = ProgramStandalone,
                          int32_t sfcBlockType = 0)
        : rows(IlRows(lines)), program(kind) {
        program.sfcBlockType = sfcBlockType;
        converter.statements = &rows;
        converter.program = &program;
    }
    // Runs the passes up to and including 'last' (1 to 5); the results of
    // all passes ANDed.
    int32_t RunPasses(int32_t last) {
        int32_t result = converter.SplitNetworks();
        if (last >= 2) result &= converter.AttachLabels();
        if (last >= 3) result &= converter.MeasureNetworks();
        if (last >= 4) result &= converter.PlaceNetworks();
        if (last >= 5) result &= converter.EmitRows();
        return result;
    }
    NetworkBlock& Block(size_t i) { return *converter.blocks.at(i); }

    std::vector<TextEntry> rows;
    CLadderProgram program;
    CBooleanToLadder converter;
};

// {firstStatement, lastStatement} of every block.
inline std::vector<RowRange> BlockRanges(const CBooleanToLadder& converter) {
    std::vector<RowRange> out;
    for (const auto& block : converter.blocks)
        out.push_back({block->firstStatement, block->lastStatement});
    return out;
}

inline std::vector<int32_t> FailedFlags(const CBooleanToLadder& converter) {
    std::vector<int32_t> out;
    for (const auto& block : converter.blocks)
        out.push_back(block->failed);
    return out;
}

// A node as its slots: a token as written, a reference as [n], an operator
// with its anchor or saved node in braces where it carries one: "[0] & [1]",
// "({0} [3]", "#{0}".
inline std::string DumpNode(const LogicNode& node) {
    std::string out;
    for (size_t s = 0; s < 4; ++s) {
        if (node.slotKind[s] == SlotKind::Empty) continue;
        if (!out.empty()) out += ' ';
        switch (node.slotKind[s]) {
        case SlotKind::Token:
            out += node.slotToken[s];
            break;
        case SlotKind::NodeRef:
            out += "[" + std::to_string(node.slotNode[s]) + "]";
            break;
        default:
            out += node.slotOperator[s];
            if (node.slotOperator[s] == '(' || node.slotOperator[s] == '#' || node.slotOperator[s] == '^')
                out += "{" + std::to_string(node.slotNode[s]) + "}";
        }
    }
    return out;
}

inline std::vector<std::string> DumpNodes(const LogicNodeList& nodes) {
    std::vector<std::string> out;
    for (const LogicNode& node : nodes)
        out.push_back(DumpNode(node));
    return out;
}

// The block's rows in the row-text form of LadderRowText.h.
inline std::vector<std::string> DescribeBlockRows(const NetworkBlock& block) {
    std::vector<std::string> out;
    for (const auto& row : block.blockRows)
        out.push_back(DescribeRow(*row));
    return out;
}

// The program's block as the project file holds it.
inline std::string WriteBlock(CLadderProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    EXPECT_TRUE(program.Write(file));
    return memory.Data();
}

// Reads a block of the current layout into program; false with the reason
// in *error when it is refused.
inline bool ReadBlock(CLadderProgram& program, const std::string& bytes, std::string* error = nullptr) {
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    return program.Read(file, error);
}

} // namespace qv::test
