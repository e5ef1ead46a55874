#pragma once
// An SFC chart: a sparse grid of rows (1-based, ascending, numbers unique)
// whose cells hold elements. It is both the master chart of an SFC program,
// which holds every block of the program one below the other, and a chart
// block of the program's block list.
//
// Ownership: a chart owns the rows it was given with AddRow (the master
// chart, and a chart block read from a file or built by the converter until
// the program moves its rows into the master chart). A chart block made by
// SyncBlocksFromChart only views rows that the master chart owns; deleting
// it deletes no row.
#include "core/program/CProgramUnit.h"
#include "core/sfc/CSFCRow.h"
#include "core/sfc/SfcTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;
class CBooleanToLadder;
class CLadderProgram;
class CScrambledFile;
class CSFCProgram;

// A cell a paste fills: the kind of the element it puts there, -1 when it
// only empties the cell.
struct SfcPastedCell {
    int32_t row = 0;
    int32_t column = 0;
    int32_t kind = -1;
};

class CSFCChart : public CProgramUnit {
public:
    explicit CSFCChart(CSFCProgram* owner = nullptr, CBooleanToLadder* converter = nullptr);
    ~CSFCChart() override;
    CSFCChart(const CSFCChart&) = delete;
    CSFCChart& operator=(const CSFCChart&) = delete;

    CSFCProgram* GetOwner() const { return m_owner; }
    CBooleanToLadder* GetConverter() const { return m_converter; }
    void SetConverter(CBooleanToLadder* converter) { m_converter = converter; }

    // ---- Rows ----------------------------------------------------------------
    const std::vector<CSFCRow*>& Rows() const { return m_rows; }
    CSFCRow* FindRow(int32_t number) const;
    // Takes the row: sets its number and owner and inserts it before the
    // first row with a larger number.
    CSFCRow* AddRow(std::unique_ptr<CSFCRow> row, int32_t number);
    // The row with that number, created (empty) when there is none.
    CSFCRow* GetOrCreateRow(int32_t number);
    // Appends a row that another chart owns (a chart block's view).
    void AddRowView(CSFCRow* row);
    // Whether this chart owns the row; whether it owns any.
    bool OwnsRow(const CSFCRow* row) const;
    bool OwnsAnyRow() const { return !m_rowStore.empty(); }
    CSFCElement* GetElement(int32_t row, int32_t column) const;
    // Deletes the element; removes (and deletes) the row left empty. 1 when
    // an element was deleted.
    int32_t DeleteElementAt(int32_t row, int32_t column);
    // Takes the element out of its row (the caller owns it), removing the
    // row left empty.
    std::unique_ptr<CSFCElement> DetachElement(int32_t row, const CSFCElement* element);
    // Removes the row with that number (deleting it when this chart owns it).
    void RemoveRow(int32_t number);
    // Deletes every row this chart owns (and so their elements and blocks)
    // and forgets the rows it only views.
    void DeleteAllRows();
    // Hands every row this chart owns to the target chart's ownership; this
    // chart keeps viewing them.
    void HandRowsTo(CSFCChart& target);
    // Takes back the ownership of the rows this chart views from the chart
    // that owns them.
    void ReclaimRowsFrom(CSFCChart& holder);
    int32_t GetFirstRowNumber() const;
    int32_t GetLastRowNumber() const;
    int32_t GetLastColumn() const;

    // ---- Blocks of elements --------------------------------------------------
    CLadderProgram* GetCursorLadderBlock() const;
    CBooleanProgram* GetCursorILBlock() const;
    CLadderProgram* GetLadderBlockAt(int32_t row, int32_t column) const;

    // ---- Numbers and step comments -------------------------------------------
    int32_t FindStepByName(const std::string& name) const;
    int32_t HasNumber(int32_t kind, int32_t number) const;
    int32_t GetNextFreeNumber(int32_t kind);
    int32_t IsNumberInUse(int32_t kind, int32_t number, int32_t row, int32_t column) const;
    // The transition whose number the transition tool at a cell sets: the
    // transition of the cell's pair of connecting rows, null when the pair
    // holds none (the tool then places a new one).
    CSFCElement* PairTransitionAt(int32_t row, int32_t column) const;
    void SetStepComment(const std::string& relay, const std::string& text);
    // A step's name is its relay's device comment in the project. False, with
    // the text emptied, when the chart belongs to no project.
    bool GetStepComment(const std::string& relay, std::string& text) const;

    // ---- Settings handed to the blocks ---------------------------------------
    void SetShowComments(int32_t flag);
    void ApplyMaxColumns(int32_t columns);
    int32_t GetMaxColumns(int32_t start) const;
    // The display switch's pass over the chart's texts: the comment of every
    // element and the comment rows of the ladder and IL blocks of its steps
    // and transitions. Block nodes are left to the program's block list,
    // which passes their blocks itself.
    void ConvertElementTexts();
    // Marks every step that a jump or end names.
    void MarkJumpTargets();
    // The same, only when an element came, went or changed its kind or number
    // since the last marking: a paint of a large chart then walks no element
    // it does not draw.
    void UpdateJumpTargets();

    // ---- Edit stamp --------------------------------------------------------------
    // Grows with every change of which elements the chart holds, their kinds
    // and their numbers: the chart's, its rows' and its elements' own
    // operations note their changes, and so must code that sets an element's
    // fields directly.
    uint64_t EditStamp() const { return m_editStamp; }
    void NoteEdit() { ++m_editStamp; }

