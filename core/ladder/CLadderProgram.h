#pragma once
// A ladder program: numbered rows of cells (and comment rows) grouped into
// networks, with three lists that say which rows form which network:
//  - compiledNetworks: networks whose rows, steps and IL statements are known;
//  - networkRanges: networks changed since that compile or never compiled;
//  - rowGroups: the current division of the rows into networks (derived).
// A network wider than the column count is stored wrapped: the cut row ends
// in an end connector and a continuation row further down begins with a start
// connector carrying the same three-digit number.
//
// Row n always sits at index n of rows; the cell at index i of a row has
// column i - 1. Operations that take a row number or a column refuse numbers
// that name no row or cell (they return 0, -1, null or do nothing).
#include "core/ladder/CLadderRow.h"
#include "core/ladder/LadderRowFacts.h"
#include "core/ladder/LadderTypes.h"
#include "core/program/CProgramUnit.h"
#include "core/program/SearchDirection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CScrambledFile;
class LadderEditListener;
class LadderJoinUndo;

using LadderRowList = std::vector<std::unique_ptr<CLadderRow>>;

// The column counts of a fresh program and the bounds of the column setting.
inline constexpr int32_t kStandaloneColumns = 10;
inline constexpr int32_t kSfcBlockColumns = 5;
inline constexpr int32_t kMaxLadderColumns = 100;
// The most rows a stored program may hold.
inline constexpr int32_t kMaxLadderRows = 1'000'000;
// Connector numbers are three decimal digits.
inline constexpr int32_t kMaxConnectorNumber = 999;

class CLadderProgram : public CProgramUnit {
public:
    explicit CLadderProgram(LadderProgramKind kind = ProgramStandalone);
    ~CLadderProgram() override;
    CLadderProgram(const CLadderProgram&) = delete;
    CLadderProgram& operator=(const CLadderProgram&) = delete;

    // The devices the cells name (used) and those their operands occupy
    // without naming them (covered), byte-wise sorted.
    void CollectDevices(std::vector<std::string>& usedDevices,
                        std::vector<std::string>& coveredDevices) override;

    // Whether instruction boxes and one-cell instructions use mnemonics that a
    // controller family lacks (the exclusion checks: 1 none, 0 some) or that
    // only the VB8 family offers (1 some, 0 none).
    int32_t CheckMV300Instructions() override;
    int32_t CheckMV200Instructions() override;
    int32_t CheckVB8Instructions() override;
    int32_t CheckQHInstructions() override;
    int32_t UsesVB8OnlyInstructions() override;
    int32_t CheckBaseInstructions() override;

    // ---- Compile (compile/ serves both through LadderCompileHook.h) --------
    // Checks the continuations of every stored range, joins the wrapped
    // rows, compiles the networks into the step list and empties the
    // compiled list; 1, or 0 with the error fields set.
    int32_t Compile() override;
    // Compiles the stored ranges and rebuilds the step list from every
    // compiled network; 1, or 0 with the error fields set and the step list
    // and both network lists as they were.
    int32_t CompileToStatements();
    // The text of compileErrorCode.
    std::string GetErrorText() const;
    // Checks that the continuation connectors of the rows first to last are
    // paired as a wrapped network needs; 1, or 0 with ladder error 46 or 47
    // in the compile error fields. Changes no row.
    int32_t PrepareCompile(int32_t first, int32_t last);

