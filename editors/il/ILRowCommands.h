#pragma once
// The IL view's row commands: insert an empty statement, delete, copy, cut
// and paste blocks of rows, and select all. A statement and the device- and
// output-comment rows below it move as one unit; copy and cut fill the
// program's row clipboard with every row of the block and put only its
// statements on the desktop clipboard, from which paste reads statements
// back, one per line. Each change records one undo action and rebuilds the
// grid from the first changed item.
#include <cstdint>

namespace qv {

class ILEditor;

// Shown when the desktop clipboard's text could not be read into rows.
inline constexpr int32_t kILPasteFailedText = 61675;
// IL error code shown when delete, copy or cut finds nothing selected.
inline constexpr int32_t kILNothingSelectedError = 2;

class ILRowCommands {
public:
    explicit ILRowCommands(ILEditor& editor);

    // Inserts a NOP before the selected unit (the end item appends it).
    void OnInsertRow();
    // Deletes the selected units; a single selected output comment alone.
    void OnDeleteRows();
    void OnCopy();
    void OnCut();
    // Inserts the statements of the desktop clipboard before the selected unit.
    void OnPaste();
    // Selects every item but the end item.
    void OnSelectAll();
    // Paste needs text on the desktop clipboard besides the editing rules.
    bool IsPasteEnabled() const;

    // Widens the selection to whole statement units and drops the end item.
    void ExtendSelectionToStatements();
    // The item before which insert and paste put new rows: the selected
    // unit's statement or a line comment's first display line; -1 when
    // nothing is selected.
    int32_t GetInsertItem() const;
    // The step number a row placed at 'item' gets, read from the grid.
    int32_t GetStepAtItem(int32_t item) const;
    // The program rows the selection covers as one block; false when nothing
    // is selected.
    bool SelectionRange(int32_t& first, int32_t& last) const;

private:
    // Copies the extended selection to both clipboards; false (after the
    // error text) when nothing is selected.
    bool CopySelection(int32_t& first, int32_t& last);
    // The first selected item, moved up to the first display line of a line
    // comment.
    int32_t StartItem() const;
    // The first grid item of the row shown at 'item' (a line comment's first
    // display line).
    int32_t FirstItemOfRow(int32_t item) const;
    bool DeleteSingleOutputComment();
    // Deletes rows first..last, rebuilds the grid from 'startItem' and
    // selects what now follows the block.
    void DeleteBlock(int32_t first, int32_t last, int32_t startItem);

    ILEditor& m_editor;
};

} // namespace qv
