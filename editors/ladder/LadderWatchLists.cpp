/*
 * Walks the rows that lie between two y values and turns their cells into monitor keys, split into
 * a sorted list of plain devices and a list of composite operands in the order found.
 * CollectLadderWatchLists picks the rows and hands their cells to AddWatchItems, which carries the
 * operand width from a head cell to the cells after it in LadderWatchState. The key depends on
 * that width, so the cells of a row must arrive in order, and the rows need their y positions
 * before the walk.
 */
#include "editors/ladder/LadderWatchLists.h"

#include "core/catalogue/InstrQueries.h"
#include "core/ladder/CLadderCell.h"
#include "editors/ladder/LadderMonitorKey.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// A key of two device parts (an indexed device, a bit group) is read as a
// composite operand; a plain device joins the sorted watch list.
bool IsCompositeKey(std::string_view key) {
    if (!key.empty() && (key[0] == '#' || key[0] == ';')) key.remove_prefix(1);
    if (key.empty()) return false;
    // The search starts at index 1, so the leading device letter does not count: D10Z2 is
    // composite, Z2 is plain. After K or H the bit devices count as well, as in K4M0.
    if (key[0] == 'K' || key[0] == 'H') return key.find_first_of("XYMSVZ", 1) != std::string_view::npos;
    return key.find_first_of("VZ", 1) != std::string_view::npos;
}

bool IsWatchedDeviceKey(std::string_view key) {
    if (!key.empty() && (key[0] == '#' || key[0] == ';')) key.remove_prefix(1);
    // Constants such as K100 start with no letter of this set and so reach neither list.
    return key.size() >= 2 && std::string_view("CDMSTVWXYZ").find(key[0]) != std::string_view::npos;
}

} // namespace

int32_t FindSortedTextPosition(const std::vector<std::string>& list, const std::string& text) {
    auto at = std::lower_bound(list.begin(), list.end(), text);
    if (at != list.end() && *at == text) return -1;
    return int32_t(at - list.begin());
}

void AddWatchItems(LadderWatchState& state, LadderWatchLists& lists, const std::string& cellText,
                   LadderCellKind kind) {
    if (kind == CellSingleInstruction) return;
    const std::string text = Trim(cellText);
    if (kind == CellBoxHead) {
        state.operandCounter = 0;
        state.wide = IsDoubleWordInstruction(text) || IsFloatInstruction(text);
        state.mul = text == "MUL" || text == "MULP";
        state.dptpo = text == "DPTPO";
        return;
    }
    if (state.dptpo) ++state.operandCounter;
    if (kind == CellCompareHead) {
        // The cell holds only the comparison, so D>= is looked up as DLD>= and = as LD=.
        const std::string mnemonic = !text.empty() && text[0] == 'D' ? "DLD" + text.substr(1) : "LD" + text;
        state.wide = IsDoubleWordInstruction(mnemonic) || IsFloatInstruction(mnemonic);
        return;
    }
    // Both width changes must come before the key is built, as they apply to this very cell.
    if (kind == CellBoxEnd && state.mul) state.wide = true;
    if (kind == CellBoxMiddle && state.dptpo && state.operandCounter == 2) state.wide = false;
    if (!text.empty()) {
        const std::string key = BuildMonitorKey(text, int32_t(kind), state.wide);
        if (IsCompositeKey(key)) {
            if (std::find(lists.composite.begin(), lists.composite.end(), key) == lists.composite.end())
                lists.composite.push_back(key);
        } else if (IsWatchedDeviceKey(key)) {
            // Inserting at the returned position keeps the list sorted, which the binary search
            // relies on.
            const int32_t at = FindSortedTextPosition(lists.watch, key);
            if (at >= 0) lists.watch.insert(lists.watch.begin() + at, key);
        }
    }
    if (kind == CellBoxEnd || kind == CellCompareEnd) state.wide = false;
}

LadderWatchLists CollectLadderWatchLists(CLadderProgram& program, const LadderViewGeometry& geometry,
                                         int32_t top, int32_t bottom) {
    LadderWatchLists lists;
    const int32_t first = geometry.RowFromY(program, top);
    if (first < 0) return lists;
    for (int32_t r = first; r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (row.yPosition == -1) continue;
        if (r > first &&
            (row.yPosition > bottom || !geometry.IsPointOnCell(program, {100, row.yPosition + 1})))
            break;
        if (!row.IsNormal()) continue;
        // A new state for each row keeps an unfinished box from passing its width to the next row.
        LadderWatchState state;
        for (const auto& cell : row.cells)
            AddWatchItems(state, lists, cell->text, cell->kind);
    }
    return lists;
}

} // namespace qv
