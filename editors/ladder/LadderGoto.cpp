/*
 * Maps steps, statements and compile errors back to a cursor place in the shown program. A
 * statement index is turned into a step by summing step counts, the step picks the compiled
 * network, and the network bounds the rows to look in. Statements that match no cell in the output
 * column are located by converting an altered copy of the statement list and finding the first
 * cell that differs. The program itself is only read, and a failed lookup gives an empty result.
 */
#include "editors/ladder/LadderGoto.h"

#include "compile/CBooleanToLadder.h"
#include "core/ladder/CLadderCell.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // have.
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

bool LadderGotoIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// P10, I001, IA0 ...: a label statement.
bool IsLabelStatement(const std::string& text) {
    // The second character keeps instructions such as INC or PLS out: N and L are neither digits
    // nor in A to D. IA0 passes because a digit follows its A.
    if (text.size() < 2 || (text[0] != 'P' && text[0] != 'I')) return false;
    if (LadderGotoIsDigit(text[1])) return true;
    return text[1] >= 'A' && text[1] <= 'D' && text.size() >= 3 && LadderGotoIsDigit(text[2]);
}

// The first element row at or after 'row'; -1 when none.
int32_t FirstElementRowFrom(const CLadderProgram& program, int32_t row) {
    for (int32_t r = row; r >= 0 && r < program.rowCount; ++r)
        if (program.rows[size_t(r)]->IsNormal()) return r;
    return -1;
}

LadderCursorPlace LabelColumnPlace(const CLadderProgram& program, int32_t row) {
    return {row, -1, program.rows[size_t(row)]->kind};
}

// A box's statement from its end cell: the texts of its cells from the head
// on, each trimmed, joined with single blanks.
std::string BoxStatement(const CLadderRow& row, int32_t endIndex) {
    // The walk back stops at index 0 if there is no head cell. Cells "MOV", " K5" and "D0" give
    // "MOV K5 D0", the form in which the statement list is compared.
    int32_t head = endIndex;
    while (head > 0 && row.cells[size_t(head)]->kind != CellBoxHead)
        --head;
    std::string text;
    for (int32_t i = head; i <= endIndex; ++i) {
        if (!text.empty()) text += ' ';
        text += Trimmed(row.cells[size_t(i)]->text);
    }
    return text;
}

} // namespace

int32_t LadderStepToRow(const CLadderProgram& program, int32_t step) {
    for (const CompiledNetwork& network : program.compiledNetworks)
        if (network.firstStep <= step && step <= network.lastStep) return network.firstRow;
    return -1;
}

// For step counts 1, 0, 2 and n = 3 the answer is 3. An n equal to the list's size is refused too,
// so callers may index m_steps with n after a result of 0 or more.
int32_t LadderStatementStep(const CLadderProgram& program, int32_t n) {
    if (n < 0 || size_t(n) >= program.m_steps.size()) return -1;
    int32_t step = 0;
    for (int32_t i = 0; i < n; ++i)
        if (program.m_steps[size_t(i)].stepCount > 0) step += program.m_steps[size_t(i)].stepCount;
    return step;
}

StatementOccurrence LadderStatementOccurrence(const CLadderProgram& program, int32_t n) {
    StatementOccurrence result;
    const int32_t step = LadderStatementStep(program, n);
    if (step < 0) return result;
    for (size_t i = 0; i < program.compiledNetworks.size(); ++i) {
        const CompiledNetwork& network = program.compiledNetworks[i];
        if (network.firstStep <= step && step <= network.lastStep) {
            result.network = int32_t(i);
            break;
        }
    }
    if (result.network < 0) return result;
    const int32_t firstStep = program.compiledNetworks[size_t(result.network)].firstStep;
    // Entries without steps share the step of the statement after them, so the search stops at the
    // first entry standing at the network's first step. Counting from there keeps equal texts in
    // earlier networks out of the count.
    int32_t start = 0;
    while (start < n && LadderStatementStep(program, start) != firstStep)
        ++start;
    const std::string& text = program.m_steps[size_t(n)].text;
    for (int32_t i = start; i < n; ++i)
        if (program.m_steps[size_t(i)].text == text) ++result.count;
    return result;
}

std::optional<LadderCursorPlace> LocateLadderStep(const CLadderProgram& program, int32_t step) {
    const int32_t row = LadderStepToRow(program, step);
    // The networks date from the last compile, so their row can lie past the present end; it has
    // to be checked before LabelColumnPlace indexes the rows with it.
    if (row < 0 || row >= program.rowCount) return std::nullopt;
    return LabelColumnPlace(program, row);
}

