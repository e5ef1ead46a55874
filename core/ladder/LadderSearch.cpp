// Finding devices and instructions in a ladder program, and replacing a
// device in a cell text. Every find moves the program's cursor to the match.
#include "core/ladder/CLadderProgram.h"
#include "core/statement/OperandText.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// Cuts the next operand off the operand text: at its first blank, or at its
// last blank for the text operand of ASC (which may hold blanks).
std::string TakeOperand(std::string& rest, bool textOperand) {
    // With the text operand, "AB CD D10" gives "AB CD" and leaves D10; otherwise "T0 K10" gives T0
    // and leaves K10.
    const size_t blank = textOperand ? rest.rfind(' ') : rest.find(' ');
    std::string operand = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : TrimLeft(rest.substr(blank + 1));
    return operand;
}

// The words of a cell an operand is compared with: a coil of a timer or
// counter holds its set value too (T0 K10).
std::vector<std::string> CellWords(const std::string& text, bool textOperand) {
    if (textOperand) return {text};
    std::vector<std::string> words;
    // An empty piece would use up an operand in MatchInstructionText and shift the comparison.
    for (const std::string& word : Split(Trim(text), ' '))
        if (!word.empty()) words.push_back(word);
    return words;
}

} // namespace

int32_t CLadderProgram::CellMatchesDevice(const std::string& device, const std::string& cellText) {
    std::vector<std::string> operands;
    ParseOperandList(cellText, operands);
    for (const std::string& operand : operands)
        if (operand == device) return 1;
    return 0;
}

// Here column and row are results only: a forward search begins at row 0 wherever the cursor
// stands. Columns run one behind the cell indexes, so a match at index 0 is reported as column -1.
int32_t CLadderProgram::FindDevice(const std::string& device, SearchDirection direction, int32_t& column,
                                   int32_t& row) {
    const bool forward = direction != SearchDirection::Backward;
    auto matches = [&](const CLadderCell& cell) {
        return cell.text == device || CellMatchesDevice(device, cell.text) == 1;
    };
    auto found = [&](int32_t r, int32_t c) { return SearchResult(1, r, c, column, row); };
    if (forward) {
        for (int32_t r = 0; r < rowCount; ++r) {
            const CLadderRow& candidate = *rows[size_t(r)];
            if (!candidate.IsNormal()) continue;
            for (int32_t i = 0; i < candidate.CellCount(); ++i)
                if (matches(*candidate.cells[size_t(i)])) return found(r, i - 1);
        }
    } else {
        for (int32_t r = rowCount - 1; r >= 0; --r) {
            const CLadderRow& candidate = *rows[size_t(r)];
            if (!candidate.IsNormal()) continue;
            // Column of the last cell; a row without cells gives -2, so the loop down to -1 does
            // not run.
            const int32_t last = candidate.CellCount() - 2;
            const int32_t from = r == cursorRow ? std::min(cursorColumn - 1, last) : last;
            for (int32_t c = from; c >= -1; --c)
                if (matches(*candidate.cells[size_t(c + 1)])) return found(r, c);
        }
    }
    return SearchMissed(forward, column, row);
}

// Takes column and row as the starting cell and returns the match in them. The starting cell is
// tested too, so a caller that wants the next match has to step past the previous one first. Cells
// also match by the statement behind them: LD X0 finds an open contact showing X0.
int32_t CLadderProgram::FindDeviceFrom(const std::string& device, SearchDirection direction, int32_t& column,
                                       int32_t& row) {
    const bool forward = direction != SearchDirection::Backward;
    // Leaves column, row and the cursor as they were, whereas a miss further down moves them.
    if (row < 0 || row >= rowCount) return 0;
    auto matches = [&](const CLadderRow& r, const CLadderCell& cell) {
        const std::string statement = GetCellStatementText(r, cell);
        return statement == device || cell.text == device || CellMatchesDevice(device, statement) == 1;
    };
    auto found = [&](int32_t r, int32_t c) { return SearchResult(1, r, c, column, row); };
    const int32_t startRow = row, startColumn = column;
    if (forward) {
        for (int32_t r = startRow; r < rowCount; ++r) {
            const CLadderRow& candidate = *rows[size_t(r)];
            if (!candidate.IsNormal()) continue;
            // Rows after the starting one begin at column -1. A start column past the row's end
            // skips that row.
            const int32_t from = r == startRow && startColumn >= 0 ? startColumn : -1;
            for (int32_t c = from; c <= candidate.CellCount() - 2; ++c)
                if (matches(candidate, *candidate.cells[size_t(c + 1)])) return found(r, c);
        }
    } else {
        for (int32_t r = startRow; r >= 0; --r) {
            const CLadderRow& candidate = *rows[size_t(r)];
            if (!candidate.IsNormal()) continue;
            const int32_t last = candidate.CellCount() - 2;
            // A start column below 0 or past the row's end means the last cell: with 12 cells, 15
            // becomes 10.
            const int32_t from =
                r == startRow && startColumn >= 0 && startColumn <= last ? startColumn : last;
            for (int32_t c = from; c >= -1; --c)
                if (matches(candidate, *candidate.cells[size_t(c + 1)])) return found(r, c);
        }
    }
    return SearchMissed(forward, column, row);
}