    // ---- Building ------------------------------------------------------------
    // Places an element without any placement rule (the converter's way).
    CSFCElement* PlaceElementRaw(int32_t kind, int32_t flowRole, const std::string& numberText,
                                 const std::string& commentText, int32_t row, int32_t column);
    // The same in a row of this chart (GetOrCreateRow), for callers that
    // place many elements in one row.
    CSFCElement* PlaceElementRaw(int32_t kind, int32_t flowRole, const std::string& numberText,
                                 const std::string& commentText, CSFCRow& row, int32_t column);
    // Adds block 'blockIndex' of the owner program at position p (a multiple
    // of 3): a block node for a ladder or IL block, the block's rows for a
    // chart block. 0 when p is no multiple of 3 or the block is unknown.
    int32_t AddBlockNode(int32_t blockType, int32_t position, int32_t blockIndex);
    // On the master chart: rebuilds the owner's block list from the rows.
    void SyncBlocksFromChart();

    // ---- Editing operations --------------------------------------------------
    int32_t PlaceElement(int32_t tool, const std::string& numberText, const std::string& commentText,
                         int32_t row, int32_t column);
    int32_t DeleteElement(int32_t row, int32_t column);
    int32_t InsertRows(int32_t row);
    int32_t InsertColumn(int32_t column);
    void PasteElement(std::unique_ptr<CSFCElement> element, int32_t row, int32_t column);
    // Whether a paste of these cells leaves the three rows of every block
    // node in the chart as they are (the rows where QueryPlacement offers
    // no tool), unless it pastes a node in that node's place, and gives
    // every pasted node column 1 and three rows of its own.
    bool PasteRespectsNodeRows(const std::vector<SfcPastedCell>& cells) const;
    int32_t CanMoveBetweenRows(int32_t kind, int32_t fromRow, int32_t toRow, int32_t toColumn) const;
    int32_t QueryPlacement(int32_t row, int32_t column) const;
    int32_t ClassifyCellPair(const CSFCElement* upper, const CSFCElement* lower) const;
    void RemoveLine(int32_t lineKind, int32_t direction, int32_t row, int32_t column);

    // ---- Checks ------------------------------------------------------------------
    // The converter's structure check: 1 when acceptable.
    int32_t CheckBranchStructure();
    int32_t CheckInitialStep();
    int32_t CheckTransitionConditions();
    int32_t BuildBranchRecords();
    int32_t PairBranches();
    int32_t CheckBranchNesting();
    // Resets the error slot and empties the step list and both work lists.
    void ResetCheckState();

    // ---- Compile into STL statements ---------------------------------------------
    // The compile is compile/'s (SFCChartCompiler), reached through
    // SfcCompileHook; the output functions below are defined with it.
    int32_t Compile() override;
    int32_t EmitBlock(CSFCElement* element, const std::string& header, int32_t headerAfter);
    void AppendStatement(const std::string& text);
    void DropTrailingTran();

    // ---- Program unit ------------------------------------------------------------
    int32_t CheckMV300Instructions() override;
    int32_t CheckMV200Instructions() override;
    int32_t CheckVB8Instructions() override;
    int32_t CheckQHInstructions() override;
    int32_t UsesVB8OnlyInstructions() override;
    int32_t CheckBaseInstructions() override;
    void CollectDevices(std::vector<std::string>& used, std::vector<std::string>& covered) override;

    // ---- File block ----------------------------------------------------------
    // Row count and rows. Reading replaces the rows and refuses a row count
    // the bytes left cannot hold or a row that does not read.
    bool Write(CScrambledFile& file);
    bool Read(CScrambledFile& file, std::string* error);

    // ---- Fields ------------------------------------------------------------------
    int32_t leftMargin = 0;
    int32_t topMargin = 0;
    int32_t cursorRow = 1;
    int32_t cursorColumn = 1;
    int32_t storedRowCount = 0;
    int32_t nextFreeStep = 10;
    int32_t nextFreeInitialStep = 0;
    int32_t nextFreeTransition = 0;
    int32_t cellWidth = kSfcCellWidth;
    int32_t cellHeight = kSfcCellHeight;
    int32_t maxRows = kSfcMaxRows;
    int32_t maxColumns = kSfcMaxColumns;
    SfcErrorSlot errorSlot;
    std::vector<SFCBranchRecord> branchRecords;
    std::vector<SFCOrderRecord> orderRecords;

private:
    // The owned row, removed from the store; null when not owned.
    std::unique_ptr<CSFCRow> TakeOwnedRow(const CSFCRow* row);
    void InsertRowSorted(CSFCRow* row);
    // Calls the model check on every block of the steps, transitions and nodes.
    int32_t CheckEveryBlock(int32_t (CProgramUnit::*check)());

    CBooleanToLadder* m_converter = nullptr; // not owned
    CSFCProgram* m_owner = nullptr;          // not owned
    std::vector<CSFCRow*> m_rows;            // ascending row number
    std::vector<std::unique_ptr<CSFCRow>> m_rowStore;
    uint64_t m_editStamp = 1;
    uint64_t m_jumpTargetsStamp = 0; // the edit stamp the marks were made at
};

} // namespace qv