    // ---- Rows and cells ----------------------------------------------------
    // The row with that number; null when there is none.
    CLadderRow* GetRow(int32_t n) const;
    // A normal row's cell count; a comment row gives that of the first normal
    // row after it; 0 when the row does not exist.
    int32_t GetRowCellCount(int32_t n) const;
    // The widest normal row's cell count - 2 (-3 when no normal row has
    // cells); fills narrowRows with the rows narrower than that.
    int32_t GetMaxUsedColumns();
    // The same from the facts of every row, in row order.
    int32_t GetMaxUsedColumns(std::span<const LadderRowFacts> rowFacts);
    void InsertFirstRow();
    // Deletes every row object (rowCount is the caller's to set).
    void DeleteAllRows();
    // Inserts an empty normal row at row number n (never between a comment row
    // and its network); 1, or 0 when n names no row of a program with rows.
    int32_t InsertRow(int32_t n);
    // Inserts "* " + comment before the network of row n; 1, or 0 when row n
    // lies in no row group.
    int32_t InsertBlockComment(int32_t n, const std::string& comment);
    // Inserts "<" + comment at row index; 1, or 0 when the index names no row.
    int32_t InsertOutputComment(int32_t index, const std::string& comment);
    // Deletes the row with the comment rows directly above it; 1, or 0.
    int32_t DeleteRow(int32_t index);
    // Removes exactly the row at index; 1, or 0.
    int32_t RemoveRowAt(int32_t index);
    // Opens an empty cell at column in every normal row of the piece of row n
    // (an edited network is no longer compiled).
    void InsertColumnInNetwork(int32_t n, int32_t column);
    // Appends deep copies of the rows (owned by this program) to target.
    void CopyRows(const LadderRowList& source, LadderRowList& target);
    // A deep copy of one row, owned by this program.
    std::unique_ptr<CLadderRow> CopyRow(const CLadderRow& source);
    // The place of a failed compile (a row and a cell index, as the compile
    // error fields name it), where the view puts its cursor when it paints.
    void SetErrorMark(int32_t row, int32_t cellIndex);
    // Passes the comment texts through the display-language text conversion.
    void ConvertRowTexts();

    // ---- Block format ------------------------------------------------------
    // Appends the program block (current layout); false on a write error.
    bool Write(CScrambledFile& file);
    // Replaces the program with the block at the file's position, in the
    // layout of the file's format version. A short or malformed block
    // fails with a reason in *error and leaves the program unchanged.
    bool Read(CScrambledFile& file, std::string* error = nullptr);
    // A new program of that kind read from the block at the file's position,
    // made without the first row a new program starts with, since the block
    // replaces it; null, with the reason in *error, when the block is refused.
    static std::unique_ptr<CLadderProgram> ReadNew(LadderProgramKind kind, CScrambledFile& file,
                                                   std::string* error = nullptr);

    // ---- Network lists and row groups --------------------------------------
    int32_t FindCompiledNetworkOfRow(int32_t row) const;
    int32_t FindNetworkOfRow(int32_t row) const;
    int32_t FindRowGroup(int32_t row) const;
    // The row belongs to a network the ladder cannot draw (shown as an empty
    // row): only its compiled record holds its statements.
    bool IsUndrawnNetworkRow(int32_t row) const;
    // Where a range [first, last] goes into networkRanges: 0 before the first
    // range, i + 1 between two, -1 to append.
    int32_t FindNetworkAfterRow(int32_t first, int32_t last) const;
    int32_t FindCompiledNetworkAfterRow(int32_t first, int32_t last) const;
    int32_t GetGroupFirstNormalRow(int32_t group) const;
    int32_t GetCompiledNetworkFirstRow(int32_t index) const;
    int32_t GetNetworkFirstRow(int32_t index) const;
    int32_t GetFirstNormalRow() const;
    // The largest cell count among the group's normal rows from its first
    // normal row on (-3 when none); records the group's range.
    int32_t GetGroupMaxColumns(int32_t group);

    void ClearNetworkLists();
    // After a row of that kind was inserted at 'row'; groupFirstRow is the
    // first normal row of the group that held the position before.
    void AddRowToGroups(int32_t row, LadderRowKind kind, int32_t groupFirstRow);
    // After the row 'row' of that kind was removed.
    void RemoveRowFromGroups(int32_t row, LadderRowKind kind, int32_t groupFirstRow);
    void UpdateRowGroups(int32_t row);
    void RebuildRowGroups();
    // Builds rowGroups from the rows themselves, as reading a block does: row
    // by row (comment rows head the network below them), then joined by the
    // links, then by the continuation connectors.
    void DeriveRowGroups();
    // The same from the facts of every row, in row order.
    void DeriveRowGroups(std::span<const LadderRowFacts> rowFacts);
    // Both network lists after a row of that kind was inserted at 'row'.
    void UpdateCompiledNetworks(int32_t row, LadderRowKind kind, int32_t compiledFirstRow,
                                int32_t networkFirstRow);
    // Both network lists after the row 'row' of that kind was removed.
    void UpdateNetworkRanges(int32_t row, LadderRowKind kind);
    // After an edit in row (a cell or link edit reads the edit flags); 0 when
    // the row does not exist.
    int32_t UpdateNetworkAfterEdit(int32_t row, RowEdit operation);
    // Joins every network of both lists that ends in rows first..last on a
    // row with a link that reaches an element of the next normal row with the
    // network that holds the row below, as setting that link would have: the
    // rows are then one network, as drawn. Links committed before the row
    // below was there (pasting did so) leave a network that way. A block
    // comment heads the network below it: no link joins across one. Returns
    // whether a network was joined.
    bool JoinNetworksLinkedDown(int32_t first, int32_t last);

