#pragma once
// One row of a ladder program: a row of cells with their vertical links, or a
// comment row (block comment above a network, output comment inside one).
#include "core/ladder/CLadderCell.h"
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CLadderProgram;
class CScrambledFile;
class DeviceCommentSource;
class ScrambledBlockReader;

// A comment text occupies a 2000-byte field of the block, so it holds at most
// 1999 bytes.
inline constexpr int32_t kLadderCommentFieldSize = 2000;

// How a comparison contact joins the rung, after its mnemonic's prefix.
enum class CompareForm : int32_t {
    Load = 0, // LD...: starts a rung or branch
    Or = 1,   // OR...: in parallel, hung under the row above
    And = 2,  // AND...: in series
};

class CLadderRow {
public:
    // Empty texts, no cells, networkStartRow and yPosition -1; the creator
    // sets kind and rowNumber.
    explicit CLadderRow(CLadderProgram* owner) : ownerProgram(owner), version(NewVersion()) {}
    CLadderRow(const CLadderRow&) = delete;
    CLadderRow& operator=(const CLadderRow&) = delete;

    bool IsNormal() const { return kind == RowNormal; }
    bool IsComment() const { return kind != RowNormal; }
    int32_t CellCount() const { return int32_t(cells.size()); }

    // The first cell whose column equals the argument; null when none.
    CLadderCell* GetCellAt(int32_t column) const;
    // The cell at a vector index; null when the index is outside the row.
    CLadderCell* CellAtIndex(int32_t index) const;
    // The vertical link of the cell at a vector index (the link at the right
    // edge of column index - 2); 0 when the index is outside the row.
    int32_t LinkAt(int32_t index) const;
    // The links of the cells in order, one entry per cell.
    std::vector<int32_t> Links() const;
    // True when a cell from index 'fromIndex' on carries a link.
    bool HasLink(int32_t fromIndex = 0) const;
    // True for a normal row whose cell of column 0 is a connector: the row
    // continues a network wrapped from the rows above.
    bool ContinuesNetwork() const;

    // Normal rows only: deletes every cell with its link.
    void DeleteCells();

    // Appends a new empty cell at the row's end (column = index - 1) with a 0 link.
    CLadderCell& AppendEmptyCell();
    // Inserts a cell at a vector index with its link; the columns of the
    // cells from there on are renumbered. Returns the cell.
    CLadderCell& InsertCellAtIndex(int32_t index, LadderCellKind cellKind, int32_t link);
    // Removes the cell at a vector index with its link and renumbers the
    // columns after it; false when the index is outside the row.
    bool RemoveCellAtIndex(int32_t index);
    // Sets every cell's column to its index - 1.
    void RenumberColumns(int32_t fromIndex = 0);

    // Inserts one cell before the cell of column c: a horizontal line when that
    // cell holds an element, else an empty cell. Without afterFlag the links
    // stay at the right edges of the cells they stood at, so the new cell has
    // none at its right edge; with afterFlag each cell keeps its left-edge
    // link and the new cell has none at its left edge. 1, or 0 when no cell
    // stands at c.
    int32_t InsertBlankCell(int32_t column, int32_t afterFlag);
    // Deletes the cell of column c (clearing its link first unless it is the
    // output column); 1, or 0 when no cell stands at c.
    int32_t DeleteCell(int32_t column);
    // Clears the link at the right edge of column c and runs the network
    // upkeep for a removed link.
    void ClearVerticalLink(int32_t column);

    // ---- Editing operations ------------------------------------------------
    // Each changes the row (and what it must to keep the program whole), runs
    // the network upkeep, moves the program's edit cursor and tells the
    // program's edit listener what changed; a refusal keeps the ladder error
    // code and text on the row, tells the listener and changes nothing.
    // Column c is the column of the cell the editor wants to fill. An element
    // typed on the trailing (last) row goes into a new row inserted before it.

    // Sets the link at the right edge of column c down to the next normal row.
    void SetVerticalLink(int32_t column);
    // Empties the element that starts at column c (an output element takes
    // the output comment row above it along).
    void ClearElementAt(int32_t column);
    // Makes the cell of column c a connector with a three-digit number.
    void SetConnectorCell(const std::string& connectorText, int32_t column);

