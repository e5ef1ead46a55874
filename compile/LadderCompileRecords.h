#pragma once
// The records the ladder compile works on: the work copy of the rows, the
// blocks (rungs) of a network, the note pairs, and the junction graph of one
// block with the segments, group and join records of its expression.
#include "core/ladder/CLadderCell.h"
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

// The marker that opens a contact-type path token (operand, comparison,
// inverter) and the one that opens an output token.
inline constexpr char kPathContactMarker = '`';
inline constexpr char kPathOutputMarker = '?';

// A one-character token of the expression ("&", "|", "(", ")", "%", "$",
// "#", "^").
struct ExprMark {
    char mark;
};

// A token of a block's expression: a mark, or a path token named by its
// index in the block's list of path texts, with the text's marker ('`' or
// '?') as its mark. The expression is rewritten as a list of these small
// records; the texts are read only when the IL lines are written.
struct ExprToken {
    char mark = 0;
    int32_t path = -1;

    bool IsOperand() const { return mark == kPathContactMarker; }
    bool IsOutput() const { return mark == kPathOutputMarker; }
};
inline bool operator==(ExprToken token, ExprMark expected) {
    return token.path < 0 && token.mark == expected.mark;
}

// One cell of a work row; `link` is 1 for a vertical link at the cell's left
// edge down to the next row. The texts are those of the program's cell
// (a cell added to widen the row has none).
// Sixteen bytes: the compile reads the work rows of a large program many
// times over, and they fit the processor's caches the better the smaller
// they are.
struct WorkCell {
    const CLadderCell* source = nullptr;
    LadderCellKind kind = CellEmpty;
    int8_t isLast = 0;
    int8_t link = 0;
    bool noted = false; // the program's cell has a device comment

    bool IsEmpty() const { return kind == CellEmpty; }
    const std::string& Text() const { return source ? source->text : NoText(); }
    const std::string& FullText() const { return source ? source->fullText : NoText(); }
    // The device comment shown with the element.
    const std::string& Note() const { return source ? source->commentText : NoText(); }

private:
    static const std::string& NoText() {
        static const std::string none;
        return none;
    }
};

// A normal row of the work copy: every row has the same number of cells,
// the output in the last one. The cells are the row's part of one list the
// compile holds for all work rows.
struct WorkRow {
    int32_t rowNumber = 0;     // the real row it was copied from
    std::string outputComment; // "<..." that goes with the row's output
    std::span<WorkCell> cells;
    int32_t railLink = 0; // the link the row's cell 1 has in the program (the checks clear it here)
    // A block comment stands between the row and the work row above it: it
    // heads the network of this row, and no link of the row above reaches
    // over it.
    bool underBlockComment = false;

    int32_t LinkAt(int32_t index) const {
        return index >= 0 && index < int32_t(cells.size()) ? cells[size_t(index)].link : 0;
    }
};

// One rung of a network: its real rows and work rows, its label and the
// block comment lines above it.
struct LadderBlock {
    int32_t firstWorkRow = 0;
    int32_t lastWorkRow = 0;
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    std::string label;
    int32_t labelRow = -1; // the real row of the label cell
    std::vector<std::string> comments;
};

// A device comment that follows the statements using the device.
struct NotePair {
    std::string text;
    std::string note;
};

// Where a junction touches a row. Its path runs right along the row to the
// node of the next junction (the right link); that node's left link points
// back here.
struct JunctionNode {
    int32_t cell = 0;
    int32_t row = 0;     // work row
    int32_t element = 0; // 1 when the cell at `cell` holds an element (something arrives)
    int32_t rail = 0;    // 1 on the left rail
    int32_t leftJunction = -1;
    int32_t leftNode = -1;
    int32_t rightJunction = -1;
    int32_t rightNode = -1;
    // The path's tokens: tokenCount path texts of the block from firstToken on.
    int32_t firstToken = 0;
    int32_t tokenCount = 0;
    // The row of the first output (top down) the path leads to; -1 before
    // the outputs are followed back or when it leads to none.
    int32_t firstKey = -1;

    bool HasTokens() const { return tokenCount > 0; }
    bool HasRight() const { return rightJunction >= 0; }
    bool HasLeft() const { return leftJunction >= 0; }
};

using Junction = std::vector<JunctionNode>;

// Outgoing nodes of one junction that lead to the same place.
struct Segment {
    std::vector<int32_t> nodes;
    int32_t entryRow = 0;     // the row at which the first node's path enters its target
    int32_t target = -1;      // the junction its paths lead to
    int32_t firstKey = -1;    // the row of the first output its paths lead to
    bool outputAlone = false; // made of paths that are an output token alone

    int32_t FirstKey() const { return firstKey; }
};

// The open-group depth at which a junction's branches were first written.
struct GroupRecord {
    int32_t junction = 0;
    int32_t depth = 0;
};

// A junction still waiting for paths, and the ")" it owes when it completes.
struct JoinRecord {
    int32_t junction = 0;
    int32_t owed = 0;
};

} // namespace qv
