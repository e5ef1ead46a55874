#pragma once
// What a ladder program prints of a step range, and whether it can be
// printed at all.
#include <cstdint>

namespace qv {

class CLadderProgram;

// Rows of a ladder program; lastRow -1 when there is none.
struct PrintRowRange {
    int32_t firstRow = 0;
    int32_t lastRow = -1;

    bool operator==(const PrintRowRange&) const = default;
};

// The rows that print for the step range first..last (-1 in either: the whole
// program, rows 0 to the last). Otherwise from the compiled network holding
// the first step (the network with the greatest first step not above it),
// with the comment rows directly above it, to the network before the first
// one that begins at or after the last step (at least the first network), or
// to the program's last row when none begins there. The two rows count
// printed rows only: output-comment and block-comment rows before them are
// left out of the count when those rows do not print.
PrintRowRange CalcLadderPrintRows(const CLadderProgram& program, int32_t firstStep, int32_t lastStep,
                                  bool printOutputComments, bool printBlockComments);

// A ladder program with networks waiting to be compiled cannot be printed:
// message 61676 is shown and the answer is false.
bool CheckLadderReadyToPrint(const CLadderProgram& program);

} // namespace qv
