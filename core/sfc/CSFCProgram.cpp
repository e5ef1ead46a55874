/*
 * Moves an SFC program between its block list and its master chart, and reads and writes the list
 * as a file block. Read fills the list with blocks that their entries own and tests whether the
 * rows can be placed; RebuildChart then hands those blocks to nodes of a new master chart. After
 * edits the flow reverses: SyncBlocks derives the list from the chart before the list is written
 * or settings are passed to its blocks. ListAwaitsRebuild tells which of the two is current, by
 * looking at who owns the rows and blocks. Instruction checks, device collection and the cursor
 * queries go straight to the master chart.
 */
#include "core/sfc/CSFCProgram.h"

#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/SfcBlockBytes.h"
#include "core/statement/DisplayTextConversion.h"

#include <algorithm>
#include <array>

namespace qv {

// Members are initialised in the order of their declaration, so the block list and the selection
// fields already exist when the chart receives this pointer.
CSFCProgram::CSFCProgram(SfcProgramOwner* owner, CBooleanToLadder* converter)
    : m_owner(owner), m_converter(converter), m_chart(std::make_unique<CSFCChart>(this, converter)) {}

CSFCProgram::~CSFCProgram() {
    // The rows first (with every element and the blocks the nodes hold),
    // then the list, whose chart blocks only view those rows.
    m_chart->DeleteAllRows();
    m_chart.reset();
    ClearBlocks();
}

void CSFCProgram::SetConverter(CBooleanToLadder* converter) {
    // The program keeps the converter as well, because AddChartBlock, Read and RebuildChart pass
    // it to charts that come later.
    m_converter = converter;
    m_chart->SetConverter(converter);
}

// ---- Block list ------------------------------------------------------------------

void CSFCProgram::AddChartBlock(const std::string& name, std::unique_ptr<CSFCChart> chart) {
    // The chart may have been built with another converter or none, so it takes the program's one
    // here.
    chart->SetConverter(m_converter);
    SFCBlockEntry entry;
    entry.name = name;
    // The new key is the current block count: with keys 0, 1 and 2 the block gets 3 and goes last.
    // After a list with gaps, such as 0, 1 and 5, it also gets 3 and lands before 5.
    entry.key = int32_t(m_blocks.size());
    entry.type = SfcBlockType::Chart;
    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    entry.object = chart.get();
    entry.owned = std::move(chart);
    InsertBlockSorted(std::move(entry));
}

// The entry owns the ladder for now. That makes ListAwaitsRebuild true, so SyncBlocks leaves the
// list alone until RebuildChart has given the block to a node.
void CSFCProgram::AddLadderBlock(const std::string& name, std::unique_ptr<CLadderProgram> ladder) {
    SFCBlockEntry entry;
    entry.name = name;
    entry.key = int32_t(m_blocks.size());
    entry.type = SfcBlockType::Ladder;
    entry.object = ladder.get();
    entry.owned = std::move(ladder);
    InsertBlockSorted(std::move(entry));
}

void CSFCProgram::AddILBlock(const std::string& name, std::unique_ptr<CBooleanProgram> il) {
    SFCBlockEntry entry;
    entry.name = name;
    entry.key = int32_t(m_blocks.size());
    entry.type = SfcBlockType::IL;
    entry.object = il.get();
    entry.owned = std::move(il);
    InsertBlockSorted(std::move(entry));
}

void CSFCProgram::InsertBlockSorted(SFCBlockEntry entry) {
    // The key is copied out because the entry itself is moved into the list below.
    const int32_t key = entry.key;
    // The search stops at the first larger key, so an equal key goes behind those present: 2
    // inserted into 0, 2, 5 stands between 2 and 5. Without a larger key the entry is appended.
    auto at =
        std::find_if(m_blocks.begin(), m_blocks.end(), [key](const SFCBlockEntry& e) { return e.key > key; });
    m_blocks.insert(at, std::move(entry));
}

// A key is a stored number and need not equal the position in the list. With duplicate keys the
// first entry counts; -1 means that no entry has the key.
int32_t CSFCProgram::GetBlockIndex(int32_t key) const {
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].key == key) return int32_t(i);
    return -1;
}

