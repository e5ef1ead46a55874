/*
 * Builds the list items from the program's rows and translates between items and rows in both
 * directions. A refresh finds the row behind the first item, writes the items from there on in one
 * of two ways, with or without comment rows, cuts off what is left of the old list and appends the
 * end item. The mappings must count items exactly as the rebuild creates them: one per statement,
 * and with comments shown also one per device or output comment and one per wrapped line of a
 * block comment. Value rows belong to no program row, so the mappings skip them while they are
 * shown.
 */
#include "editors/il/ILGridModel.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILCommentWrap.h"

#include <string_view>

namespace qv {
namespace {

std::string StepText(int32_t step) {
    return std::to_string(step);
}

std::string ShownStatement(const std::string& text, const ILGridContext& context) {
    return context.showAlias ? context.showAlias(text) : text;
}

std::string_view LeftTrimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

} // namespace

// An index equal to the item count is allowed and appends.
void ILGridModel::InsertItem(int32_t item, ILGridItem cells) {
    if (item < 0 || item > ItemCount()) return;
    m_items.insert(m_items.begin() + item, std::move(cells));
}

void ILGridModel::DeleteItem(int32_t item) {
    if (item < 0 || item >= ItemCount()) return;
    m_items.erase(m_items.begin() + item);
}

void ILGridModel::SetCell(int32_t item, int32_t column, std::string text, Colour colour) {
    if (item < 0 || item >= ItemCount() || column < 0 || column >= kILGridColumns) return;
    m_items[size_t(item)][size_t(column)] = ILGridCell{std::move(text), colour};
}

void ILGridModel::InsertTextItem(int32_t item, int32_t column, const std::string& text, Colour colour) {
    InsertItem(item);
    SetCell(item, column, text, colour);
}

// Rewrites an existing item completely, since a rebuild without comments reuses items that still
// hold another statement. It does nothing for an item that does not exist, so callers insert the
// item first.
void ILGridModel::FillStatementRow(const std::string& text, int32_t item, bool invalid, int32_t step) {
    if (item < 0 || item >= ItemCount()) return;
    ILGridItem& cells = m_items[size_t(item)];
    const Colour colour = invalid ? kILInvalidColour : kILTextColour;
    const size_t firstBlank = text.find(' ');
    const std::string_view firstWord =
        firstBlank == std::string::npos ? std::string_view() : std::string_view(text).substr(0, firstBlank);
    if (firstWord == "ASC") {
        // The text operand may hold blanks: the destination is the last word.
        std::string_view rest = std::string_view(text).substr(firstBlank + 1);
        // Trailing blanks go first, otherwise the last blank would not be the one before the
        // destination. "ASC AB CD D10" gives "AB CD" in column 2 and "D10" in column 3.
        rest = rest.substr(0, rest.find_last_not_of(' ') + 1);
        const size_t lastBlank = rest.rfind(' ');
        if (lastBlank != std::string_view::npos) {
            cells = ILGridItem{};
            cells[0] = {StepText(step), colour};
            cells[1] = {"ASC", colour};
            cells[2] = {std::string(rest.substr(0, lastBlank)), colour};
            cells[3] = {std::string(rest.substr(lastBlank + 1)), colour};
            return;
        }
        // Without a destination the statement is shown word by word like any
        // other, so the item keeps nothing of what it showed before.
    }
    cells = ILGridItem{};
    // An invalid statement is not split: its whole text stands in the instruction column.
    if (invalid) {
        cells[0] = {StepText(step), kILInvalidColour};
        cells[1] = {text, kILInvalidColour};
        return;
    }
    cells[0] = {StepText(step), kILTextColour};
    size_t column = 1;
    size_t position = 0;
    // Column 0 holds the step, which leaves eight columns for words; further words are not shown.
    // Runs of blanks count as one separator.
    while (column < size_t(kILGridColumns)) {
        position = text.find_first_not_of(' ', position);
        if (position == std::string::npos) break;
        size_t end = text.find(' ', position);
        if (end == std::string::npos) end = text.size();
        cells[column++] = {text.substr(position, end - position), kILTextColour};
        position = end;
    }
}

int32_t ILGridModel::RefreshList(const CBooleanProgram& program, int32_t firstItem, int32_t firstStep,
                                 const ILGridContext& context) {
    // A locked program gets this single notice item and no end item, and the comments-shown copy
    // keeps its earlier value.
    if (program.m_passwordState == 1) {
        m_items.assign(1, ILGridItem{});
        m_items[0][0] = {"0", kILTextColour};
        m_items[0][1] = {ResourceString(kILLockedProgramText), kILInvalidColour};
        return 0;
    }
    m_commentsShown = program.commentsShown;
    int32_t n = 0;
    int32_t step = firstStep;
    if (firstItem != -1) {
        // A first item beyond the grid rebuilds from the end item.
        if (firstItem < 0 || firstItem > ItemCount()) firstItem = ItemCount();
        if (m_commentsShown != 0)
            RebuildWithComments(program, firstItem, n, step, context);
        else
            RebuildWithoutComments(program, firstItem, n, step, context);
    }
    // Drops old items past the last one written, including an earlier end item. For a first item
    // of -1, n is still 0 and the whole list goes.
    if (n < ItemCount()) m_items.resize(size_t(n));
    // The end item shows the step that the next statement would get.
    InsertTextItem(n, 0, StepText(step), kILTextColour);
    return 1;
}

void ILGridModel::RebuildWithComments(const CBooleanProgram& program, int32_t firstItem, int32_t& n,
                                      int32_t& step, const ILGridContext& context) {
    const int32_t firstRow = ItemToRow(program, firstItem, context.valueRowsShown);
    m_items.resize(size_t(firstItem));
    // Items above the first one stay as they are, so the caller's first step has to continue their
    // numbering. From here n equals the item count and each insert appends.
    n = firstItem;
    const auto& rows = program.Rows();
    for (size_t r = size_t(firstRow); r < rows.size(); ++r) {
        const TextEntry& row = rows[r];
        switch (row.kind) {
        case BoolRowStatement:
            InsertTextItem(n, 0, StepText(step), kILTextColour);
            FillStatementRow(ShownStatement(row.text, context), n, row.extra != 0, step);
            // A statement may take several steps: one at step 10 with a step count of 3 puts the
            // next statement at 13.
            step += row.stepCount;
            ++n;
            break;
        case BoolRowDeviceComment:
            InsertTextItem(n++, 2, row.text, kILCommentColour);
            break;
        case BoolRowOutputComment:
            InsertTextItem(n++, 1, row.text, kILCommentColour);
            break;
        case BoolRowBlockComment:
            // RowToItem wraps the same text again to count these lines, so both must use the same
            // wrapping.
            for (std::string& line : WrapLineComment(row.text))
                InsertTextItem(n++, 0, line, kILCommentColour);
            break;
        default:
            // A row of no known kind still takes its item: the row mapping
            // counts one item for it, and an item left out would shift every
            // item after it.
            InsertItem(n++);
            break;
        }
    }
}

void ILGridModel::RebuildWithoutComments(const CBooleanProgram& program, int32_t firstItem, int32_t& n,
                                         int32_t& step, const ILGridContext& context) {
    const auto& rows = program.Rows();
    if (firstItem == 0) {
        // Reusing items only pays while the grid is not much longer than the
        // statements it is going to show.
        int32_t statements = 0;
        for (const TextEntry& row : rows)
            if (row.kind == BoolRowStatement) ++statements;
        // With 30 statements the limit is 40 items: a grid of 40 is reused, one of 41 is cleared
        // and built anew.
        if (ItemCount() > 4 * statements / 3) m_items.clear();
    }
    const int32_t firstRow = ItemToRow(program, firstItem, context.valueRowsShown);
    // In this loop n is the item last written, not the next free one. The increment after the loop
    // turns it into the item count that RefreshList expects, 0 when there are no statements.
    n = firstItem - 1;
    for (size_t r = size_t(firstRow); r < rows.size(); ++r) {
        const TextEntry& row = rows[r];
        // Only statements have items here, as the row mapping counts them.
        if (row.kind != BoolRowStatement) continue;
        ++n;
        if (ItemCount() < n + 1) InsertTextItem(n, 0, StepText(step), kILTextColour);
        FillStatementRow(ShownStatement(row.text, context), n, row.extra != 0, step);
        step += row.stepCount;
    }
    ++n;
}

// Items carry no mark of their origin, so a value row is recognized by its text alone: an opening
// bracket first in column 1 and no semicolon at the start of column 3.
bool ILGridModel::IsValueRow(int32_t item) const {
    if (item < 0 || item >= ItemCount()) return false;
    const ILGridItem& cells = m_items[size_t(item)];
    return LeftTrimmed(cells[1].text).starts_with('(') && !cells[3].text.starts_with(';');
}

int32_t ILGridModel::ItemToRow(const CBooleanProgram& program, int32_t item, bool valueRowsShown) const {
    if (valueRowsShown) {
        int32_t valueRows = 0;
        for (int32_t i = 0; i < item && i < ItemCount(); ++i)
            if (IsValueRow(i)) ++valueRows;
        item -= valueRows;
    }
    return program.GetRowOfDisplayLine(item);
}

int32_t ILGridModel::RowToItem(const CBooleanProgram& program, int32_t row, bool valueRowsShown) const {
    const auto& rows = program.Rows();
    if (rows.empty() || row < 0 || row >= program.RowCount()) return -1;
    int32_t line = 0;
    if (program.commentsShown != 0) {
        line = row;
        for (int32_t r = 0; r < row; ++r)
            if (rows[size_t(r)].kind == BoolRowBlockComment)
                line += int32_t(WrapLineComment(rows[size_t(r)].text).size()) - 1;
    } else {
        if (rows[size_t(row)].kind != BoolRowStatement) return -1;
        line = -1;
        for (int32_t r = 0; r <= row; ++r)
            if (rows[size_t(r)].kind == BoolRowStatement) ++line;
    }
    if (!valueRowsShown) return line;
    // The row's line is the line-th item that is not a value row.
    int32_t seen = 0;
    for (int32_t i = 0; i < ItemCount(); ++i) {
        if (IsValueRow(i)) continue;
        if (seen == line) return i;
        ++seen;
    }
    return -1;
}

int32_t ILGridModel::GetItemRowKind(const CBooleanProgram& program, int32_t item, bool valueRowsShown) const {
    if (item < 0 || item >= ItemCount() || (valueRowsShown && IsValueRow(item))) return -1;
    const int32_t row = ItemToRow(program, item, valueRowsShown);
    // The end item maps to the row count, which is no valid row index, so it has to be answered
    // before the rows are read.
    if (row == program.RowCount()) return 0;
    if (row < 0 || row > program.RowCount()) return -1;
    return program.Rows()[size_t(row)].kind;
}

} // namespace qv