    // ---- Network checks and layout -----------------------------------------
    // The piece (rows held together by vertical links) of the row given in
    // start: sets start and end; returns the row's position among the normal
    // rows of its piece.
    int32_t FindNetworkStartRow(int32_t linkIndex, int32_t& start, int32_t& end) const;
    // Joins every continued row of the entry at index of the list back into
    // one long row.
    void JoinContinuedRows(uint32_t index, NetworkList list);
    // JoinContinuedRows on every stored range, then on every compiled
    // network, as the compile runs it; the rows the joins empty are removed
    // together at the end (the lists come out as with one removal at a time).
    // With undo, every change is noted there first, so that it can be
    // taken back.
    void JoinAllContinuedRows(LadderJoinUndo* undo = nullptr);
    void PadRowsToColumns(int32_t columns);
    // Widens the normal rows of the group to its widest row, all but those
    // in leaveOut (rows about to be removed; their widths still count).
    void PadGroupRows(uint32_t group, std::span<const CLadderRow* const> leaveOut = {});
    // Widens the rows of narrowRows to the widest normal row; 0 when no
    // normal row has cells, else 1.
    int32_t ResizeRowsToColumns();
    // Pads the rows in narrowRows to width + 2 cells, width being what
    // GetMaxUsedColumns last answered; 1, or 0 when width < 0.
    int32_t PadNarrowRows(int32_t width);
    // The smallest column count that fits every box and comparison contact.
    int32_t GetMinColumnCount() const;
    // Widens a normal row to 'cellCount' cells, keeping its output in the
    // output column.
    void PadRowToCells(CLadderRow& row, int32_t cellCount);

    // ---- Row wrapping ------------------------------------------------------
    void LayoutNetworks();
    int32_t LayoutCompiledNetwork(int32_t index);
    int32_t LayoutPiece(uint32_t firstRow, int32_t& lastRow, int32_t insertAfterRow);
    void RelayoutAllNetworks(int32_t& cursorRowInOut, int32_t& cursorColumnInOut);
    // The same for a place named as compile errors name it, by a cell index
    // (-1: the row as a whole), which follows its cell.
    void RelayoutAllNetworksAtCell(int32_t& rowInOut, int32_t& cellIndexInOut);
    int32_t RelayoutNetwork(int32_t index, int32_t& cursorRowInOut, int32_t& cursorColumnInOut,
                            NetworkList list);
    // The highest connector number in use + 1 (0 when none); -2 when a
    // normal row has no cells.
    int32_t GetNextConnectorNumber() const;
    // The same from the facts of every row.
    static int32_t GetNextConnectorNumber(std::span<const LadderRowFacts> rowFacts);
    void UpdateRowGroupsForConnector(int32_t row);

    // ---- Copy, column deletion, element width ------------------------------
    void CopyFrom(const CLadderProgram& source);
    void DeleteColumnInPiece(int32_t row, int32_t column);
    int32_t GetElementCellCount(const std::vector<std::string>& tokens, int32_t operandCount,
                                LadderCellKind cellKind) const;
    int32_t InsertBlockCommentAtRow(int32_t row, const std::string& comment);

