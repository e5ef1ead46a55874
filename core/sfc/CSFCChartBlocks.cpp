// The master chart and the block list: placing a block of the list into the
// master chart, deriving the list from the master chart, and the chart body
// of the file block.
#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcBlockBytes.h"

#include <array>

namespace qv {

namespace {

// The element of the row with the smallest column.
const CSFCElement* LeadingElementOfRow(const CSFCRow& row) {
    const CSFCElement* first = nullptr;
    for (const auto& element : row.Elements())
        if (!first || element->column < first->column) first = element.get();
    return first;
}

} // namespace

int32_t CSFCChart::AddBlockNode(int32_t blockType, int32_t position, int32_t blockIndex) {
    NoteEdit();
    if (position % kSfcRowPeriod != 0 || !m_owner) return 0;
    SFCBlockEntry* found = m_owner->GetBlockEntry(blockIndex);
    if (!found) return 0;
    // The entry's object is taken over here; the list keeps naming it.
    SFCBlockEntry& entry = *found;
    if (blockType == SfcBlockType::Ladder || blockType == SfcBlockType::IL) {
        if (entry.type != blockType || !entry.owned) return 0;
        auto row = std::make_unique<CSFCRow>(this);
        auto element = std::make_unique<CSFCElement>(row.get());
        if (blockType == SfcBlockType::Ladder) {
            element->SetType(SfcKind::LadderBlockNode);
            element->AdoptLadderBlock(
                std::unique_ptr<CLadderProgram>(static_cast<CLadderProgram*>(entry.owned.release())));
        } else {
            element->SetType(SfcKind::ILBlockNode);
            element->AdoptILBlock(
                std::unique_ptr<CBooleanProgram>(static_cast<CBooleanProgram*>(entry.owned.release())));
        }
        row->InsertElementAt(std::move(element), 1);
        AddRow(std::move(row), position + 1);
        return 1;
    }
    if (blockType != SfcBlockType::Chart || entry.type != SfcBlockType::Chart) return 0;
    auto* chart = static_cast<CSFCChart*>(entry.object);
    if (chart == this) return 0;
    chart->HandRowsTo(*this);
    const auto& rows = chart->Rows();
    // Rows numbered from 2 on keep their numbers (they carry the master
    // chart's numbers); a block that starts at row 1 moves down to the
    // position as a whole, so that rows left empty inside it stay empty.
    const bool keepNumbers = !rows.empty() && rows.front()->number >= 2;
    for (CSFCRow* row : rows) {
        if (!keepNumbers) row->number += position;
        row->owner = this;
        InsertRowSorted(row);
    }
    return 1;
}

void CSFCChart::SyncBlocksFromChart() {
    NoteEdit();
    if (!m_owner) return;
    std::vector<SFCBlockEntry> entries;
    int32_t key = 1;
    CSFCChart* open = nullptr;
    for (CSFCRow* row : m_rows) {
        const CSFCElement* first = LeadingElementOfRow(*row);
        if (!first) continue;
        if (first->kind == SfcKind::ILBlockNode || first->kind == SfcKind::LadderBlockNode) {
            SFCBlockEntry entry;
            entry.key = key++;
            if (first->kind == SfcKind::ILBlockNode) {
                entry.type = SfcBlockType::IL;
                entry.object = first->GetILBlock();
            } else {
                entry.type = SfcBlockType::Ladder;
                entry.object = first->GetLadderBlock();
            }
            open = nullptr;
            // A node that lost its block names nothing: no entry without an object.
            if (entry.object)
                entries.push_back(std::move(entry));
            else
                --key;
            continue;
        }
        if (!open || first->kind == SfcKind::InitialStep) {
            auto chart = std::make_unique<CSFCChart>(m_owner, m_converter);
            open = chart.get();
            SFCBlockEntry entry;
            entry.key = key++;
            entry.type = SfcBlockType::Chart;
            entry.object = open;
            entry.owned = std::move(chart);
            entries.push_back(std::move(entry));
        }
        open->AddRowView(row);
    }
    m_owner->AssignBlocks(std::move(entries));
}

bool CSFCChart::Write(CScrambledFile& file) {
    storedRowCount = int32_t(m_rows.size());
    std::array<unsigned char, 4> count{};
    PutInt32At(count.data(), storedRowCount);
    if (!file.Write(count.data(), uint32_t(count.size()))) return false;
    for (const CSFCRow* row : m_rows)
        if (!row->Write(file)) return false;
    return !file.HasWriteError();
}

bool CSFCChart::Read(CScrambledFile& file, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = "SFC chart: " + reason;
        return false;
    };
    std::array<unsigned char, 4> countBytes{};
    if (file.Read(countBytes.data(), uint32_t(countBytes.size())) != countBytes.size())
        return fail("the row count ends early");
    const int32_t count = Int32At(countBytes.data());
    if (count < 0) return fail("its row count is negative");
    if (!sfc_bytes::CountFits(file, count, 8)) return fail("its row count exceeds the bytes left");
    DeleteAllRows();
    storedRowCount = count;
    for (int32_t i = 0; i < count; ++i) {
        auto row = std::make_unique<CSFCRow>(this);
        if (!row->Read(file, error)) return false;
        // Rows are kept in the file's order.
        m_rows.push_back(row.get());
        m_rowStore.push_back(std::move(row));
    }
    return true;
}

} // namespace qv
