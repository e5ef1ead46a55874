#pragma once
// The kinds and records the ladder program model is made of: program, row and
// cell kinds, the selectors of the network upkeep, the row range of a network
// and a compiled network.
//
// The kinds are scoped enumerations whose enumerators are also declared in
// the namespace (CellEmpty, RowNormal ...): they read as short names but never
// mix with plain integers. The block stores row and cell kinds as their
// values, converted where it is written and read.
#include "core/program/RowRange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// What a ladder program is: a program of its own or the ladder block of an
// SFC step or transition (they differ only in their column count).
enum class LadderProgramKind : int32_t { ProgramStandalone = 0, ProgramSfcBlock = 1 };
using enum LadderProgramKind;

enum class LadderRowKind : int32_t {
    RowNormal = 0,        // a row of cells
    RowBlockComment = 1,  // a comment shown above a network: "* " + text
    RowOutputComment = 2, // a comment that belongs to the outputs of a network: "<" + text
};
using enum LadderRowKind;

// The element a cell shows. The instruction catalogue gives every mnemonic
// the kind of its first cell.
enum class LadderCellKind : int32_t {
    CellEmpty = 0,
    CellHorizontalLine = 1,
    CellLabel = 2,          // P or I label, in the label column
    CellOpenContact = 3,    // LD, AND, OR
    CellClosedContact = 4,  // LDI, ANI, ORI
    CellRisingContact = 5,  // LDP, ANDP, ORP
    CellFallingContact = 6, // LDF, ANDF, ORF
    CellInverter = 7,       // INV
    CellCompareHead = 8,    // operator of a comparison contact
    CellCompareMiddle = 9,  // its first operand
    CellCompareEnd = 10,    // its second operand; the contact's end when isLast is 1
    CellCoil = 11,          // OUT
    CellInvertedCoil = 12,  // OUTI
    CellBoxHead = 13,       // mnemonic of an instruction box
    CellBoxMiddle = 14,     // an operand before the last
    CellBoxEnd = 15,        // the last operand; the box's end when isLast is 1
    CellSingleInstruction = 16,
    CellEnd = 17,
    CellConnector = 18, // continuation connector of a wrapped network: three digits
};
using enum LadderCellKind;
inline constexpr int32_t kLadderCellKindCount = 19;

inline bool IsCompareCellKind(LadderCellKind kind) {
    return kind >= CellCompareHead && kind <= CellCompareEnd;
}
inline bool IsBoxCellKind(LadderCellKind kind) {
    return kind >= CellBoxHead && kind <= CellBoxEnd;
}

// Which of the two network lists an operation works on.
enum class NetworkList : int32_t {
    Ranges = 0,   // networkRanges: networks changed since the last compile or never compiled
    Compiled = 1, // compiledNetworks: networks whose steps and statements are known
};

// What an edit inside a row changed, for the network upkeep after it.
enum class RowEdit : int32_t {
    CellsOrLinks = 0,  // a cell or a vertical link (the edit flags say which)
    BlockComment = 1,  // the block comment above a network
    OutputComment = 2, // an output comment
};

// A network whose rows, steps and IL statements are known.
struct CompiledNetwork {
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    int32_t firstStep = 0;
    int32_t lastStep = 0;
    int32_t compileWordA = 0;
    int32_t compileWordB = 0;
    std::vector<std::string> statementTexts;

    RowRange Range() const { return {firstRow, lastRow}; }
    bool Contains(int32_t row) const { return row >= firstRow && row <= lastRow; }
    bool operator==(const CompiledNetwork&) const = default;
};

} // namespace qv
