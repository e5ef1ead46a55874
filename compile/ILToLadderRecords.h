#pragma once
// The records the passes of the IL to ladder conversion hand to one another:
// a network block (one ladder network and the statement lines it comes
// from), the expression nodes of its statements, the notes of comment and
// label lines, and the column/row pairs of the placement.
#include "core/ladder/CLadderRow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The markers that open a leaf's token: a contact-type element, an output
// (an instruction box unless the coil marker follows).
inline constexpr char kContactMarker = '`';
inline constexpr char kOutputMarker = '?';
inline constexpr char kCoilMarker = '@';

// What a slot of an expression node holds.
namespace SlotKind {
enum : int32_t { Empty = -1, Operator = 0, NodeRef = 1, Token = 2 };
}

// The anchor of a continuation that stands on the left rail.
inline constexpr int32_t kRailAnchor = -2;

// One node of a network's expression: up to four slots read from the first
// to the last. A leaf holds one token; the other shapes join nodes with an
// operator ("&" series, "|" parallel, "%" output, "(" continuation after an
// anchor, "$" branch point, "#" read and "^" pop of a branch point). In an
// operator slot, slotNode carries the anchor of "(" or the node that MPS
// saved for "#" and "^".
struct LogicNode {
    std::array<int32_t, 4> slotKind{SlotKind::Empty, SlotKind::Empty, SlotKind::Empty, SlotKind::Empty};
    std::array<int32_t, 4> slotNode{-1, -1, -1, -1};
    std::array<std::string, 4> slotToken;
    std::array<char, 4> slotOperator{}; // each operator is one character
    int32_t width = 0;
    // The columns of a leaf's token (TokenWidth) once the widths pass read
    // them; -1 before.
    int32_t tokenWidth = -1;
    // Where the placement put the node: its start cell, the cell after its
    // end, its leftmost column and lowest row, the end of its lowest branch.
    int32_t startColumn = 0;
    int32_t startRow = 0;
    int32_t endColumn = 0;
    int32_t endRow = 0;
    int32_t leftColumn = 0;
    int32_t bottomRow = 0;
    int32_t lastColumn = 0;
    int32_t lastRow = 0;

    int32_t SlotCount() const {
        int32_t n = 0;
        for (int32_t kind : slotKind)
            n += kind != SlotKind::Empty;
        return n;
    }
    // op: the operator's one-character text ("&").
    bool IsOperator(size_t slot, const char* op) const {
        return slotKind[slot] == SlotKind::Operator && slotOperator[slot] == op[0];
    }
    bool IsRef(size_t slot) const { return slotKind[slot] == SlotKind::NodeRef; }
};

using LogicNodeList = std::vector<LogicNode>;

// One ladder network: its statement lines, steps, nodes and, once placed,
// its rows.
struct NetworkBlock {
    int32_t firstStatement = 0;
    int32_t lastStatement = 0; // inclusive
    int32_t firstStep = 0;
    int32_t lastStep = 0;
    int32_t columns = 0;
    int32_t failed = 0;     // cannot be drawn as a ladder network
    int32_t standalone = 0; // a standalone instruction met before any block
    std::string label;
    std::vector<std::string> comments;
    std::vector<int32_t> roots; // one output branch each, in output order
    LogicNodeList nodes;
    std::vector<std::unique_ptr<CLadderRow>> blockRows;

    bool Holds(int32_t line) const { return line >= firstStatement && line <= lastStatement; }
    int32_t LineCount() const { return lastStatement - firstStatement + 1; }
};

// How a statement line reads (ClassifyStatement), taken once per line while
// the networks are cut: its instruction class, whether it is an output and
// the length of its mnemonic, which begins the line; whether it is a label
// (IsLabelLine) or a real statement (IsRealStatement). commentCut: the
// statement comment has been cut off the line since (its text changed, so
// the class is read again should it be cut once more).
struct LineClass {
    int32_t instrClass = -1;
    uint32_t mnemonicLength = 0;
    bool output = false;
    bool label = false;
    bool real = false;
    bool commentCut = false;
};

// A comment or label line and its index in the statement list.
struct StatementNote {
    std::string text;
    int32_t index = 0;
};

struct PositionPair {
    int32_t column = 0;
    int32_t row = 0;
};

} // namespace qv
