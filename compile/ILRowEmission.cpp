// Pass 5: the networks' rows replace the whole content of the target ladder
// program, each network recorded as a compiled network with its statements,
// and the program is left ready for editing (trailing empty row, cursor on
// the first normal row, row groups rebuilt).
#include "compile/CBooleanToLadder.h"
#include "compile/ILStatementClass.h"
#include "core/il/CBooleanProgram.h"

#include <algorithm>

namespace qv {

namespace {

// The cell count of a program's rows when it holds no network.
int32_t DefaultCellCount(const CLadderProgram& program) {
    return (program.programKind == ProgramSfcBlock ? kSfcBlockColumns : kStandaloneColumns) + 1;
}

} // namespace

void CBooleanToLadder::CutRecordedComment(TextEntry& line) {
    if (line.kind != BoolRowStatement) return;
    int32_t instrClass = InstrKind::Block;
    std::string_view mnemonic;
    ClassifyStatement(line.text, instrClass, mnemonic);
    CutRecordedComment(line, instrClass);
}

void CBooleanToLadder::CutRecordedComment(TextEntry& line, int32_t instrClass) {
    // A comparison's own "<" is no comment.
    const size_t comment =
        instrClass == InstrKind::Comparison ? std::string::npos : RecordedCommentStart(line.text);
    if (comment != std::string::npos) line.text.resize(comment);
}

void CBooleanToLadder::CutRecordedLine(int32_t index) {
    TextEntry& line = lines[size_t(index)];
    if (line.kind != BoolRowStatement) return;
    // The cut read the line's class from the same text: the line is not
    // classified again unless it was cut before.
    if (size_t(index) >= lineClasses.size() || lineClasses[size_t(index)].commentCut) {
        CutRecordedComment(line);
        return;
    }
    LineClass& read = lineClasses[size_t(index)];
    CutRecordedComment(line, read.instrClass);
    read.commentCut = true;
}

void CBooleanToLadder::CutRecordedComments() {
    for (const auto& block : blocks)
        for (int32_t j = block->firstStatement; j <= block->lastStatement; ++j)
            CutRecordedLine(j);
}

int32_t CBooleanToLadder::EmitRows() {
    if (!program) return 0;
    CLadderProgram& target = *program;
    target.compiledNetworks.clear();
    // Ranges of the rows being replaced would name rows that are gone.
    target.networkRanges.clear();
    target.DeleteAllRows();
    target.rowCount = 0;

    int32_t firstRow = 0;
    for (auto& blockPtr : blocks) {
        NetworkBlock& block = *blockPtr;
        std::vector<std::unique_ptr<CLadderRow>> rows;
        if (block.failed) {
            rows.push_back(NewNormalRow(block.columns + 1));
        } else {
            rows = std::move(block.blockRows);
            block.blockRows.clear();
            // A network of nothing but NOP lines still gets a row, so that
            // its record covers a row like every other.
            if (rows.empty()) rows.push_back(NewNormalRow(block.columns + 1));
        }
        const int32_t n = int32_t(rows.size());
        for (auto& row : rows) {
            row->ownerProgram = &target;
            row->RenumberColumns();
            target.rows.push_back(std::move(row));
        }

        CompiledNetwork network;
        network.firstRow = firstRow;
        network.lastRow = firstRow + n - 1;
        network.firstStep = block.firstStep;
        network.lastStep = block.lastStep;
        network.compileWordB = block.failed;
        network.compileWordA = 0;
        network.statementTexts.reserve(size_t(std::max(0, block.LineCount())));
        for (int32_t j = block.firstStatement; j <= block.lastStatement; ++j) {
            CutRecordedLine(j);
            network.statementTexts.push_back(lines[size_t(j)].text);
        }
        target.compiledNetworks.push_back(std::move(network));
        firstRow += n;
    }

    target.convertedRowCells = blocks.empty() ? DefaultCellCount(target) : blocks.front()->columns + 1;
    const int32_t trailingCells = !target.rows.empty() && !target.rows.back()->cells.empty()
                                      ? target.rows.back()->CellCount()
                                      : DefaultCellCount(target);
    target.rows.push_back(NewNormalRow(trailingCells));
    target.rows.back()->ownerProgram = &target;
    target.rowCount = int32_t(target.rows.size());
    for (int32_t i = 0; i < target.rowCount; ++i)
        target.rows[size_t(i)]->rowNumber = i;

    target.cursorRow = target.FirstNormalRowIn(0, target.rowCount - 1);
    target.cursorColumn = 0;
    target.RebuildRowGroups();
    for (size_t i = 0; i < 3; ++i)
        target.commentDisplayFlags[i] = 0;
    return 1;
}

} // namespace qv
