#pragma once
// An SFC program: a list of blocks (chart blocks, ladder blocks, IL blocks)
// and one master chart in which all blocks stand one below the other. The
// chart view edits the master chart; the block list is derived from it again
// (SyncBlocksFromChart) before the program is written, compiled or
// reconfigured, and the master chart is rebuilt from the list after the
// program was read or converted (RebuildChart).
//
// Ownership: the master chart owns every row, every row its elements and
// every element its blocks; a ladder or IL block of the list is held by its
// block node. The list owns its chart objects, which view rows of the master
// chart. A block that no node holds yet (just read, or added by the
// converter) is owned by its list entry until RebuildChart gives it to a node.
#include "core/program/CProgramUnit.h"
#include "core/sfc/CSFCChart.h"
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
class SfcProgramOwner;

// The 272-byte header of a block in the file.
inline constexpr uint32_t kSfcBlockHeaderSize = 272;
inline constexpr size_t kSfcBlockNameBytes = 264; // at most 263 bytes of text

struct SFCBlockEntry {
    std::string name;
    int32_t key = 0;
    CProgramUnit* object = nullptr; // CSFCChart, CLadderProgram or CBooleanProgram by type
    int32_t type = SfcBlockType::Chart;
    // The object while the entry owns it: always for chart blocks, for
    // ladder and IL blocks until a block node takes them.
    std::unique_ptr<CProgramUnit> owned;
};

class CSFCProgram : public CProgramUnit {
public:
    explicit CSFCProgram(SfcProgramOwner* owner = nullptr, CBooleanToLadder* converter = nullptr);
    ~CSFCProgram() override;
    CSFCProgram(const CSFCProgram&) = delete;
    CSFCProgram& operator=(const CSFCProgram&) = delete;

    SfcProgramOwner* GetOwner() const { return m_owner; }
    void SetOwner(SfcProgramOwner* owner) { m_owner = owner; }
    CSFCChart* GetChart() const { return m_chart.get(); }
    CBooleanToLadder* GetConverter() const { return m_converter; }
    // Sets the converter of the program and of its master chart.
    void SetConverter(CBooleanToLadder* converter);

    // ---- Block list ----------------------------------------------------------
    const std::vector<SFCBlockEntry>& Blocks() const { return m_blocks; }
    // The entry at the index; null when there is none.
    SFCBlockEntry* GetBlockEntry(int32_t index) {
        return index >= 0 && size_t(index) < m_blocks.size() ? &m_blocks[size_t(index)] : nullptr;
    }
    void AddChartBlock(const std::string& name, std::unique_ptr<CSFCChart> chart);
    void AddLadderBlock(const std::string& name, std::unique_ptr<CLadderProgram> ladder);
    void AddILBlock(const std::string& name, std::unique_ptr<CBooleanProgram> il);
    // Inserts before the first entry whose key is larger.
    void InsertBlockSorted(SFCBlockEntry entry);
    int32_t GetBlockIndex(int32_t key) const;
    // ClearBlocks, then takes the entries.
    void AssignBlocks(std::vector<SFCBlockEntry> entries);
    // Deletes what the entries own (chart objects, blocks no node holds) and
    // empties the list.
    void ClearBlocks();

    // ---- Selection -----------------------------------------------------------
    void SelectBlock(int32_t key);
    CLadderProgram* GetCurrentLadderBlock() const;
    CBooleanProgram* GetCurrentILBlock() const;

    // ---- Master chart ----------------------------------------------------------
    void RebuildChart();
    // Derives the block list from the master chart (SyncBlocksFromChart),
    // unless the list holds blocks that no block node has taken yet (read
    // or converted, not yet rebuilt): then the list is the program.
    void SyncBlocks();

    // ---- Settings handed to every block ----------------------------------------
    void SetShowComments(int32_t flag);
    void ApplyMaxColumns();
    int32_t GetMaxColumns();
    void ConvertBlockTexts();

    // ---- Program unit ------------------------------------------------------------
    int32_t CheckMV300Instructions() override;
    int32_t CheckMV200Instructions() override;
    int32_t CheckVB8Instructions() override;
    int32_t CheckQHInstructions() override;
    int32_t UsesVB8OnlyInstructions() override;
    int32_t CheckBaseInstructions() override;
    void CollectDevices(std::vector<std::string>& used, std::vector<std::string>& covered) override;
    // CompileSFCProgram of compile/ with the installed report, reached
    // through SfcCompileHook.
    int32_t Compile() override;

    // ---- Find ------------------------------------------------------------------
    int32_t FindStep(const std::string& name) const;
    int32_t FindInstruction(SfcSearchRecord& search);
    int32_t FindDevice(SfcSearchRecord& search);
    int32_t FindDeviceFrom(const std::string& device, int32_t& chartRow, int32_t& chartColumn,
                           int32_t& ladderRow, int32_t& ladderCell);
    int32_t GetLadderStepNumber(int32_t row, int32_t column, int32_t ladderRow) const;
    std::string GetLadderElementText(int32_t row, int32_t column, int32_t ladderRow,
                                     int32_t ladderCell) const;

    // ---- File block --------------------------------------------------------------
    // Synchronises, then writes the block count and every block; false on
    // a write error.
    bool Write(CScrambledFile& file);
    // Replaces the block list with the blocks at the file's position; the
    // caller runs RebuildChart afterwards. A block that does not read whole,
    // or blocks that would give two rows of the master chart one number,
    // fail the read with a reason in *error; the list then holds nothing.
    bool Read(CScrambledFile& file, std::string* error = nullptr);

    // ---- Fields ------------------------------------------------------------------
    int32_t maxColumns = 10;
    int32_t showComments = 0;
    int32_t currentBlockIndex = -1;
    CSFCChart* currentChart = nullptr;
    CLadderProgram* currentLadder = nullptr;
    CBooleanProgram* currentIL = nullptr;
    int32_t currentBlockType = -1;

private:
    bool ListAwaitsRebuild() const;
    // Why the rows of the list cannot be placed into the master chart as
    // RebuildChart places them (a row past the last one a file may hold,
    // two rows with one number); empty when they can.
    std::string PlacementProblem() const;
    // Gives the ladder and IL blocks of the list back to their entries and
    // the chart blocks' rows back to their charts, so that the master chart
    // can be deleted without deleting what the list still names.
    void ReclaimBlocksFromChart();
    // The ladder block of the element of the master chart at (row, column).
    CLadderProgram* LadderBlockAt(int32_t row, int32_t column) const;
    int32_t FindInBlocks(SfcSearchRecord& search, bool instruction);
    // The chart row and column of the node that holds the ladder block.
    bool FindNodeOfBlock(const CLadderProgram* ladder, int32_t& row, int32_t& column) const;

    SfcProgramOwner* m_owner = nullptr;      // not owned
    CBooleanToLadder* m_converter = nullptr; // not owned
    std::vector<SFCBlockEntry> m_blocks;
    std::unique_ptr<CSFCChart> m_chart;
};

} // namespace qv