    // ---- Editing support: listener, reports, refusals ----------------------
    // The editor's listener (not owned); null restores the default one, which
    // shows refusals in an error message box and ignores reports.
    void SetEditListener(LadderEditListener* listener);
    LadderEditListener& EditListener() const;
    // Refuses an edit with a ladder error code: the code and its text stay on
    // the row (on messageCode when row is null) and the listener is told.
    void RefuseEdit(CLadderRow* row, int32_t code);
    // Refuses an edit of a row of a network the ladder cannot draw (error
    // 31): its cells say nothing of its statements, so an edit there would
    // replace them with what the row shows. True when refused.
    bool RefusedOnUndrawnRow(CLadderRow& row);
    // Every editing operation runs inside a scope (LadderEditScope); when the
    // outermost one ends without a refusal and something changed, the
    // listener hears which rows to redraw and where the cursor is.
    void BeginEditOperation();
    void EndEditOperation();
    void NoteRowsChanged(int32_t first, int32_t last);
    // Rows from 'row' on moved down (inserted) or up (removed) by one.
    void NoteRowInserted(int32_t row);
    void NoteRowRemoved(int32_t row);
    // Row positions or widths changed: the view lays the rows out again.
    void NoteRelayout();
    // The rows and the compiled statements changed in ways not noted row by
    // row (a read, a copy): state kept from them (the undo history) compares
    // them whole next.
    void NoteAllRowsChanged() { ++bulkChangeCount; }
    // The compiled networks' statements were rewritten (a compile, the text
    // conversion, the lists cleared to be built again): such state compares
    // the statement lists next.
    void NoteStatementsChanged() { ++statementChangeCount; }
    // Sets the five edit flags and runs the network upkeep for one row.
    void CommitRowEdit(int32_t row, int32_t added, int32_t removed, int32_t changed, int32_t connector,
                       int32_t cleared);
    // The upkeep after an element was placed in the row: as for a changed
    // cell, or as for a start connector cleared when the row continued a
    // wrapped network before (continuedBefore) and no longer does.
    void CommitElementEdit(int32_t row, bool continuedBefore);
    // The cell count InsertRow gives a new row.
    int32_t NewRowCellCount();
    // Inserts an empty row before the trailing (last) row, as a placement on
    // the trailing row does, and puts the cursor on it; returns its number.
    int32_t InsertRowBeforeTrailing();
    // The row an element typed on 'row' goes into: the row itself, or for the
    // trailing row a new row inserted before it; null when the column would
    // lie outside that new row.
    CLadderRow* RowForPlacement(CLadderRow& row, int32_t column);
    // InsertColumnInNetwork can widen the piece of the row: it is a normal row
    // with cells inside a compiled network or a stored range.
    bool CanWidenPiece(int32_t row) const;
    // InsertColumnInNetwork with the change noted; true when it inserted a
    // cell into row n.
    bool WidenPiece(int32_t row, int32_t column);
    // The column at which the last InsertColumnInNetwork put the blank cell of
    // row n; -2 when it put none there.
    int32_t InsertedColumnOfRow(int32_t row) const;
    // Takes the last InsertColumnInNetwork back exactly (cells, links,
    // network lists, cursor) when its cells are still blank where it put
    // them; false, changing nothing, otherwise.
    bool TakeBackColumnInsertion();
    // The head column of the comparison contact or box a cell belongs to; the
    // column itself for any other cell.
    int32_t ElementHeadColumn(const CLadderRow& row, int32_t column) const;

    // ---- Statement texts and search ----------------------------------------
    // The IL statement of the element that starts at the cell ("" for the
    // later cells of a comparison contact or box).
    std::string GetCellStatementText(const CLadderRow& row, const CLadderCell& cell) const;
    // The IL statement of the element that owns the cell at (row, column).
    std::string GetCellText(int32_t row, int32_t column) const;
    // Cells from the cursor column to the end of the element, plus one.
    int32_t GetCellSpan(const CLadderRow& row, const CLadderCell& cell) const;
    // 1 when one operand of the cell text is exactly the device.
    static int32_t CellMatchesDevice(const std::string& device, const std::string& cellText);
    // Finds the device from the program's first row (forward) or last row
    // (backward); the cursor and outputs go to the match.
    int32_t FindDevice(const std::string& device, SearchDirection direction, int32_t& column, int32_t& row);
    // Finds the device from (row, column), that cell included.
    int32_t FindDeviceFrom(const std::string& device, SearchDirection direction, int32_t& column,
                           int32_t& row);
    // Every occurrence of oldDevice in text replaced by newDevice.
    static std::string ReplaceDeviceInCell(const std::string& text, const std::string& newDevice,
                                           const std::string& oldDevice);
    // Finds "MNEMONIC [operands]" from the first row (forward) or the last.
    int32_t FindInstruction(const std::string& searchText, SearchDirection direction, int32_t& column,
                            int32_t& row);
    static int32_t CellMatchesInstruction(const CLadderCell& cell, const std::string& mnemonic);
    int32_t MatchInstructionText(const CLadderRow& row, const std::string& operandText, int32_t column);
    int32_t CellOperandMatches(const CLadderCell& cell, const std::string& operand);
    void SetTextOperandMode() { textOperandMode = 1; }
    void ClearTextOperandMode() { textOperandMode = 0; }

