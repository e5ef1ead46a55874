#pragma once
// The IL view's grid as data: one item of nine cells per statement, per
// comment display line and per inserted value row, plus the end item below
// the last program row. The grid is rebuilt from the program's rows after
// every change; the rows, not the items, are the truth.
#include "platform/DrawGeometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;

inline constexpr int32_t kILGridColumns = 9;
inline constexpr Colour kILTextColour = Rgb(0, 0, 0);
inline constexpr Colour kILInvalidColour = Rgb(255, 0, 0);
inline constexpr Colour kILCommentColour = Rgb(154, 123, 12);
inline constexpr Colour kILValueColour = Rgb(6, 6, 244);
inline constexpr Colour kILBackgroundColour = Rgb(255, 255, 255);

// Shown for a program locked by its password instead of its rows.
inline constexpr int32_t kILLockedProgramText = 62861;

struct ILGridCell {
    std::string text;
    Colour colour = kILTextColour;
};
using ILGridItem = std::array<ILGridCell, kILGridColumns>;

// What the grid needs from the view around it.
struct ILGridContext {
    // Monitoring or simulating: the grid may hold value rows.
    bool valueRowsShown = false;
    // The statement as the user sees it (pointer labels by their aliases);
    // the stored text when empty.
    std::function<std::string(const std::string&)> showAlias;
};

class ILGridModel {
public:
    const std::vector<ILGridItem>& Items() const { return m_items; }
    int32_t ItemCount() const { return int32_t(m_items.size()); }
    const ILGridItem& Item(int32_t item) const { return m_items.at(size_t(item)); }
    // Copy of the program's comments-shown flag taken by the last rebuild.
    int32_t CommentsShown() const { return m_commentsShown; }

    // Item edits for the value display, which inserts and removes its own
    // rows. Out-of-range indexes change nothing.
    void InsertItem(int32_t item, ILGridItem cells = {});
    void DeleteItem(int32_t item);
    void SetCell(int32_t item, int32_t column, std::string text, Colour colour = kILTextColour);
    // Replaces every item: the value display rebuilds the grid with or without
    // its rows in one pass.
    void SetItems(std::vector<ILGridItem> items) { m_items = std::move(items); }

    // Rebuilds the grid from 'firstItem' on, the first statement shown
    // getting step 'firstStep'; -1 leaves only the end item. Returns the
    // program-editable flag: 0 for a locked program, which shows only the
    // locked notice.
    int32_t RefreshList(const CBooleanProgram& program, int32_t firstItem, int32_t firstStep,
                        const ILGridContext& context);
    // Writes one statement into the cells of an existing item.
    void FillStatementRow(const std::string& text, int32_t item, bool invalid, int32_t step);

    // An item inserted by the value display under a statement.
    bool IsValueRow(int32_t item) const;
    // Grid item -> program row (the row count for the end item).
    int32_t ItemToRow(const CBooleanProgram& program, int32_t item, bool valueRowsShown) const;
    // Program row -> grid item, -1 when the row is not shown.
    int32_t RowToItem(const CBooleanProgram& program, int32_t row, bool valueRowsShown) const;
    // 0 for the end item, 1 to 4 for the kind of the row shown, -1 otherwise.
    int32_t GetItemRowKind(const CBooleanProgram& program, int32_t item, bool valueRowsShown) const;

private:
    void InsertTextItem(int32_t item, int32_t column, const std::string& text, Colour colour);
    void RebuildWithComments(const CBooleanProgram& program, int32_t firstItem, int32_t& n, int32_t& step,
                             const ILGridContext& context);
    void RebuildWithoutComments(const CBooleanProgram& program, int32_t firstItem, int32_t& n, int32_t& step,
                                const ILGridContext& context);

    std::vector<ILGridItem> m_items;
    int32_t m_commentsShown = 0;
};

} // namespace qv