    // Contacts: LD/AND (open), LDI/ANI (closed), LDP/ANDP (rising edge),
    // LDF/ANDF (falling edge); the OR forms, or parallel 1, hang the contact
    // under the row above. columnInserted: the editor has just inserted a
    // blank column at c (insert mode), which a failed placement takes back.
    // 1 when placed, 0 when not.
    int32_t InsertOpenContact(const std::vector<std::string>& words, const std::string& operand,
                              int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                              int32_t columnInserted);
    int32_t InsertClosedContact(const std::vector<std::string>& words, const std::string& operand,
                                int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                                int32_t columnInserted);
    int32_t InsertRisingContact(const std::vector<std::string>& words, const std::string& operand,
                                int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                                int32_t columnInserted);
    int32_t InsertFallingContact(const std::vector<std::string>& words, const std::string& operand,
                                 int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                                 int32_t columnInserted);
    // A line or an inverter at c; either replaces a whole comparison contact or box.
    void InsertHorizontalLine(int32_t column);
    void InsertInverter(int32_t column);
    // A P or I label in the label column.
    void InsertLabel(const std::string& label, int32_t column, const DeviceCommentSource* comments);
    // Output elements: always in the output column, led to by a line from
    // the cursor column; the column argument is not used.
    void InsertCoil(const std::vector<std::string>& words, int32_t column,
                    const DeviceCommentSource* comments);
    void InsertInvertedCoil(const std::vector<std::string>& words, int32_t column,
                            const DeviceCommentSource* comments);
    void InsertSingleCellInstruction(const std::string& statement, int32_t column);
    void InsertEndInstruction(const std::string& statement, int32_t column);
    // A comparison contact from column c on.
    void InsertCompareContact(const std::vector<std::string>& words, CompareForm form, int32_t column,
                              const DeviceCommentSource* comments);
    // An instruction box of words 0 to operandCount, right-aligned to the
    // output column.
    void InsertInstructionBox(const std::vector<std::string>& words, int32_t operandCount, int32_t column,
                              const DeviceCommentSource* comments);

    // The first operand of a statement that names a device (C D I M P S T V
    // W X Y Z); "" when there is none.
    static std::string GetFirstDeviceOperand(const std::string& statement);

    // SetVerticalLink without the refusal message, for the placements that
    // link an element to the row above: 0 when set, -1 when not set without
    // a refusal, else the refusal code (and nothing changed).
    int32_t LinkDown(int32_t column);
    // Gives the row a new version: its stored content may have changed.
    void Touch() { version = NewVersion(); }
    // A value never handed out before, by any row (safe from any thread).
    static uint64_t NewVersion();
    // The last value NewVersion handed out: unchanged while no row anywhere
    // took a new version.
    static uint64_t LatestVersion();

    // The row record of the program block.
    void Write(CScrambledFile& file) const;
    // Reads a row record; false when it is short or malformed.
    bool Read(ScrambledBlockReader& reader);

    LadderRowKind kind = RowNormal;
    int32_t rowNumber = 0;         // always the row's index in the program
    int32_t networkStartRow = -1;  // first normal row of the program, set by the contact placements
    int32_t yPosition = -1;        // pixel top as the view last placed it (not stored)
    int32_t errorCode = 0;         // ladder error code of the last refused edit (not stored)
    std::string errorText;         // its text (not stored)
    std::string outputCommentText; // "<" + comment, output comment rows
    std::string blockCommentText;  // "* " + comment, block comment rows
    std::string lastCommentText;   // kept by the editing operations (not stored)
    int32_t selected = 0;          // selection highlight of a comment row (working state, not stored)
    // While a join of continued rows runs: the cell count of a row it
    // emptied and left at its first two cells; 0 otherwise (working state).
    int32_t cellsBeforeJoin = 0;
    CLadderProgram* ownerProgram; // not owned
    // Changes whenever the row's stored content may have changed: the
    // program's change notes (NoteRowsChanged and the row insertions and
    // removals), the row's cell operations and a cell's Clear and
    // CopyElementFrom give the row a new one. No two rows ever share a
    // version, so an unchanged version means the same row object, unchanged.
    // Code that writes cell fields directly notes the row (as every editing
    // path does for the redraw) or calls CLadderProgram::NoteAllRowsChanged.
    uint64_t version;
    // The cells in column order, each with its vertical link; empty in a
    // comment row.
    std::vector<std::unique_ptr<CLadderCell>> cells;

private:
    // The four contact operations share this one.
    int32_t InsertContact(LadderCellKind kind, const char* parallelMnemonic,
                          const std::vector<std::string>& words, const std::string& operand, int32_t column,
                          int32_t parallel, const DeviceCommentSource* comments, int32_t columnInserted);
    // A line or inverter (kind) at the column.
    void InsertLineCell(LadderCellKind kind, int32_t column);
    // An output element with its text; a coil's comment is that of commentDevice.
    void InsertOutputElement(LadderCellKind kind, const std::string& text, const std::string& commentDevice,
                             const DeviceCommentSource* comments);
};

// The row accessors the compile and the join call for every cell: inline.
inline CLadderCell* CLadderRow::CellAtIndex(int32_t index) const {
    if (index < 0 || index >= int32_t(cells.size())) return nullptr;
    return cells[size_t(index)].get();
}

inline int32_t CLadderRow::LinkAt(int32_t index) const {
    const CLadderCell* cell = CellAtIndex(index);
    return cell ? cell->verticalLink : 0;
}

inline bool CLadderRow::HasLink(int32_t fromIndex) const {
    for (size_t i = size_t(fromIndex < 0 ? 0 : fromIndex); i < cells.size(); ++i)
        if (cells[i]->verticalLink != 0) return true;
    return false;
}

inline bool CLadderRow::ContinuesNetwork() const {
    if (!IsNormal()) return false;
    const CLadderCell* cell = CellAtIndex(1);
    return cell && cell->kind == CellConnector;
}

} // namespace qv
