/*
 * Finds a device or an instruction across the programs of a project. A request is first parsed
 * into a target and a direction; then either the list is searched from its first program, or the
 * shown ladder is searched from its cursor and, on a miss, the programs beyond it in that
 * direction. The shown ladder is compared cell by cell here, while a listed program is searched by
 * the find methods of its own class. A hit in the shown ladder moves its cursor, and the result is
 * read back from there. Apart from this, the text under the cursor can be turned into a preset for
 * a list find.
 */
#include "editors/ladder/LadderFind.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/OperandText.h"
#include "core/statement/StatementText.h"
#include "editors/ladder/LadderElementSpan.h"
#include "platform/ByteString.h"

#include <cctype>

namespace qv {

namespace {

using Target = FindTarget;

// An instruction must match by mnemonic first, and its operands count only when the request named
// some: "ASC" alone accepts any cell that matches the mnemonic, "ASC D0" also needs the operands
// to match. The operand test sets textOperandMode on the program, which is why the program is not
// const.
bool CellMatches(CLadderProgram& program, const CLadderRow& row, int32_t column, const Target& target) {
    const CLadderCell* cell = row.GetCellAt(column);
    if (!cell) return false;
    if (!target.instruction)
        return cell->text == target.text || CLadderProgram::CellMatchesDevice(target.text, cell->text) == 1;
    if (CLadderProgram::CellMatchesInstruction(*cell, target.mnemonic) != 1) return false;
    if (target.operands.empty()) return true;
    // Each candidate compares the text operand of ASC afresh.
    program.textOperandMode = target.mnemonic == "ASC" ? 1 : 0;
    return program.MatchInstructionText(row, target.operands, column) == 1;
}

// The row kind is kept in step with the cursor row; when the row does not exist, the old kind
// stays.
void LadderFindPutCursor(CLadderProgram& program, int32_t row, int32_t column) {
    program.cursorRow = row;
    program.cursorColumn = column;
    if (const CLadderRow* at = program.GetRow(row)) program.cursorRowKind = at->kind;
}

// The shown program from its cursor; the element under the cursor is never
// a hit. Rows after the cursor row start at the label column for a device
// and at column 0 for an instruction.
bool SearchShownProgram(CLadderProgram& program, const Target& target, bool forward) {
    const int32_t r0 = program.cursorRow, c0 = program.cursorColumn;
    const int32_t lowest = target.instruction ? 0 : -1;
    if (forward) {
        // A negative cursor row starts the search at row 0, and as r then never equals r0, that
        // row is searched from its lowest column.
        for (int32_t r = std::max(r0, 0); r < program.rowCount; ++r) {
            const CLadderRow& row = *program.rows[size_t(r)];
            if (!row.IsNormal()) continue;
            // Steps over the whole element under the cursor: on the head of a three-cell box at
            // column 4 the search goes on at column 7.
            const int32_t from = r == r0 ? c0 + ElementCellCount(row, c0) : lowest;
            for (int32_t c = from; c <= row.CellCount() - 2; ++c)
                if (CellMatches(program, row, c, target)) {
                    LadderFindPutCursor(program, r, c);
                    return true;
                }
        }
    } else {
        // A cursor row past the end starts at the last row, which is then searched from its last
        // column, CellCount() - 2.
        for (int32_t r = std::min(r0, program.rowCount - 1); r >= 0; --r) {
            const CLadderRow& row = *program.rows[size_t(r)];
            if (!row.IsNormal()) continue;
            const int32_t from = r == r0 ? c0 - 1 : row.CellCount() - 2;
            for (int32_t c = from; c >= lowest; --c)
                if (CellMatches(program, row, c, target)) {
                    LadderFindPutCursor(program, r, c);
                    return true;
                }
        }
    }
    return false;
}

} // namespace

// Searches one program from its first row, or from its last when going backward. The row and
// column of the result are written only on a hit; the program index and kind are left to the
// caller.
bool SearchProgramEntry(ProgramEntry& entry, const FindTarget& target, bool forward,
                        LadderFindResult& result) {
    if (!entry.program) return false;
    const SearchDirection direction = forward ? SearchDirection::Forward : SearchDirection::Backward;
    switch (entry.kind) {
    case ProgramKind::IL: {
        auto& program = static_cast<CBooleanProgram&>(*entry.program);
        if (program.RowCount() == 0) return false;
        // Goes in as the row to start from and is read back as the row of the hit.
        int32_t row = forward ? 0 : program.RowCount() - 1;
        const bool hit = target.instruction ? program.FindInstruction(target.text, direction, row)
                                            : program.FindDevice(target.text, direction, row);
        if (hit) result.row = row;
        return hit;
    }
    case ProgramKind::Ladder: {
        auto& program = static_cast<CLadderProgram&>(*entry.program);
        if (program.rowCount == 0) return false;
        // The program's own search starts from its cursor, so the cursor has to be moved to the
        // edge first. It is saved so that a miss leaves the program as it was; after a hit it is
        // not put back.
        const int32_t savedRow = program.cursorRow, savedColumn = program.cursorColumn;
        const LadderRowKind savedKind = program.cursorRowKind;
        const int32_t startRow = forward ? 0 : program.rowCount - 1;
        // A backward search starts before the cursor column: one past the
        // last column, so that the last row's last cell is looked at too.
        LadderFindPutCursor(program, startRow, forward ? 0 : program.GetRowCellCount(startRow) - 1);
        int32_t row = 0, column = 0;
        const bool hit = (target.instruction ? program.FindInstruction(target.text, direction, column, row)
                                             : program.FindDevice(target.text, direction, column, row)) == 1;
        if (!hit) {
            program.cursorRow = savedRow;
            program.cursorColumn = savedColumn;
            program.cursorRowKind = savedKind;
            return false;
        }
        result.row = row;
        result.column = column;
        return true;
    }
    case ProgramKind::FBD: {
        auto& program = static_cast<CFBDProgram&>(*entry.program);
        if (program.m_networks.empty()) return false;
        int32_t network = 0, element = 0;
        // The search codes follow the request modes: 1 is forward and 0 backward for a device,
        // with 10 added for an instruction. The result then carries the network as its row and the
        // element as its column.
        const bool hit = target.instruction
                             ? program.FindInstruction(target.text, forward ? 11 : 10, network, element)
                             : program.FindElement(target.text, forward ? 1 : 0, network, element);
        if (hit) {
            result.row = network;
            result.column = element;
        }
        return hit;
    }
    case ProgramKind::SFC: {
        // Every ladder block of the program; the hit's place is the chart
        // row and column of the node, and the block keeps the hit as its
        // cursor.
        auto& program = static_cast<CSFCProgram&>(*entry.program);
        SfcSearchRecord search{target.text, target.instruction ? (forward ? 11 : 10) : (forward ? 1 : 0)};
        const int32_t found =
            target.instruction ? program.FindInstruction(search) : program.FindDevice(search);
        if (found != 1) return false;
        result.row = search.row;
        result.column = search.column;
        return true;
    }
    default:
        return false;
    }
}

// The shown program takes part like the others and its cursor plays no role, as each program is
// searched from its start. The first hit in list order wins.
bool SearchFromFirstProgram(std::vector<ProgramEntry>& programs, const FindTarget& target,
                            LadderFindResult& result) {
    for (size_t i = 0; i < programs.size(); ++i)
        if (SearchProgramEntry(programs[i], target, true, result)) {
            result.program = int32_t(i);
            result.kind = programs[i].kind;
            return true;
        }
    return false;
}

bool SearchOtherPrograms(std::vector<ProgramEntry>& programs, int32_t active, const FindTarget& target,
                         bool forward, LadderFindResult& result) {
    const int32_t count = int32_t(programs.size());
    // No wrap: down ends with the last program, up with the first.
    const int32_t step = forward ? 1 : -1;
    // The active program itself is left out: with three programs and active 1, down looks at 2 and
    // up at 0. An index past the list is cut to its size, so that up begins with the last program.
    for (int32_t i = forward ? active + 1 : std::min(active, count) - 1; i >= 0 && i < count; i += step)
        if (SearchProgramEntry(programs[size_t(i)], target, forward, result)) {
            result.program = i;
            result.kind = programs[size_t(i)].kind;
            return true;
        }
    return false;
}

// Modes below 10 ask for a device, the others for an instruction. The target is reset first, so
// nothing of an earlier request remains; when the text is refused, direction is left unset.
int32_t ParseFindRequest(const FindRequest& request, FindTarget& target, int32_t& direction) {
    target = FindTarget{};
    if (request.mode < 10) {
        if (!CheckDeviceText(ToUpper(request.text))) return LadderFindMessage::InvalidDevice;
        target.text = NormalizeOperandText(request.text, 0);
        direction = request.mode == 2 ? 2 : request.mode == 0 ? 0 : 1;
        return LadderFindMessage::None;
    }
    target.instruction = true;
    target.text = ToUpper(Trim(request.text));
    const size_t blank = target.text.find(' ');
    // "asc d0" becomes "ASC D0" and splits into mnemonic "ASC" and operands "D0". Without a blank,
    // find gives npos and substr takes the whole text. The shown ladder is compared by these two
    // parts, the other programs by the unsplit text.
    target.mnemonic = target.text.substr(0, blank);
    if (blank != std::string::npos) target.operands = TrimLeft(target.text.substr(blank + 1));
    if (target.mnemonic.empty() || FindMnemonic(target.mnemonic) < 0)
        return LadderFindMessage::InvalidInstruction;
    direction = request.mode == 12 ? 2 : request.mode == 10 ? 0 : 1;
    return LadderFindMessage::None;
}

LadderFindResult RunLadderFind(std::vector<ProgramEntry>& programs, int32_t active, CLadderProgram& shown,
                               const FindRequest& request) {
    LadderFindResult result;
    Target target;
    int32_t direction = 0; // 0 backward, 1 forward, 2 from the first program
    result.message = ParseFindRequest(request, target, direction);
    if (result.message != LadderFindMessage::None) return result;

    if (direction == 2) {
        if (!SearchFromFirstProgram(programs, target, result)) result.message = LadderFindMessage::ReachedEnd;
        return result;
    }

    const bool forward = direction == 1;
    // Must come before the other programs, so that a hit further on in the shown ladder is taken
    // first.
    if (SearchShownProgram(shown, target, forward)) {
        result.row = shown.cursorRow;
        result.column = shown.cursorColumn;
        result.program = active;
        result.kind = ProgramKind::Ladder;
        return result;
    }
    // Set once the shown ladder has rows and gave no hit; it stays set even when another program
    // then has one.
    result.shownSearchedThrough = shown.rowCount > 0;
    // A block outside the list goes on with no other program.
    if (active >= 0 && SearchOtherPrograms(programs, active, target, forward, result)) return result;
    result.message = LadderFindMessage::ReachedEnd;
    return result;
}

namespace {

// The first token that names a device by its letter.
std::string FirstDeviceToken(const std::string& text) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    // Only the first character is tested, and only against capitals: of the tokens "K10" and "D5"
    // the second is returned. With no such token the result is empty.
    for (const std::string& token : tokens)
        if (!token.empty() && std::string_view("CDMPSTVWXYZ").find(token[0]) != std::string_view::npos)
            return token;
    return {};
}

} // namespace