void CSFCProgram::AssignBlocks(std::vector<SFCBlockEntry> entries) {
    ClearBlocks();
    // The entries keep the order they arrive in; nothing is sorted by key here.
    m_blocks = std::move(entries);
}

void CSFCProgram::ClearBlocks() {
    // The selection names objects of the list; it goes with them.
    currentBlockIndex = -1;
    currentBlockType = -1;
    currentChart = nullptr;
    currentLadder = nullptr;
    currentIL = nullptr;
    // Pointers got from GetBlockEntry end here too, since they point into this vector.
    m_blocks.clear();
}

// ---- Selection ---------------------------------------------------------------------

void CSFCProgram::SelectBlock(int32_t key) {
    const int32_t index = GetBlockIndex(key);
    // An unknown key leaves the previous selection as it was.
    if (index < 0) return;
    const SFCBlockEntry& entry = m_blocks[size_t(index)];
    currentBlockType = entry.type;
    // All three pointers are cleared first, so that just the one matching the block type is set
    // afterwards.
    currentChart = nullptr;
    currentLadder = nullptr;
    currentIL = nullptr;
    switch (entry.type) {
    case SfcBlockType::Chart:
        currentChart = static_cast<CSFCChart*>(entry.object);
        break;
    case SfcBlockType::Ladder:
        currentLadder = static_cast<CLadderProgram*>(entry.object);
        break;
    default:
        currentIL = static_cast<CBooleanProgram*>(entry.object);
        break;
    }
    // This is the position in the list, not the key that was passed in.
    currentBlockIndex = index;
}

CLadderProgram* CSFCProgram::GetCurrentLadderBlock() const {
    // The answer follows the cursor of the master chart and does not depend on currentLadder,
    // which SelectBlock sets.
    return m_chart->GetCursorLadderBlock();
}

CBooleanProgram* CSFCProgram::GetCurrentILBlock() const {
    return m_chart->GetCursorILBlock();
}

// ---- Master chart ----------------------------------------------------------------------

void CSFCProgram::ReclaimBlocksFromChart() {
    for (SFCBlockEntry& entry : m_blocks) {
        if (entry.type == SfcBlockType::Chart) {
            static_cast<CSFCChart*>(entry.object)->ReclaimRowsFrom(*m_chart);
            continue;
        }
        // A block the entry still owns was read or added since the last rebuild, so there is no
        // node to take it from.
        if (entry.owned) continue;
        for (CSFCRow* row : m_chart->Rows())
            for (const auto& element : row->Elements()) {
                // Blocks are matched by address alone, so a pointer to a block deleted by an edit
                // is compared but not followed.
                if (entry.type == SfcBlockType::Ladder && element->GetLadderBlock() == entry.object)
                    entry.owned = element->ReleaseLadderBlock();
                else if (entry.type == SfcBlockType::IL && element->GetILBlock() == entry.object)
                    entry.owned = element->ReleaseILBlock();
            }
        // An entry whose block no node holds any more names nothing.
        if (!entry.owned) entry.object = nullptr;
    }
    std::erase_if(m_blocks, [](const SFCBlockEntry& e) { return e.object == nullptr; });
}

bool CSFCProgram::ListAwaitsRebuild() const {
    for (const SFCBlockEntry& entry : m_blocks) {
        if (entry.type == SfcBlockType::Chart) {
            // The list owns its chart objects in any case, so owned says nothing for a chart
            // block. What counts is whether the chart still owns rows itself instead of viewing
            // those of the master chart.
            if (static_cast<const CSFCChart*>(entry.object)->OwnsAnyRow()) return true;
        } else if (entry.owned) {
            return true;
        }
    }
    return false;
}