std::optional<LadderCursorPlace> LocateLadderStatement(const CLadderProgram& program, int32_t n,
                                                       int32_t outputColumn) {
    if (n < 0 || size_t(n) >= program.m_steps.size()) return std::nullopt;
    const std::string& text = program.m_steps[size_t(n)].text;

    if (IsLabelStatement(text)) return LocateLadderStep(program, LadderStatementStep(program, n));

    const StatementOccurrence occurrence = LadderStatementOccurrence(program, n);
    // Past this branch the text is sure to contain a blank, which the cutting of the OUT operand
    // below relies on.
    if (text == "MPS" || text == "MPP" || text == "ANB" || text == "ORB" ||
        text.find(' ') == std::string::npos) {
        if (occurrence.network < 0) return std::nullopt;
        const int32_t row =
            FirstElementRowFrom(program, program.compiledNetworks[size_t(occurrence.network)].firstRow);
        if (row < 0) return std::nullopt;
        return LabelColumnPlace(program, row);
    }

    if (occurrence.network < 0) return std::nullopt;
    const CompiledNetwork& network = program.compiledNetworks[size_t(occurrence.network)];
    // Outputs end in the output column: a coil holds only the operand of
    // its OUT statement.
    const std::string wanted = text.rfind("OUT", 0) == 0 ? text.substr(text.find(' ') + 1) : text;
    int32_t matches = 0;
    for (int32_t r = network.firstRow; r <= network.lastRow && r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (!row.IsNormal()) continue;
        const CLadderCell* cell = row.GetCellAt(outputColumn);
        if (!cell) continue;
        // A box is compared by its whole statement, gathered backwards from its end cell;
        // outputColumn + 1 is that cell's index. Another cell is compared by its own text, "Y0"
        // for "OUT Y0".
        const bool match =
            cell->kind == CellBoxEnd ? BoxStatement(row, outputColumn + 1) == text : cell->text == wanted;
        // Equal outputs are told apart by order: with a count of 1 the first match is passed over
        // and the second one returned. The counter moves only on a match.
        if (match && matches++ == occurrence.count) return LadderCursorPlace{r, outputColumn, row.kind};
    }
    return LocateLadderStatementByConversion(program, n);
}

std::optional<LadderCursorPlace> LocateLadderStatementByConversion(const CLadderProgram& program, int32_t n) {
    if (n < 0 || size_t(n) >= program.m_steps.size()) return std::nullopt;
    // Works on a copy, because the program's own statement list must keep its text.
    std::vector<TextEntry> statements = program.m_steps;
    std::string& text = statements[size_t(n)].text;
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank + 2 >= text.size()) return std::nullopt;
    char& marked = text[blank + 2];
    // The second character of the operand is replaced by one that surely differs: "LD X0" becomes
    // "LD X1", and "LD X1" becomes "LD X2". An operand of a single character has none to change
    // and was turned away above.
    marked = marked == '1' ? '2' : '1';

    CLadderProgram converted(ProgramStandalone);
    converted.maxColumns = program.maxColumns;
    CBooleanToLadder converter;
    converter.statements = &statements;
    converter.program = &converted;
    const int32_t ok = converter.Convert();
    converter.statements = nullptr;
    converter.program = nullptr;
    if (!ok) return std::nullopt;
    converted.LayoutNetworks();
    converted.DeriveRowGroups();
    // Equal row counts let one index serve both row lists in the comparison below.
    if (converted.rowCount != program.rowCount) return std::nullopt;

    // Rows narrower than the shown program's are widened in front of their
    // output, as the view widens its own.
    int32_t width = 0;
    for (const auto& row : program.rows)
        if (row->IsNormal()) width = std::max(width, row->CellCount());
    // The comparison skips rows whose cell counts differ, so a converted row left narrower than
    // its shown counterpart could never reveal the changed cell.
    for (auto& row : converted.rows) {
        if (row->IsNormal() && row->CellCount() > 0 && row->CellCount() < width &&
            row->cells.back()->kind != CellEmpty)
            converted.PadRowToCells(*row, width);
    }

    for (int32_t r = 0; r < program.rowCount; ++r) {
        const CLadderRow& shown = *program.rows[size_t(r)];
        const CLadderRow& other = *converted.rows[size_t(r)];
        if (!shown.IsNormal() || !other.IsNormal() || shown.CellCount() != other.CellCount()) continue;
        for (int32_t i = 0; i < shown.CellCount(); ++i) {
            const CLadderCell& a = *shown.cells[size_t(i)];
            const CLadderCell& b = *other.cells[size_t(i)];
            // Connector texts may differ without the marked statement being the cause, so a pair
            // of connectors is no hit.
            if (a.kind == CellConnector && b.kind == CellConnector) continue;
            if (a.text != b.text) return LadderCursorPlace{r, a.column, shown.kind};
        }
    }
    return std::nullopt;
}

std::optional<LadderCursorPlace> LocateCompileError(const CLadderProgram& program, int32_t row,
                                                    int32_t cellIndex) {
    const CLadderRow* at = program.GetRow(row);
    if (!at) return std::nullopt;
    if (!at->IsNormal()) return LadderCursorPlace{row, -2, at->kind};
    // In a row of 12 cells the columns run from -1 to 10: index 5 gives 4, index -1 gives -1 and
    // index 20 gives 10. The inner max keeps the upper bound from dropping below -1 on a row
    // without cells, where std::clamp would be undefined.
    const int32_t column = std::clamp(cellIndex - 1, -1, std::max(at->CellCount() - 2, -1));
    return LadderCursorPlace{row, column, at->kind};
}

} // namespace qv