// False means that the cursor is on no usable place. True with an empty preset means that the
// place is valid but offers no device, as on a comment row or an empty cell.
bool ListFindPreset(const CLadderProgram& program, std::string& preset) {
    preset.clear();
    if (program.cursorRow < 0 || program.cursorColumn < -2) return false;
    const CLadderRow* row = program.GetRow(program.cursorRow);
    if (!row) return false;
    if (!row->IsNormal()) return true;
    if (row->CellCount() == 0) return false;
    const CLadderCell* cell = row->GetCellAt(program.cursorColumn);
    if (!cell) return true;
    switch (cell->kind) {
    case CellEmpty:
    case CellHorizontalLine:
    case CellInverter:
    case CellSingleInstruction:
    case CellEnd:
        return true;
    case CellCompareHead:
    case CellBoxHead: {
        // The operator or mnemonic cell names no device: its first operand does.
        const CLadderCell* next = row->GetCellAt(program.cursorColumn + 1);
        // A head in the last column has no cell after it, and the preset then stays empty.
        if (next) preset = FirstDeviceToken(next->text);
        return true;
    }
    default:
        break;
    }
    // The remaining kinds carry the device in their own text.
    preset = FirstDeviceToken(cell->text);
    const std::string& text = cell->text;
    // "I" is not among the device letters, so a four-character text such as "I001", with a digit
    // in third place, is taken over whole here. The cast keeps isdigit defined for bytes above
    // 127.
    if (preset.empty() && text.size() == 4 && text[0] == 'I' &&
        std::isdigit(static_cast<unsigned char>(text[2])))
        preset = text;
    return true;
}

} // namespace qv