void CSFCProgram::SyncBlocks() {
    // While the list is waiting, the master chart does not hold its blocks yet, and deriving the
    // list from it would lose them.
    if (!ListAwaitsRebuild()) m_chart->SyncBlocksFromChart();
}

std::string CSFCProgram::PlacementProblem() const {
    // The row numbers RebuildChart gives the rows of the list (counted
    // without overflow): a block node takes the row at its position, a
    // chart block its rows.
    std::vector<int64_t> placed;
    int64_t position = 0;
    for (const SFCBlockEntry& entry : m_blocks) {
        if (entry.type != SfcBlockType::Chart) {
            placed.push_back(position + 1);
            position += kSfcRowPeriod;
            continue;
        }
        const auto& rows = static_cast<const CSFCChart*>(entry.object)->Rows();
        // An empty chart places no row and leaves the position unchanged; front() below needs at
        // least one row.
        if (rows.empty()) continue;
        // A chart whose first row is numbered 2 or higher keeps its numbers, while one starting at
        // 1 is shifted. At position 20, rows 1 to 3 become 21 to 23, but a chart starting at row 5
        // stays at 5 and may meet rows placed earlier.
        const int64_t offset = rows.front()->number >= 2 ? 0 : position;
        int64_t chartLast = 0;
        for (const CSFCRow* row : rows) {
            placed.push_back(row->number + offset);
            chartLast = std::max(chartLast, row->number + offset);
        }
        // The larger of row count and last number decides. At position 20, rows 1, 2 and 6 are
        // placed at 21, 22 and 26; the count gives 23, the last row 26, so 26 is taken and then
        // rounded up to a multiple of the row period.
        position = std::max(position + int64_t(rows.size()), chartLast);
        if (position % kSfcRowPeriod != 0) position += kSfcRowPeriod - position % kSfcRowPeriod;
    }
    // Sorting serves both tests below: the largest number stands at the back and equal numbers
    // become neighbours.
    std::sort(placed.begin(), placed.end());
    // Blocks below one another must not reach row numbers that a file
    // cannot hold again.
    if (!placed.empty() && placed.back() > kSfcMaxStoredNumber)
        return "its blocks reach past the last row a file may hold";
    // The chart would show one of two rows with one number and the writer
    // keep both.
    const auto twice = std::adjacent_find(placed.begin(), placed.end());
    if (twice != placed.end()) return "two of its rows are numbered " + std::to_string(*twice);
    return {};
}

void CSFCProgram::RebuildChart() {
    // A list derived from the master chart may name rows and blocks that
    // edits have deleted since; it is derived again first.
    SyncBlocks();
    // This has to come before the rows are deleted, because a node deletes the block it holds.
    ReclaimBlocksFromChart();
    m_chart->DeleteAllRows();
    // The chart object is replaced, so a pointer obtained earlier from GetChart is no longer
    // valid.
    m_chart = std::make_unique<CSFCChart>(this, m_converter);
    int32_t position = 0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const SFCBlockEntry& entry = m_blocks[i];
        if (entry.type == SfcBlockType::Ladder || entry.type == SfcBlockType::IL) {
            // The node is told the index in the list, not the key of the entry.
            m_chart->AddBlockNode(entry.type, position, int32_t(i));
            position += kSfcRowPeriod;
        } else {
            const auto* chart = static_cast<CSFCChart*>(entry.object);
            const auto rowCount = int32_t(chart->Rows().size());
            m_chart->AddBlockNode(SfcBlockType::Chart, position, int32_t(i));
            // The next block starts below the last row of this one, even
            // when the block holds empty rows or kept numbers beyond them.
            position = std::max(position + rowCount, chart->GetLastRowNumber());
            if (position % kSfcRowPeriod != 0) position += kSfcRowPeriod - position % kSfcRowPeriod;
        }
    }
}

// ---- Settings handed to every block --------------------------------------------------

