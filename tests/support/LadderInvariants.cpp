/*
 * Checks a ladder program's model from the inside out and returns a text for the first fault
 * found. Rows and their cells come first, then each network list by itself, then the compiled list
 * against the stored one, and last the coverage by row groups. The order matters, because later
 * steps index and compare on the strength of earlier ones.
 */
#include "support/LadderInvariants.h"

#include "platform/ByteString.h"

#include <algorithm>

namespace qv::test {

namespace {

std::string RangeText(int32_t first, int32_t last) {
    return Format("[%d, %d]", first, last);
}

// Works for compiled networks and plain ranges alike, since it reads only firstRow and lastRow.
template <class Entry>
std::string CheckList(const std::vector<Entry>& list, const char* name, int32_t rowCount) {
    int32_t previous = -1;
    for (const Entry& e : list) {
        if (e.firstRow < 0 || e.lastRow < e.firstRow || e.lastRow >= rowCount)
            return Format("%s entry %s is outside the %d rows", name,
                          RangeText(e.firstRow, e.lastRow).c_str(), rowCount);
        // Both ends are inclusive: [0, 2] may be followed by [3, 4] but not by [2, 4]. Gaps such
        // as [0, 2] then [5, 6] pass. Starting previous at -1 lets the first entry begin at row 0.
        if (e.firstRow <= previous)
            return Format("%s entry %s overlaps or precedes the one before", name,
                          RangeText(e.firstRow, e.lastRow).c_str());
        previous = e.lastRow;
    }
    return {};
}

std::string GroupsText(const std::vector<RowRange>& groups) {
    std::string out;
    for (const RowRange& g : groups)
        out += RangeText(g.firstRow, g.lastRow);
    return out;
}

} // namespace

std::string CheckLadderInvariants(const CLadderProgram& program, const LadderInvariantOptions& options) {
    const int32_t rowCount = program.rowCount;
    // Must be first, as the loop below indexes rows up to rowCount.
    if (rowCount != int32_t(program.rows.size()))
        return Format("rowCount %d but %zu rows", rowCount, program.rows.size());
    for (int32_t i = 0; i < rowCount; ++i) {
        const CLadderRow& row = *program.rows[size_t(i)];
        if (row.rowNumber != i) return Format("row at index %d is numbered %d", i, row.rowNumber);
        if (row.ownerProgram != &program) return Format("row %d belongs to another program", i);
        if (row.kind < RowNormal || row.kind > RowOutputComment)
            return Format("row %d has kind %d", i, static_cast<int32_t>(row.kind));
        if (row.IsComment()) {
            if (!row.cells.empty()) return Format("comment row %d holds cells", i);
            continue;
        }
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const CLadderCell& cell = *row.cells[c];
            if (cell.ownerRow != &row) return Format("cell %zu of row %d belongs to another row", c, i);
            // Index 0 is the label column, numbered -1, so the cell at index 3 must say column 2.
            if (cell.column != int32_t(c) - 1)
                return Format("cell %zu of row %d has column %d", c, i, cell.column);
            const int32_t kindValue = static_cast<int32_t>(cell.kind);
            if (kindValue < 0 || kindValue >= kLadderCellKindCount)
                return Format("cell %zu of row %d has kind %d", c, i, kindValue);
            if (cell.kind == CellConnector) {
                const int32_t n = AtoI(cell.text);
                // The number is exactly three characters: "007" passes and "7" does not. The digit
                // test turns away a sign, so "+12" fails whatever it parses to.
                if (cell.text.size() != 3 || !IsAsciiDigit(cell.text[0]) || n < 0 || n > kMaxConnectorNumber)
                    return Format("connector of row %d has the number '%s'", i, cell.text.c_str());
            }
        }
    }
    if (std::string f = CheckList(program.compiledNetworks, "compiled network", rowCount); !f.empty())
        return f;
    if (std::string f = CheckList(program.networkRanges, "network range", rowCount); !f.empty()) return f;
    if (std::string f = CheckList(program.rowGroups, "row group", rowCount); !f.empty()) return f;
    for (const CompiledNetwork& net : program.compiledNetworks) {
        for (const RowRange& range : program.networkRanges) {
            // Two inclusive ranges meet when each starts no later than the other ends. [2, 5] and
            // [5, 7] share row 5; [2, 5] and [6, 7] share nothing. CheckList cannot see this, as
            // it looks at one list at a time.
            if (range.firstRow <= net.lastRow && net.firstRow <= range.lastRow)
                return "compiled network " + RangeText(net.firstRow, net.lastRow) +
                       " overlaps network range " + RangeText(range.firstRow, range.lastRow);
        }
    }
    if (options.groupsCoverRows) {
        // next is the row the following group must start at. For 5 rows, [0, 1] and [2, 4] move it
        // from 0 to 2 to 5, while [0, 1] and [3, 4] fail at 3.
        int32_t next = 0;
        for (const RowRange& g : program.rowGroups) {
            if (g.firstRow != next) return "row groups leave rows out: " + GroupsText(program.rowGroups);
            next = g.lastRow + 1;
        }
        // Catches rows left over after the last group, and a program with rows but no groups.
        if (next != rowCount) return "row groups leave rows out: " + GroupsText(program.rowGroups);
    }
    return {};
}

} // namespace qv::test
