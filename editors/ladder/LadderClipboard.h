#pragma once
// Copy, cut, delete and paste of rows and elements of the ladder editor. The
// copy buffer is mirrored by the clipboard file (LadderClipboardFile.h), and
// a paste reads that file, so what was copied in one program pastes into any
// other. The view owns one LadderClipboard; the selection comes in as
// arguments and refusals go through the program's edit listener (ladder
// error 42 for a selection that cannot be copied or deleted, 43 for a paste
// that does not fit), leaving the program unchanged.
#include "editors/ladder/ClipRecord.h"
#include "editors/ladder/LadderSelectionItem.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class CLadderProgram;

inline constexpr int32_t kLadderErrorBadSelection = 42;
inline constexpr int32_t kLadderErrorPasteDoesNotFit = 43;

// Where a paste puts its rows: over the rows from the cursor on, into new
// rows pushed in at the cursor row, or (in place of selected rows) into new
// rows pushed in before the row at the cursor, which may be a comment row.
enum class LadderPasteMode { Overwrite, Insert, InsertBeforeAnyRow };

class LadderClipboard {
public:
    // filePath: where the clipboard file lives (LadderClipboardPath of
    // LadderClipboardFolder() for the program; a test folder in tests).
    explicit LadderClipboard(std::string filePath);

    // Paste can run: the clipboard file exists.
    bool HasClipboardFile() const;

    // Checks that the selection is a rectangle of cells (rows of equal
    // width) that does not reach the program's last row; sets the extent.
    bool ValidateSelection(CLadderProgram& program, const LadderSelectionItems& selection);
    // Copies the selection, or without one the element or comment row at the
    // cursor, into the buffer and the file. True when something was copied
    // and the file written; otherwise the buffer and file are as they were,
    // and tookNothing tells whether that was because there was nothing to
    // take (no element, link or comment).
    bool CopySelection(CLadderProgram& program, const LadderSelectionItems& selection);
    // Copies, then deletes exactly what was copied; nothing is deleted when
    // the copy or its file failed. True when the program changed.
    bool CutSelection(CLadderProgram& program, const LadderSelectionItems& selection);
    // Deletes what the selection lists: its comment rows go, its cells are
    // emptied with the links inside the block. A comment row it does not
    // list stays, also when the cut leaves it at the program's end. True
    // when the program changed.
    bool DeleteSelection(CLadderProgram& program, const LadderSelectionItems& selection);
    // Whether a copy without a selection has something to take: a comment
    // row, or an element at the cursor (an empty cell is nothing).
    static bool HasItemAtCursor(const CLadderProgram& program);
    // Reads the file and pastes it at the program's cursor (on the
    // step-number column, as from column 0 unless the cells were copied from
    // that column); in insert mode the pasted rows push the following ones
    // down. A file that holds only empty cells without links pastes nothing
    // and changes nothing. True when pasted.
    // Whole rows are not written over part of a network: error 43.
    bool PasteClipboard(CLadderProgram& program, bool insertMode);
    // Reads the file and pastes it in place of the rows a selection of whole
    // rows lists: the pasted rows go where the selected ones stood, and the
    // selected rows, with the comment rows the selection lists, go. Rows it
    // does not list stay. Refused with error 43, the program unchanged, when
    // the selected rows are not whole networks or the file holds no whole
    // rows with an element (cells from part of a row, only empty cells or
    // lines, only comments). True when pasted.
    bool PasteOverRows(CLadderProgram& program, const LadderSelectionItems& selection);
    // The checks of a paste at pasteColumn against the buffer, before
    // anything changes; may move pasteColumn right so that an output element
    // lands in the output column.
    bool CheckPasteFits(CLadderProgram& program, LadderPasteMode mode, int32_t& pasteColumn);

    // Deletes every record's cell and empties the buffer.
    void ClearClipboardRows() { clipboardRows.clear(); }

    ClipRecordList clipboardRows;
    std::string clipboardFilePath;
    // The code page of the project pasted into (its textCodePage), in which
    // the texts of a clipboard file of an older build, which carries them as
    // bytes, are read; without one, SystemCodePage().
    std::function<CodePage()> pasteCodePage;
    // The last copy found nothing to take.
    bool tookNothing = false;
    int32_t selectedColumnCount = 0;
    int32_t selectedRowCount = 0;

private:
    bool CopyAtCursor(CLadderProgram& program, ClipRecordList& copied);
    void DeleteCopiedAtCursor(CLadderProgram& program, const ClipRecordList& copied);
    // Reads the file into the buffer; false when it holds nothing to paste.
    bool ReadClipboard();
    // Pastes the buffer at the cursor row from pasteColumn.
    bool PasteBuffer(CLadderProgram& program, LadderPasteMode mode, int32_t pasteColumn);
};

} // namespace qv
