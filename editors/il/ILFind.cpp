/*
 * Searches the shown list item by item and then hands over to the ladder editor's project-wide
 * search. A request is first turned into a target, either an instruction or a device text, and
 * refused before any search when the text cannot name one. Both item tests read nothing but the
 * grid's cell texts, so what the user sees in the list is what is matched. A hit in the shown list
 * comes back as an item, a hit from the other searches as a program with row and column.
 */
#include "editors/il/ILFind.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/il/CBooleanProgram.h"
#include "core/statement/StatementText.h"
#include "editors/il/ILFindGrid.h"
#include "editors/ladder/LadderFind.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr int32_t kLastColumn = 8;

// The statement split at its first blank; the operands lose their leading blanks.
void SplitMnemonic(const std::string& statement, std::string& mnemonic, std::string& operands) {
    // Without a blank the position is npos, and substr then takes the whole statement as the
    // mnemonic.
    const size_t blank = statement.find(' ');
    mnemonic = statement.substr(0, blank);
    operands = blank == std::string::npos ? std::string() : TrimLeft(statement.substr(blank + 1));
}

bool ItemMatches(const ILFindGrid& grid, int32_t item, const FindTarget& target) {
    return target.instruction ? ILItemMatchesInstruction(grid, item, target.text)
                              : ILItemHasDevice(grid, item, target.text);
}

ILFindResult Found(const LadderFindResult& place) {
    ILFindResult result;
    result.outcome = ILFindResult::Hit;
    result.program = place.program;
    result.kind = place.kind;
    result.row = place.row;
    result.column = place.column;
    return result;
}

} // namespace

bool ILItemHasDevice(const ILFindGrid& grid, int32_t item, const std::string& device) {
    for (int32_t column = 1; column <= kLastColumn; ++column) {
        const std::string text = grid.CellText(item, column);
        if (text.empty()) continue;
        // The instruction column counts only where it holds a label.
        if (column == 1 && !IsValidLabel(text)) continue;
        std::vector<std::string> tokens;
        ParseOperandList(text, tokens);
        // Whole tokens are compared, so a search for X1 does not stop at X10.
        for (const std::string& token : tokens)
            if (token == device) return true;
    }
    return false;
}

// Compares the operands from left to right and consumes 'rest' on the way. The operands given may
// be fewer than those shown: "MOV D0" matches an item MOV D0 D10, while "MOV D10" does not,
// because D10 is compared with column 2.
bool ILItemMatchesInstruction(const ILFindGrid& grid, int32_t item, const std::string& statement) {
    std::string mnemonic, rest;
    SplitMnemonic(statement, mnemonic, rest);
    if (grid.CellText(item, 1) != mnemonic) return false;
    if (rest.empty()) return true;
    for (int32_t column = 2; column <= kLastColumn; ++column) {
        std::string cell = grid.CellText(item, column);
        if (cell.empty()) return false;
        cell = Trim(ToUpper(cell));
        // The text operand of ASC may hold blanks: it runs to the last blank.
        const size_t blank = mnemonic == "ASC" && column == 2 ? rest.rfind(' ') : rest.find(' ');
        // The last word given decides the match; operand columns after it are not looked at.
        if (blank == std::string::npos) return rest == cell;
        // For "ASC AB CD D10" the split at the last blank compares "AB CD" with column 2 and
        // leaves D10 for column 3.
        if (TrimRight(rest.substr(0, blank)) != cell) return false;
        rest = TrimLeft(rest.substr(blank + 1));
    }
    // More words than operand columns.
    return false;
}

ILFindResult RunILFind(std::vector<ProgramEntry>& programs, int32_t active, const ILFindGrid& grid,
                       int32_t selectedItem, const FindRequest& request) {
    ILFindResult result;
    FindTarget target;
    int32_t direction = FindDirection::Down;
    // Modes from 10 on ask for an instruction and carry the direction as mode minus 10; lower
    // modes are the direction of a device search.
    if (request.mode >= 10) {
        target.instruction = true;
        target.text = ToUpper(Trim(request.text));
        SplitMnemonic(target.text, target.mnemonic, target.operands);
        if (target.mnemonic.empty() || FindMnemonic(target.mnemonic) < 0) {
            result.outcome = ILFindResult::InvalidInstruction;
            return result;
        }
        direction = request.mode - 10;
    } else {
        // The device test compares text exactly, so the request has to be normalized before it
        // becomes the target.
        target.text = CBooleanProgram::NormalizeStatementText(request.text, ILTextKind::Operands);
        if (!CBooleanProgram::HasDeviceOperand(target.text)) {
            result.outcome = ILFindResult::NoDevice;
            return result;
        }
        direction = request.mode;
    }

    LadderFindResult place;
    if (direction == FindDirection::FromStart) {
        // The shown program is searched in its turn, from its first row.
        if (SearchFromFirstProgram(programs, target, place)) return Found(place);
        return result;
    }

    const bool forward = direction != FindDirection::Up;
    // Without a selected item no row of the shown program is looked at.
    if (selectedItem >= 0) {
        const int32_t step = forward ? 1 : -1;
        // Starts one item past the selection, so repeating the find from a hit moves on instead of
        // finding the same item again.
        for (int32_t item = selectedItem + step; item >= 0 && item < grid.ItemCount(); item += step)
            if (ItemMatches(grid, item, target)) {
                result.outcome = ILFindResult::Hit;
                result.program = active;
                result.kind = ProgramKind::IL;
                result.item = item;
                return result;
            }
    }
    if (SearchOtherPrograms(programs, active, target, forward, place)) return Found(place);
    return result;
}

} // namespace qv