void CSFCProgram::SetShowComments(int32_t flag) {
    SyncBlocks();
    showComments = flag;
    for (SFCBlockEntry& entry : m_blocks) {
        switch (entry.type) {
        case SfcBlockType::Chart:
            static_cast<CSFCChart*>(entry.object)->SetShowComments(flag);
            break;
        case SfcBlockType::Ladder:
            // A ladder block has a set of comment flags, and all of them take the same value; an
            // IL block has a single one.
            static_cast<CLadderProgram*>(entry.object)->commentDisplayFlags.fill(flag);
            break;
        default:
            static_cast<CBooleanProgram*>(entry.object)->commentsShown = flag;
            break;
        }
    }
}

void CSFCProgram::ApplyMaxColumns() {
    // IL blocks have no column limit and are passed over in the loop.
    SyncBlocks();
    for (SFCBlockEntry& entry : m_blocks) {
        if (entry.type == SfcBlockType::Chart)
            static_cast<CSFCChart*>(entry.object)->ApplyMaxColumns(maxColumns);
        else if (entry.type == SfcBlockType::Ladder)
            static_cast<CLadderProgram*>(entry.object)->maxColumns = maxColumns;
    }
}

int32_t CSFCProgram::GetMaxColumns() {
    SyncBlocks();
    // An empty list yields 10, the same as the initial maxColumns. A list of IL blocks alone
    // yields 0, since nothing raises the result.
    if (m_blocks.empty()) return 10;
    int32_t result = 0;
    for (const SFCBlockEntry& entry : m_blocks) {
        if (entry.type == SfcBlockType::Chart)
            result = static_cast<CSFCChart*>(entry.object)->GetMaxColumns(result);
        else if (entry.type == SfcBlockType::Ladder)
            result = std::max(result, static_cast<CLadderProgram*>(entry.object)->maxColumns);
    }
    return result;
}

void CSFCProgram::ConvertBlockTexts() {
    SyncBlocks();
    for (SFCBlockEntry& entry : m_blocks) {
        // The block name is display text as well and is converted along with the contents.
        entry.name = ConvertDisplayText(entry.name);
        switch (entry.type) {
        case SfcBlockType::Chart:
            static_cast<CSFCChart*>(entry.object)->ConvertElementTexts();
            break;
        case SfcBlockType::Ladder:
            static_cast<CLadderProgram*>(entry.object)->ConvertRowTexts();
            break;
        default:
            static_cast<CBooleanProgram*>(entry.object)->ConvertRowTexts();
            break;
        }
    }
}

// ---- Program unit ---------------------------------------------------------------------

int32_t CSFCProgram::CheckMV300Instructions() {
    // This and the checks below ask the master chart, so blocks that were just read or added count
    // only after RebuildChart.
    return m_chart->CheckMV300Instructions();
}
int32_t CSFCProgram::CheckMV200Instructions() {
    return m_chart->CheckMV200Instructions();
}
int32_t CSFCProgram::CheckVB8Instructions() {
    return m_chart->CheckVB8Instructions();
}
int32_t CSFCProgram::CheckQHInstructions() {
    return m_chart->CheckQHInstructions();
}
int32_t CSFCProgram::UsesVB8OnlyInstructions() {
    return m_chart->UsesVB8OnlyInstructions();
}
int32_t CSFCProgram::CheckBaseInstructions() {
    return m_chart->CheckBaseInstructions();
}
void CSFCProgram::CollectDevices(std::vector<std::string>& used, std::vector<std::string>& covered) {
    m_chart->CollectDevices(used, covered);
}

// ---- File block -------------------------------------------------------------------------

