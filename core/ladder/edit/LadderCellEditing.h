#pragma once
// Small cell-level steps that the ladder editing operations share.
#include "core/ladder/CLadderRow.h"

#include <cstdint>
#include <string>

namespace qv {

class CLadderProgram;
class DeviceCommentSource;

// Cells a word of a comparison contact or box takes: one per 8 bytes as the
// word is written (a Chinese character takes two), at least one.
int32_t LadderWordCellWidth(const std::string& word);
// MATH, DMATH, MATHP, DMATHP, DEMATH, DEMATHP: every word takes one cell.
bool IsMathFamilyMnemonic(const std::string& mnemonic);
// The comment of the device ("" without a store or a device).
std::string DeviceComment(const DeviceCommentSource* comments, const std::string& device);

// A horizontal line with the given text; selection and full text stay.
void MakeLineCell(CLadderCell& cell, const std::string& text = {});
// An empty cell; selection and full text stay.
void MakeEmptyCell(CLadderCell& cell);
// A one-cell element of the kind with its text and the comment of the
// device, which the row keeps as its last comment too.
void GiveCellElement(CLadderRow& row, CLadderCell& cell, LadderCellKind kind, const std::string& text,
                     const std::string& device, const DeviceCommentSource* comments);
// The index of the cell that ends the element whose head is at headIndex
// (the first cell of endKind with isLast 1 after it); the row's last index
// when none follows.
int32_t ElementEndIndex(const CLadderRow& row, int32_t headIndex, LadderCellKind endKind);
// The first normal row above row r; null when there is none.
CLadderRow* NearestNormalRowAbove(const CLadderProgram& program, int32_t r);
// A vertical link at the right edge of a column from first to last (as far
// as the row has cells there).
bool HasLinkAtEdges(const CLadderRow& row, int32_t first, int32_t last);
// True for the cells of an output element: coils, one-cell instructions and boxes.
bool IsOutputCellKind(LadderCellKind kind);

} // namespace qv