    // ---- Watch operands of the online monitor ------------------------------
    // Sorts the operands of one cell text into plain devices and computed
    // (indexed or grouped) operands; always returns "".
    static std::string CollectWatchOperands(const std::string& operandText,
                                            std::vector<std::string>& plainDevices,
                                            std::vector<std::string>& computedOperands, int32_t doubleWord);

    // ---- Fields ------------------------------------------------------------
    // Fixed at construction.
    LadderProgramKind programKind;
    // The role of an SFC ladder block, set by its owner right after
    // construction and never stored: 1 a transition condition, 2 a step
    // action; 0 for a program of its own.
    int32_t sfcBlockType = 0;
    int32_t maxColumns;         // element columns of a row
    int32_t pendingColumns = 0; // column count read from the block
    int32_t rowCount = 0;       // always rows.size()
    LadderRowList rows;
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;                      // -2 on a comment row
    LadderRowKind cursorRowKind = RowNormal;       // kind of the row the cursor was last put on
    std::vector<RowRange> networkRanges;           // sorted by firstRow, disjoint
    std::vector<RowRange> rowGroups;               // sorted by firstRow, disjoint
    std::vector<CompiledNetwork> compiledNetworks; // sorted by firstRow, disjoint
    std::array<int32_t, 7> headerImage{};          // the block header as last written or read
    int32_t convertedRowCells = 0;
    std::array<int32_t, 4> commentDisplayFlags{};
    int32_t nextConnectorNumber = 0;
    // One-shot edit flags: what the last edit changed, read by the upkeep.
    int32_t linkAdded = 0;
    int32_t linkRemoved = 0;
    int32_t cellChanged = 0;
    int32_t connectorRead = 0;
    int32_t textCellCleared = 0;
    std::vector<int32_t> narrowRows;
    std::vector<int32_t> insertedCells;
    int32_t insertAfterFlag = 0;
    int32_t errorMarkRow = 0;
    int32_t errorMarkColumn = 0;
    int32_t errorMarkCounter = 0;
    int32_t errorMarkPending = 0;
    int32_t compileErrorRow = 0;
    int32_t compileErrorColumn = 0;
    int32_t compileErrorCode = 0;
    // Set to 1 by a compile that emptied a non-empty networkRanges.
    int32_t compiledFlag = 0;
    int32_t messageCode = 0;
    int32_t textOperandMode = 0;
    // Count the NoteAllRowsChanged and NoteStatementsChanged calls (not stored).
    uint64_t bulkChangeCount = 0;
    uint64_t statementChangeCount = 0;
    // The row range of the group last measured by GetGroupMaxColumns.
    int32_t measuredGroupFirstRow = 0;
    int32_t measuredGroupLastRow = 0;

    // Sets all five edit flags at once.
    void SetEditFlags(int32_t added, int32_t removed, int32_t changed, int32_t connector, int32_t cleared);
    // The number of the first normal row in [from, to] (to clamped to the
    // last row); -1 when there is none. With stopAtBlockComment a block
    // comment row ends the search.
    int32_t FirstNormalRowIn(int32_t from, int32_t to, bool stopAtBlockComment = false) const;
    bool IsNormalRow(int32_t row) const;

private:
    // A program without rows, that a block read fills.
    struct NoRows {};
    CLadderProgram(LadderProgramKind kind, NoRows);

    // True when the text of a box head or one-cell instruction is in the list.
    bool UsesListedInstruction(int32_t (*lookup)(std::string_view)) const;

    struct WrapContext;
    // The first normal rows of the row group, compiled network and stored
    // range that hold a row (-1 where none does), as the upkeep after an
    // insertion wants them.
    struct FirstRows {
        int32_t group = -1;
        int32_t compiled = -1;
        int32_t stored = -1;
    };
    FirstRows FirstRowsAt(int32_t row) const;
    // Inserts a comment row of that kind and text at index, puts the cursor
    // on it and keeps the lists in step.
    void InsertCommentRowAt(int32_t index, LadderRowKind kind, const std::string& text);

    // Inserts a row object at index and renumbers the rows from there on;
    // the network lists are the caller's.
    void InsertRowObject(int32_t index, std::unique_ptr<CLadderRow> row);
    // Removes the row object at index and renumbers; returns it.
    std::unique_ptr<CLadderRow> TakeRowObject(int32_t index);
    // Removes one row and moves the network lists and row groups with it.
    void RemoveRowKeepingLists(int32_t index);
    // Moves the row at 'from' to index 'to' (the rows between move by one).
    void MoveRowObject(int32_t from, int32_t to);