std::string CLadderProgram::ReplaceDeviceInCell(const std::string& text, const std::string& newDevice,
                                                const std::string& oldDevice) {
    // An empty oldDevice would be found at every position, and the loop would not end.
    if (newDevice == oldDevice || oldDevice.empty()) return text;
    std::string result = text;
    size_t pos = 0;
    while ((pos = result.find(oldDevice, pos)) != std::string::npos) {
        result.replace(pos, oldDevice.size(), newDevice);
        // Goes on behind the inserted text: with X1 replaced by X10, searching from the same place
        // would find the X1 inside X10 again and never end.
        pos += newDevice.size();
    }
    return result;
}

// A cell has to pass CellMatchesInstruction before MatchInstructionText compares the operands;
// without operands the mnemonic decides alone. Neither direction starts from the cursor, and the
// cell at index 0 is left out.
int32_t CLadderProgram::FindInstruction(const std::string& searchText, SearchDirection direction,
                                        int32_t& column, int32_t& row) {
    const size_t blank = searchText.find(' ');
    const std::string mnemonic = searchText.substr(0, blank);
    const std::string operands =
        blank == std::string::npos ? std::string() : TrimLeft(searchText.substr(blank + 1));
    const bool textOperand = mnemonic == "ASC";
    if (!operands.empty()) textOperandMode = textOperand ? 1 : 0;

    auto matches = [&](const CLadderRow& r, int32_t c) {
        if (!CellMatchesInstruction(*r.cells[size_t(c + 1)], mnemonic)) return false;
        if (operands.empty()) return true;
        // Each candidate compares its text operand afresh.
        textOperandMode = textOperand ? 1 : 0;
        return MatchInstructionText(r, operands, c) == 1;
    };
    auto found = [&](int32_t r, int32_t c) { return SearchResult(1, r, c, column, row); };
    const bool forward = direction != SearchDirection::Backward;
    if (!forward) {
        for (int32_t r = rowCount - 1; r >= 0; --r) {
            const CLadderRow& candidate = *rows[size_t(r)];
            if (!candidate.IsNormal()) continue;
            for (int32_t c = candidate.CellCount() - 2; c >= 0; --c)
                if (matches(candidate, c)) return found(r, c);
        }
    } else {
        for (int32_t r = 0; r < rowCount; ++r) {
            const CLadderRow& candidate = *rows[size_t(r)];
            if (!candidate.IsNormal()) continue;
            for (int32_t c = 0; c <= candidate.CellCount() - 2; ++c)
                if (matches(candidate, c)) return found(r, c);
        }
    }
    return SearchMissed(forward, column, row);
}

