/*
 * Turns a range of program steps into the rows a ladder printout covers. CalcLadderPrintRows first
 * picks rows by their place in the program, through the compiled networks, and renumbers both ends
 * with PrintedIndex only as its last step. CheckLadderReadyToPrint is a separate gate that depends
 * on the pending network ranges alone.
 */
#include "print/LadderPrintRange.h"

#include "core/ladder/CLadderProgram.h"
#include "document/MessageText.h"

#include <algorithm>

namespace qv {
namespace {

LadderRowKind KindOfRow(const CLadderProgram& program, int32_t row) {
    const CLadderRow* r = program.GetRow(row);
    return r ? r->kind : RowNormal;
}

// The row index among the printed rows.
int32_t PrintedIndex(const CLadderProgram& program, int32_t row, bool outputComments, bool blockComments) {
    // With comment rows 1 and 3 left out of the print, row 4 becomes 4 - 2 = 2.
    int32_t skipped = 0;
    for (int32_t r = 0; r < row; ++r) {
        const LadderRowKind kind = KindOfRow(program, r);
        if ((kind == RowOutputComment && !outputComments) || (kind == RowBlockComment && !blockComments))
            ++skipped;
    }
    return row - skipped;
}

} // namespace

PrintRowRange CalcLadderPrintRows(const CLadderProgram& program, int32_t firstStep, int32_t lastStep,
                                  bool printOutputComments, bool printBlockComments) {
    const int32_t lastRow = int32_t(program.rows.size()) - 1;
    const std::vector<CompiledNetwork>& networks = program.compiledNetworks;
    if (firstStep == -1 || lastStep == -1 || networks.empty() || lastRow < 0) return {0, lastRow};

    size_t start = 0;
    for (size_t n = 0; n < networks.size(); ++n)
        if (networks[n].firstStep <= firstStep) start = n;
    int32_t first = networks[start].firstRow;
    // A missing row counts as normal, so it ends this walk too.
    while (first > 0 && KindOfRow(program, first - 1) != RowNormal)
        --first;

    int32_t last = lastRow;
    const auto after = std::find_if(networks.begin(), networks.end(),
                                    [lastStep](const CompiledNetwork& n) { return n.firstStep >= lastStep; });
    if (after != networks.end()) {
        // With networks starting at steps 0, 10 and 25, the range 12 to 25 finds the third and
        // steps back to the second. Index 0 is not stepped back from, as the unsigned value would
        // wrap.
        const size_t end =
            std::max(start, size_t(after - networks.begin()) - (after == networks.begin() ? 0 : 1));
        last = networks[end].lastRow;
    }
    first = std::clamp(first, 0, std::max(0, lastRow));
    // first is already within the program, so the lower bound cannot pass the upper one, which
    // std::clamp requires.
    last = std::clamp(last, first, lastRow);
    return {PrintedIndex(program, first, printOutputComments, printBlockComments),
            PrintedIndex(program, last, printOutputComments, printBlockComments)};
}

bool CheckLadderReadyToPrint(const CLadderProgram& program) {
    if (program.networkRanges.empty()) return true;
    ShowMessage(61676);
    return false;
}

} // namespace qv