    // Stores a range in networkRanges at its sorted position.
    void StoreNetworkRange(RowRange range);
    // Moves every entry of the network lists (and the row groups) that
    // starts at or after 'row' by delta.
    void ShiftListsFrom(int32_t row, int32_t delta, bool groups = true);
    // Keeps the three lists in step with one row inserted at, or removed
    // from, index 'row' inside the network being laid out or joined.
    void ListsAfterRowInserted(int32_t row);
    void ListsAfterRowRemoved(int32_t row);
    // Turns compiled network index into a stored range; returns its index.
    int32_t UncompileNetwork(int32_t index);
    // The stored range that ends at row takes in the network (compiled or
    // stored) that holds the row below, when there is one.
    void JoinNetworkBelow(int32_t row);
    // Row r ends a network on a link that reaches an element of the network
    // below, with no block comment in between.
    bool EndsLinkedIntoNetworkBelow(int32_t r) const;
    // The upkeep of UpdateNetworkAfterEdit on the stored range at rangeIndex.
    void UpdateStoredRangeAfterEdit(int32_t rangeIndex, int32_t row, bool wasCompiled);
    bool RowLinkedAbove(int32_t row, int32_t first) const;
    bool RowContinuedBelow(int32_t row, int32_t last) const;
    // Takes over the content another program read from a block.
    void TakeContentFrom(CLadderProgram& other);

    // The column a too-wide row is cut at: the last one, or the head of the
    // comparison or box that covers it.
    int32_t RowCutColumn(const CLadderRow& row) const;
    bool WrapRow(WrapContext& wrap, int32_t& rowIndex, int32_t pieceCut);
    bool RowHoldsOnlyEmptyAndConnectors(const CLadderRow& row) const;
    void BeginCursorTracking(WrapContext& wrap, int32_t cursorRowIn, int32_t cursorColumnIn);
    void EndCursorTracking(WrapContext& wrap, int32_t& cursorRowOut, int32_t& cursorColumnOut);
    // Cuts the last row to maxColumns + 1 cells when the cells cut off are empty.
    void CutLastRow();

    RowRange ListEntry(uint32_t index, NetworkList list) const;
    bool JoinOneContinuation(uint32_t index, NetworkList list, std::vector<CLadderRow*>& emptied);

    // One word of text against an operand of a search: canonical form, or
    // the text operand of ASC while textOperandMode is set.
    bool OperandMatchesText(const std::string& text, const std::string& operand);
    // Puts the cursor and a find's outputs on (row, column); returns found.
    int32_t SearchResult(int32_t found, int32_t row, int32_t column, int32_t& outColumn, int32_t& outRow);
    // A find without a match: forward it ends on the last row's last column,
    // backward on (0, 0).
    int32_t SearchMissed(bool forward, int32_t& outColumn, int32_t& outRow);

    WrapContext* m_wrap = nullptr;
    // While JoinAllContinuedRows runs: the emptied rows still to remove.
    std::vector<const CLadderRow*>* m_deferredRemovals = nullptr;
    // While JoinAllContinuedRows runs with an undo: where changes are noted.
    LadderJoinUndo* m_joinUndo = nullptr;
    // A row the join emptied keeps only its first two cells while the join
    // runs (cellsBeforeJoin holds the count it had): most such rows are
    // removed when the join ends, so the empty cells that stand in for the
    // cells moved out are made only for the rows that stay or that the join
    // reads again. This gives a row back its cell count with them.
    void RestoreEmptiedCells(CLadderRow& row);

    // What the current editing operation changed.
    struct EditTracking {
        int32_t depth = 0;
        int32_t firstRow = -1;
        int32_t lastRow = -1;
        bool relayout = false;
        bool refused = false;
    };
    EditTracking m_edit;
    LadderEditListener* m_editListener = nullptr;

    // What the last InsertColumnInNetwork did, so that a placement can take
    // the column back.
    struct InsertedBlank {
        int32_t row = 0;
        int32_t column = 0;
        int32_t afterFlag = 0;
        int32_t cellCount = 0; // the row's cell count right after the insertion
    };
    struct ColumnInsertion {
        bool valid = false;
        std::vector<InsertedBlank> blanks;
        bool uncompiled = false;
        int32_t compiledIndex = 0;
        CompiledNetwork network;
        int32_t cursorColumn = 0;
        LadderRowKind cursorRowKind = RowNormal;
    };
    ColumnInsertion m_columnInsertion;
};

} // namespace qv