bool CSFCProgram::Write(CScrambledFile& file) {
    // Brings edits made in the master chart into the list, which is what gets written.
    SyncBlocks();
    std::array<unsigned char, 4> count{};
    PutInt32At(count.data(), int32_t(m_blocks.size()));
    if (!file.Write(count.data(), uint32_t(count.size()))) return false;
    for (SFCBlockEntry& entry : m_blocks) {
        // The header starts zeroed: the key takes bytes 0 to 3, the type 4 to 7 and the name field
        // the 264 bytes from 8, 272 in total.
        std::array<unsigned char, kSfcBlockHeaderSize> header{};
        PutInt32At(header.data(), entry.key);
        PutInt32At(header.data() + 4, entry.type);
        sfc_bytes::PutText(header.data() + 8, kSfcBlockNameBytes, entry.name);
        if (!file.Write(header.data(), kSfcBlockHeaderSize)) return false;
        bool written = false;
        switch (entry.type) {
        case SfcBlockType::Chart:
            written = static_cast<CSFCChart*>(entry.object)->Write(file);
            break;
        case SfcBlockType::Ladder:
            written = static_cast<CLadderProgram*>(entry.object)->Write(file);
            break;
        default:
            written = static_cast<CBooleanProgram*>(entry.object)->WritePlain(file);
            break;
        }
        if (!written) return false;
    }
    // The file's own error state has the last word, even when each block reported success.
    return !file.HasWriteError();
}

bool CSFCProgram::Read(CScrambledFile& file, std::string* error) {
    // Clearing the list also deletes the blocks read so far, so a failed read leaves no partial
    // program. The caller may pass null for error.
    auto fail = [&](const std::string& reason) {
        ClearBlocks();
        if (error) *error = "SFC program: " + reason;
        return false;
    };
    ClearBlocks();
    std::array<unsigned char, 4> countBytes{};
    if (file.Read(countBytes.data(), uint32_t(countBytes.size())) != countBytes.size())
        return fail("the block count ends early");
    const int32_t count = Int32At(countBytes.data());
    if (count < 0) return fail("its block count is negative");
    // Each block needs at least its 272-byte header, so a count of 10 calls for 2720 bytes.
    // Testing this first stops a damaged count before the loop starts.
    if (!sfc_bytes::CountFits(file, count, kSfcBlockHeaderSize))
        return fail("its block count exceeds the bytes left");
    for (int32_t i = 0; i < count; ++i) {
        std::array<unsigned char, kSfcBlockHeaderSize> header{};
        if (file.Read(header.data(), kSfcBlockHeaderSize) != kSfcBlockHeaderSize)
            return fail("a block header ends early");
        SFCBlockEntry entry;
        entry.key = Int32At(header.data());
        entry.type = Int32At(header.data() + 4);
        entry.name = sfc_bytes::GetText(header.data() + 8, kSfcBlockNameBytes);
        std::string reason;
        switch (entry.type) {
        case SfcBlockType::Chart: {
            auto chart = std::make_unique<CSFCChart>(this, m_converter);
            if (!chart->Read(file, &reason)) return fail(reason);
            entry.object = chart.get();
            entry.owned = std::move(chart);
            break;
        }
        case SfcBlockType::Ladder: {
            auto ladder = CLadderProgram::ReadNew(ProgramStandalone, file, &reason);
            if (!ladder) return fail(reason);
            entry.object = ladder.get();
            entry.owned = std::move(ladder);
            break;
        }
        case SfcBlockType::IL: {
            auto il = std::make_unique<CBooleanProgram>();
            if (!il->ReadPlain(file, file.FormatVersion(), &reason)) return fail(reason);
            entry.object = il.get();
            entry.owned = std::move(il);
            break;
        }
        default:
            // The length of an unknown block's body cannot be told, so the reader could not find
            // the next header and gives up.
            return fail("block type " + std::to_string(entry.type) + " is unknown");
        }
        // Blocks stay in file order, whatever their keys; the Add functions sort by key instead.
        m_blocks.push_back(std::move(entry));
    }
    // The placement is tested here because RebuildChart returns nothing and could not report a
    // problem.
    if (const std::string problem = PlacementProblem(); !problem.empty()) return fail(problem);
    return true;
}

} // namespace qv
