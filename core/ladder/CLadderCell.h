#pragma once
// One cell of a ladder row: an element kind and its text, at a column of the
// row (-1 the label column left of the power rail, 0 and up the elements).
#include "core/ladder/LadderTypes.h"
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>

namespace qv {

class CLadderRow;
class CScrambledFile;
class DeviceCommentSource;
class LadderCellPainter;
class ScrambledBlockReader;

class CLadderCell {
public:
    // Texts empty, not selected; the creator sets kind, column, span, isLast.
    explicit CLadderCell(CLadderRow* owner) : ownerRow(owner) {}

    // Resets the cell to empty: kind 0, no text or comment, span 1, not last,
    // not selected (fullText and verticalLink are left as they are).
    void Clear();
    // Copies the element (kind, texts, span, isLast), not the column, link,
    // owner or selection.
    void CopyElementFrom(const CLadderCell& other);

    // The cell record of the program block (current layout).
    void Write(CScrambledFile& file) const;
    // Reads a cell record in the layout of the file's format version into a
    // new cell; false (reader failed, with its reason, the cell partly read)
    // when the record is short or its text is over-long.
    bool Read(ScrambledBlockReader& reader);

    // The cell's rectangle in view pixels at the given zoom.
    Rect GetCellRect(const CLadderRow& row, double zoom) const;
    // Draws the cell with the painter's draw style for its kind; the device
    // comment comes from the project store, then the special-device store.
    void Paint(DrawContext& dc, LadderCellPainter& painter, const CLadderRow& row,
               const DeviceCommentSource* projectComments, const DeviceCommentSource* specialComments) const;

    // The numbers come first, then the comment: the compile and the join
    // walk every cell for its kind, its link and whether it has a comment.
    CLadderRow* ownerRow; // not owned
    // The element the cell shows.
    LadderCellKind kind = CellEmpty;
    int32_t column = 0; // -1 ... maxColumns - 1; always its index in the row - 1
    int32_t span = 1;   // cells the element covers, on its first cell; 1 elsewhere
    int32_t isLast = 0; // 1 on the cell that ends a comparison contact or a box
    // 1 when a vertical link at the cell's left edge (the right edge of
    // column - 1) runs down to the next normal row. The link moves with the
    // cell; Clear and CopyElementFrom leave it alone.
    int32_t verticalLink = 0;
    int32_t selected = 0;    // selection highlight (working state, not stored)
    std::string commentText; // comment of the cell's device (working state, not stored)
    std::string text;        // element text (operand, operator, mnemonic, label, connector number)
    std::string fullText;    // the unshortened operand of a box part
};

// The cell width in pixels at a zoom factor (73 at 100 %).
int32_t LadderCellWidth(double zoom);

} // namespace qv
