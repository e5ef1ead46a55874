// The cells of one element: contacts and inverters where the leaf stands,
// comparison contacts over as many cells as their words need, coils in the
// last column and instruction boxes right-aligned to it, horizontal lines
// over the rest of the leaf's width.
#include "compile/CBooleanToLadder.h"

#include <string_view>

namespace qv {

namespace {

// Rounds up to whole cells of 8 characters: 8 characters take one cell, 9 take two, and an empty
// part takes none.
int32_t CellsOfPart(size_t length) {
    return int32_t((length + 7) / 8);
}

// The parts of a comparison or box text, as views into it: split at every
// blank; an ASC statement's text (8 characters from position 5) is one part
// whatever it holds.
void SplitParts(std::string_view text, bool asc, std::vector<std::string_view>& parts) {
    parts.clear();
    size_t pos = 0;
    // The bound is inclusive, so an empty text still gives one empty part and a closing blank adds
    // an empty part at the end. Callers can therefore read the first part without a check.
    while (pos <= text.size()) {
        size_t end = text.find(' ', pos);
        // Position 5 follows the marker, the three letters and the blank. The part ends at 13, or
        // at the end of a shorter text, so blanks among those characters do not split it.
        if (asc && pos == 5) end = std::min(text.size(), size_t(13));
        if (end == std::string_view::npos) end = text.size();
        parts.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

bool StartsWithMarkers(const std::string& token, char first, char second) {
    return token.size() > 1 && token[0] == first && token[1] == second;
}

} // namespace

// Columns first to last are both included, and the node ends in the column after them: a line over
// 5 to 6 gives end column 7. With last below first no cell is written, yet the ends are still set.
bool CBooleanToLadder::FillHorizontalLine(NetworkBlock& block, LogicNode& node, int32_t first, int32_t last,
                                          int32_t row) {
    if (!EnsureRows(block, row)) return false;
    for (int32_t c = first; c <= last; ++c) {
        CLadderCell* cell = CellAt(block, row, c);
        if (!cell) return false;
        cell->kind = CellHorizontalLine;
        cell->text.clear();
        cell->commentText.clear();
    }
    node.endColumn = node.lastColumn = last + 1;
    node.endRow = node.lastRow = row;
    return true;
}

// A contact is placed at the given column with its line to the right; coils and boxes go to the
// right edge with their line to the left. Rows are ensured before a cell is fetched, and the
// node's start is set only once the element itself is placed.
bool CBooleanToLadder::PlaceToken(NetworkBlock& block, LogicNode& node, const std::string& token,
                                  int32_t column, int32_t row) {
    if (!EnsureRows(block, row)) return false;
    const int32_t columns = block.columns;
    auto setEnds = [&node](int32_t endColumn, int32_t endRow) {
        node.endColumn = node.lastColumn = endColumn;
        node.endRow = node.lastRow = endRow;
    };
    auto setStart = [&node](int32_t startColumn, int32_t startRow) {
        node.startColumn = node.leftColumn = startColumn;
        node.startRow = node.bottomRow = startRow;
    };

    if (!token.empty() && token[0] == kContactMarker) {
        int32_t elementWidth = 1;
        if (StartsWithMarkers(token, kContactMarker, '-')) {
            // A width stored on the node is used first; a negative one means that none is stored,
            // and it is worked out from the token.
            elementWidth = node.tokenWidth >= 0 ? node.tokenWidth : TokenWidth(token);
            if (!PlaceCompareContact(block, token, column, row, elementWidth)) return false;
        } else {
            CLadderCell* cell = CellAt(block, row, column);
            if (!cell) return false;
            cell->commentText.clear();
            // The second character picks the form. A token holding only the marker becomes an open
            // contact with an empty text.
            const char form = token.size() > 1 ? token[1] : '\0';
            if (form == '~') {
                cell->kind = CellInverter;
                cell->text = "INV";
            } else if (form == 'P' || form == 'F' || form == 'I') {
                cell->kind = form == 'P'   ? CellRisingContact
                             : form == 'F' ? CellFallingContact
                                           : CellClosedContact;
                cell->text = token.substr(2);
            } else {
                cell->kind = CellOpenContact;
                cell->text = token.substr(1);
            }
        }
        setStart(column, row);
        const int32_t width = node.width;
        // The line covers what the element leaves of the leaf's width. A plain contact at column 4
        // with width 3 is followed by a line over 5 to 6, and the end is 7. With no columns left
        // over, the end has to be set here because no line sets it.
        if (width - elementWidth < 1) {
            setEnds(column + width, row);
            return true;
        }
        return FillHorizontalLine(block, node, column + elementWidth, column + width - 1, row);
    }

    if (token.size() < 2 || token[0] != kOutputMarker) return true; // no element of its own

    if (token[1] == kCoilMarker) {
        // With 11 columns the coil stands in column 10, and a leaf starting at column 4 gets its
        // line over 4 to 9.
        const int32_t u = columns - 1;
        CLadderCell* cell = CellAt(block, row, u);
        if (!cell) return false;
        const bool inverted = token.size() > 2 && token[2] == 'I';
        const std::string text = token.substr(inverted ? 3 : 2);
        // The comment starts at the '<' and is kept, with that character, on the row; the cell
        // gets only the operand before it.
        const size_t comment = text.find('<');
        cell->kind = inverted ? CellInvertedCoil : CellCoil;
        cell->text = text.substr(0, comment);
        cell->commentText.clear();
        if (comment != std::string::npos)
            block.blockRows[size_t(row)]->outputCommentText = text.substr(comment);
        setStart(u, row);
        if (columns - column - 1 < 1) {
            setEnds(u, row);
            return true;
        }
        if (!FillHorizontalLine(block, node, column, u - 1, row)) return false;
        setEnds(u, row);
        return true;
    }

    // An instruction box always ends in the last column.
    const int32_t boxWidth = node.tokenWidth >= 0 ? node.tokenWidth : TokenWidth(token);
    // Counted back from the right edge: a box of 3 cells in 11 columns starts at 8 and covers 8 to
    // 10.
    const int32_t u = columns - boxWidth;
    if (!PlaceBox(block, token, u, row, boxWidth)) return false;
    setStart(u, row);
    if (u < 1) {
        setEnds(u, row);
        return true;
    }
    // The line sets only the node's ends, so its start stays at the box.
    if (!FillHorizontalLine(block, node, column, u - 1, row)) return false;
    setEnds(u, row);
    return true;
}

// Lays the parts after the first over the cells from column first on: each
// part takes whole cells of 8 characters, its text in the first of them; the
// last part's cells are end cells, the last of them closing the element.
bool CBooleanToLadder::PlaceOperandParts(NetworkBlock& block, const std::vector<std::string_view>& parts,
                                         int32_t first, int32_t row, LadderCellKind middleKind,
                                         LadderCellKind endKind) {
    int32_t next = first;
    for (size_t p = 1; p < parts.size(); ++p) {
        const bool lastPart = p + 1 == parts.size();
        // A part of 11 characters takes two cells: the whole text goes into the first, and the
        // second is emptied so that no earlier text stays in it.
        const int32_t cells = CellsOfPart(parts[p].size());
        for (int32_t k = 0; k < cells; ++k) {
            CLadderCell* cell = CellAt(block, row, next + k);
            if (!cell) return false;
            cell->kind = lastPart ? endKind : middleKind;
            if (k == 0)
                cell->text.assign(parts[p]);
            else
                cell->text.clear();
            cell->commentText.clear();
            if (lastPart && k == cells - 1) cell->isLast = 1;
        }
        next += cells;
    }
    return true;
}

bool CBooleanToLadder::PlaceCompareContact(NetworkBlock& block, const std::string& token, int32_t column,
                                           int32_t row, int32_t tokenWidth) {
    if (!EnsureRows(block, row)) return false;
    CLadderCell* head = CellAt(block, row, column);
    if (!head) return false;
    head->kind = CellCompareHead;
    head->commentText.clear();
    if (token.find(' ') == std::string::npos) {
        head->text = token;
        head->span = 1;
        head->isLast = 1;
        return true;
    }
    // The views point into token, so partViews must not be read after token is gone or changed.
    SplitParts(token, false, partViews);
    // Drops the two markers: "`-= D0 K10" leaves "=" in the head, D0 in the next cell and K10 in
    // the closing one. The limit keeps substr from throwing on a shorter part.
    head->text.assign(partViews[0].substr(std::min<size_t>(2, partViews[0].size())));
    head->span = tokenWidth;
    return PlaceOperandParts(block, partViews, column + 1, row, CellCompareMiddle, CellCompareEnd);
}

bool CBooleanToLadder::PlaceBox(NetworkBlock& block, const std::string& token, int32_t column, int32_t row,
                                int32_t tokenWidth) {
    if (!EnsureRows(block, row)) return false;
    const bool asc = token.size() > 4 && std::string_view(token).substr(1, 4) == "ASC ";
    // An ASC text fills positions 5 to 12 and its separator stands at 13. Searching from 14 keeps
    // a '<' inside the text from being taken for the start of a comment.
    const size_t commentStart = asc ? token.find('<', 14) : token.find('<');
    const std::string_view instruction = std::string_view(token).substr(0, commentStart);
    const std::string_view comment =
        commentStart == std::string::npos ? std::string_view() : std::string_view(token).substr(commentStart);

    CLadderCell* head = CellAt(block, row, column);
    if (!head) return false;
    head->commentText.clear();
    // Without a blank there are no operands, so a single cell is both head and end of the element.
    if (instruction.find(' ') == std::string_view::npos) {
        const std::string_view text = instruction.substr(1);
        head->kind = text == "END" ? CellEnd : CellSingleInstruction;
        head->text.assign(text);
        head->isLast = 1;
    } else {
        SplitParts(instruction, asc, partViews);
        const std::string_view mnemonic = partViews[0].substr(1);
        head->kind = CellBoxHead;
        head->text.assign(mnemonic);
        head->span = tokenWidth;
        // The first cell free for operands: a mnemonic of 10 characters takes two cells, which
        // moves it to column + 2.
        int32_t next = column + 1;
        // A mnemonic longer than one cell takes further, empty cells.
        for (int32_t k = 1; k < CellsOfPart(mnemonic.size()); ++k, ++next) {
            CLadderCell* cell = CellAt(block, row, next);
            if (!cell) return false;
            cell->kind = CellBoxMiddle;
            cell->text.clear();
            cell->span = 1;
        }
        if (!PlaceOperandParts(block, partViews, next, row, CellBoxMiddle, CellBoxEnd)) return false;
    }
    // Stored last, so a box that fails on a missing cell leaves the row's comment as it was; so
    // does a box without a comment.
    if (!comment.empty()) block.blockRows[size_t(row)]->outputCommentText.assign(comment);
    return true;
}

} // namespace qv
