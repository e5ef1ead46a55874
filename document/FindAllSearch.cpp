/*
 * Normalises the typed text once, then walks the program list, brings the text into the notation
 * of each program's kind and hands it to the searcher for that kind. The searchers append to one
 * shared list, so hits come out in program-list order and, within a program, in the order its walk
 * meets them. Each searcher repeats a find call that moves its position variables to the hit, and
 * must step past that hit before it calls again, or the loop would not advance. The ladder and FBD
 * searchers also put the program's cursor fields back when they are done.
 */
#include "document/FindAllSearch.h"

#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/OperandText.h"
#include "platform/CodePage.h"

namespace qv {

namespace {

// FitToByteLength supplies the length to cut at, as it does for the ASC operand, so the limit of
// 99 bytes does not split a double-byte character.
std::string HitText(const std::string& text) {
    return text.substr(0, FitToByteLength(text, kFindHitTextBytes));
}

// The address of the row's first code word: the steps of the rows before it.
int32_t StepAddressOfRow(const CBooleanProgram& program, int32_t row) {
    // Row 0 has no row before it, and asking for row - 1 would pass -1.
    return row == 0 ? 0 : program.GetStepOfRow(row - 1);
}

// A row is found when one of its words is the text or, for a whole
// statement, when its statement is the text; the word search alone would
// never find a statement of two or more words.
void FindInIL(const CBooleanProgram& program, int32_t index, const std::string& text,
              std::vector<FindHit>& hits) {
    const std::vector<TextEntry>& rows = program.Rows();
    auto addHit = [&](int32_t row) {
        FindHit hit;
        hit.kind = ProgramKind::IL;
        hit.program = index;
        hit.row = row;
        hit.step = StepAddressOfRow(program, row);
        hit.text = HitText(rows[size_t(row)].text);
        hits.push_back(std::move(hit));
    };
    // Only a text with a blank can be a statement of several words; without one the word search
    // alone is enough.
    const bool statement = text.find(' ') != std::string::npos;
    int32_t row = 0;
    // Each round finds the next word hit, then compares the rows before it as whole statements,
    // which keeps the hits in row order and adds no row twice. With row at 2 and a word hit at 5,
    // rows 2 to 4 are compared, row 5 is added and the next round starts at 6. Without a word hit
    // the comparison runs to the last row and the loop ends.
    while (row < program.RowCount()) {
        int32_t next = row;
        const bool byWord = program.FindDevice(text, SearchDirection::Forward, next);
        const int32_t end = byWord ? next : program.RowCount();
        if (statement)
            for (int32_t r = row; r < end; ++r)
                if (rows[size_t(r)].text == text) addHit(r);
        if (!byWord) break;
        addHit(next);
        row = next + 1;
    }
}

// The walk past a hit asks this of the next cell. A hit on a head at column 3 with middle cells at
// 4 and 5 moves on to 5; a cell of another kind at 6 ends the walk.
bool SpansOnward(LadderCellKind kind) {
    return kind == CellCompareHead || kind == CellCompareMiddle || kind == CellBoxHead ||
           kind == CellBoxMiddle;
}

void FindInLadder(CLadderProgram& program, int32_t index, const std::string& text,
                  std::vector<FindHit>& hits) {
    // The cursor fields are saved here and put back after the loop, because a search over all
    // programs must not move the user's cursor. The loop has no early return, so the restore is
    // always reached.
    const int32_t savedRow = program.cursorRow, savedColumn = program.cursorColumn;
    const LadderRowKind savedKind = program.cursorRowKind;
    int32_t row = 0, column = -1;
    while (row < program.rowCount &&
           program.FindDeviceFrom(text, SearchDirection::Forward, column, row) == 1) {
        FindHit hit;
        hit.kind = ProgramKind::Ladder;
        hit.program = index;
        hit.row = row;
        hit.column = column;
        // A row that belongs to no compiled network gives a negative index, which must not be used
        // on compiledNetworks; the hit then carries step -1.
        const int32_t network = program.FindCompiledNetworkOfRow(row);
        hit.step = network >= 0 ? program.compiledNetworks[size_t(network)].firstStep : -1;
        hit.text = HitText(program.GetCellText(row, column));
        hits.push_back(std::move(hit));

        // A comparison contact or box spans several cells: it counts once.
        const CLadderRow& found = *program.GetRow(row);
        while (column + 2 < found.CellCount() && SpansOnward(found.cells[size_t(column + 1)]->kind))
            ++column;
        // The last two cells of a row end its search. In a row of 12 cells a hit at column 10 or
        // 11 goes on to the next row, with column -1 as at the start.
        if (column >= found.CellCount() - 2) {
            ++row;
            column = -1;
        } else {
            ++column;
        }
    }
    program.cursorRow = savedRow;
    program.cursorColumn = savedColumn;
    program.cursorRowKind = savedKind;
}

// The hits in the ladder blocks of the chart's steps, transitions and
// ladder block nodes, chart row by row, in each block cell by cell.
void FindInSfc(CSFCProgram& program, int32_t index, const std::string& text, std::vector<FindHit>& hits) {
    // A position has four parts: the chart row and column of the node, and the row and cell inside
    // its ladder block. The find call updates all four together.
    int32_t chartRow = 0, chartColumn = 0, ladderRow = 0, ladderCell = -1;
    while (program.FindDeviceFrom(text, chartRow, chartColumn, ladderRow, ladderCell) == 1) {
        FindHit hit;
        hit.kind = ProgramKind::SFC;
        hit.program = index;
        // Row and column hold the position inside the ladder block here, whereas MakeProgramHit
        // puts the chart node there. The node is kept in nodeRow and nodeColumn alone.
        hit.row = hit.blockRow = ladderRow;
        hit.column = hit.blockColumn = ladderCell;
        hit.nodeRow = chartRow;
        hit.nodeColumn = chartColumn;
        hit.step = program.GetLadderStepNumber(chartRow, chartColumn, ladderRow);
        hit.text = HitText(program.GetLadderElementText(chartRow, chartColumn, ladderRow, ladderCell));
        hits.push_back(std::move(hit));

        // On after the hit's element, as in a ladder program.
        const CLadderProgram& ladder = *program.GetChart()->GetLadderBlockAt(chartRow, chartColumn);
        const CLadderRow& found = *ladder.GetRow(ladderRow);
        while (ladderCell + 2 < found.CellCount() && SpansOnward(found.cells[size_t(ladderCell + 1)]->kind))
            ++ladderCell;
        if (ladderCell >= found.CellCount() - 2) {
            // This can go one past the block's last row. No row count is tested here, so the loop
            // depends on FindDeviceFrom to go on from such a position.
            ++ladderRow;
            ladderCell = -1;
        } else {
            ++ladderCell;
        }
    }
}

void FindInFbd(CFBDProgram& program, int32_t index, const std::string& text, std::vector<FindHit>& hits) {
    const int32_t savedNetwork = program.m_currentNetwork, savedElement = program.m_currentElement;
    int32_t network = 0, element = 0;
    while (program.FindNextHit(text, 1, network, element)) {
        FindHit hit;
        hit.kind = ProgramKind::FBD;
        hit.program = index;
        hit.step = hit.row = network;
        hit.column = element;
        const auto& elements = program.m_networks[size_t(network)].m_elements;
        std::string statement;
        elements[size_t(element)]->GetStatementText(statement);
        hit.text = HitText(statement);
        hits.push_back(std::move(hit));
        // After a network's last element the search goes on at element 0 of the next network. The
        // index can then equal the number of networks, and FindNextHit has to end the loop.
        if (size_t(element) + 1 >= elements.size()) {
            ++network;
            element = 0;
        } else {
            ++element;
        }
    }
    program.m_currentNetwork = savedNetwork;
    program.m_currentElement = savedElement;
}

} // namespace

std::vector<FindHit> FindInAllPrograms(std::vector<ProgramEntry>& programs, std::string_view typedText,
                                       const StatementCheck& isValidStatement) {
    std::vector<FindHit> hits;
    const std::string text = NormalizeFindAllText(typedText);
    if (text.empty()) return hits;
    // An ASC statement skips the notation normalisers below, so that the case and the padding
    // blanks of its text operand survive.
    const bool keepAsc = KeepsAscForm(text, isValidStatement);
    // The form is 1 for a statement and 0 for an operand. It depends on the text alone, so it is
    // worked out once for all programs.
    const int32_t form = IsSearchedAsStatement(text, isValidStatement) ? 1 : 0;
    for (size_t i = 0; i < programs.size(); ++i) {
        ProgramEntry& entry = programs[i];
        // An entry without a program is skipped but still counts, so a hit's program index stays
        // valid for the whole list.
        if (!entry.program) continue;
        const int32_t index = int32_t(i);
        switch (entry.kind) {
        case ProgramKind::IL: {
            const std::string t =
                keepAsc ? text : CBooleanProgram::NormalizeStatementText(text, ILTextKind(form));
            // The casts in this switch are unchecked: an entry's kind must agree with the class of
            // its program.
            if (!t.empty()) FindInIL(static_cast<CBooleanProgram&>(*entry.program), index, t, hits);
            break;
        }
        case ProgramKind::Ladder: {
            const std::string t = keepAsc ? text : NormalizeOperandText(text, form);
            if (!t.empty()) FindInLadder(static_cast<CLadderProgram&>(*entry.program), index, t, hits);
            break;
        }
        case ProgramKind::FBD: {
            const std::string t = keepAsc ? text : CFBDProgram::NormalizeOperandText(text, form);
            if (!t.empty()) FindInFbd(static_cast<CFBDProgram&>(*entry.program), index, t, hits);
            break;
        }
        case ProgramKind::SFC: {
            const std::string t = keepAsc ? text : NormalizeOperandText(text, form);
            if (!t.empty()) FindInSfc(static_cast<CSFCProgram&>(*entry.program), index, t, hits);
            break;
        }
        default:
            break;
        }
    }
    return hits;
}

} // namespace qv