int32_t CLadderProgram::CellMatchesInstruction(const CLadderCell& cell, const std::string& mnemonic) {
    static const struct {
        const char* mnemonic;
        LadderCellKind kind;
    } kOneCell[] = {
        {"OUT", CellCoil},           {"OUTI", CellInvertedCoil}, {"INV", CellInverter},
        {"LD", CellOpenContact},     {"LDI", CellClosedContact}, {"LDP", CellRisingContact},
        {"LDF", CellFallingContact},
    };
    // For these mnemonics the cell's kind alone gives the final answer: OUT is not compared with
    // the text of a box head.
    for (const auto& entry : kOneCell)
        if (mnemonic == entry.mnemonic) return cell.kind == entry.kind ? 1 : 0;
    switch (cell.kind) {
    case CellCompareHead: {
        // The head shows the operator (two characters, or one), D in front
        // for the 32-bit form: LD<> and AND<> give <>, DLD>= gives D>=.
        if (mnemonic.size() <= 2) return 0;
        const char beforeLast = mnemonic[mnemonic.size() - 2];
        // LD= has D before its last character, so the operator is =; LD>= has > there, so it is
        // >=. The part in front is not compared: LD= and AND= both match a head showing =.
        const bool twoCharacters = beforeLast == '<' || beforeLast == '=' || beforeLast == '>';
        std::string op = mnemonic.substr(mnemonic.size() - (twoCharacters ? 2 : 1));
        if (mnemonic[0] == 'D') op = "D" + op;
        return cell.text == op ? 1 : 0;
    }
    case CellLabel:
    case CellBoxHead:
    case CellSingleInstruction:
    case CellEnd:
        return cell.text == mnemonic ? 1 : 0;
    // Middle and end cells of a box or comparison come here, so a match is reported at the head.
    default:
        return 0;
    }
}

// Walks the cells to the right and takes one operand off the text for each word met. A mismatch
// returns 0; using up the operands returns 1 even if the instruction has more, so MOV K1 finds MOV
// K1 D0. A coil showing T0 K10 can use up both operands in one cell.
int32_t CLadderProgram::MatchInstructionText(const CLadderRow& row, const std::string& operandText,
                                             int32_t column) {
    const CLadderCell* cell = row.GetCellAt(column);
    if (!cell) return 0;
    std::string rest = Trim(operandText);
    if (rest.empty()) return 1;
    int32_t index = column + 1;
    // A mnemonic or operator cell: the operands start in the next cell.
    if (cell->kind == CellLabel || cell->kind == CellCompareHead || cell->kind == CellBoxHead ||
        cell->kind == CellSingleInstruction || cell->kind == CellEnd)
        ++index;
    for (; index < row.CellCount(); ++index) {
        const CLadderCell& candidate = *row.cells[size_t(index)];
        if (candidate.text.empty()) continue;
        for (const std::string& word : CellWords(candidate.text, textOperandMode != 0)) {
            const std::string operand = TakeOperand(rest, textOperandMode != 0);
            if (!OperandMatchesText(word, operand)) return 0;
            if (rest.empty()) return 1;
        }
    }
    return 0;
}

int32_t CLadderProgram::CellOperandMatches(const CLadderCell& cell, const std::string& operand) {
    return OperandMatchesText(cell.text, operand) ? 1 : 0;
}

bool CLadderProgram::OperandMatchesText(const std::string& text, const std::string& operand) {
    if (textOperandMode) {
        // The text mode lasts for one comparison: after the text of ASC, the operands that follow
        // are split at blanks again.
        textOperandMode = 0;
        // Only the cell's side is raised to upper case, so the operand has to arrive in capitals.
        return ToUpper(Trim(text)) == Trim(operand);
    }
    return NormalizeOperandText(operand, 0) == text;
}

} // namespace qv

namespace qv {

// Sets the cursor and the caller's column and row together, so they agree after a search.
// cursorRowKind keeps its old value when GetRow gives no row.
int32_t CLadderProgram::SearchResult(int32_t found, int32_t row, int32_t column, int32_t& outColumn,
                                     int32_t& outRow) {
    cursorRow = outRow = row;
    cursorColumn = outColumn = column;
    if (const CLadderRow* at = GetRow(row)) cursorRowKind = at->kind;
    return found;
}

// A miss moves the cursor to the end the search ran towards. Forward, with 10 rows and 12 cells in
// the last, that is row 9, column 10; backward it is row 0, column 0.
int32_t CLadderProgram::SearchMissed(bool forward, int32_t& outColumn, int32_t& outRow) {
    if (!forward) return SearchResult(0, 0, 0, outColumn, outRow);
    return SearchResult(0, rowCount - 1, GetRowCellCount(rowCount - 1) - 2, outColumn, outRow);
}

} // namespace qv
