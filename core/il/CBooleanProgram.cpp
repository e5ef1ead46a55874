// The rows of an IL program: insertion, replacement, removal, the row
// clipboard and the mappings between statements, display lines, rows and
// step addresses.
#include "core/il/CBooleanProgram.h"

#include "core/devices/DeviceCommentSource.h"
#include "core/il/ILDisplayLines.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ProjectModified.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "platform/TextCodec.h"

namespace qv {

// Edits the ordered row list of an IL program and translates between the ways of counting in it:
// statements, display lines, rows and steps. Insertion, replacement, deletion and pasting report
// the project modified before they look at their row indices, so a refused edit reports it too.
// Comment rows belong to the statement above them by position alone, which the mapping and
// rebuilding code relies on. The error flag summarises the marks on statement rows and is
// recomputed from them after a deletion or paste.
CBooleanProgram::~CBooleanProgram() {
    redoRecords.clear();
    undoRecords.clear();
    rowClipboard.clear();
    networkList.clear();
}

int32_t CBooleanProgram::InsertRow(int32_t row, ILNewRow what, const std::string& text) {
    NotifyProjectModified();
    // An index outside 0..row count would corrupt the list; nothing is inserted.
    if (row < 0 || row > RowCount()) return 1;
    TextEntry entry;
    switch (what) {
    case ILNewRow::Nop:
        entry = TextEntry{1, BoolRowStatement, "NOP", 0};
        break;
    case ILNewRow::Statement:
        // The step count comes from the text at insertion; GetStepOfRow later sums the stored
        // value without parsing again.
        entry = TextEntry{GetVorbixLib().GetStepCount(text), BoolRowStatement, text, 0};
        break;
    case ILNewRow::DeviceComment:
        entry = TextEntry{-1, BoolRowDeviceComment, text, 0};
        break;
    case ILNewRow::OutputComment:
        entry = TextEntry{-1, BoolRowOutputComment, text, 0};
        break;
    case ILNewRow::BlockComment:
        entry = TextEntry{-1, BoolRowBlockComment, text, 0};
        break;
    default:
        return 1;
    }
    m_steps.insert(m_steps.begin() + row, std::move(entry));
    return 1;
}

void CBooleanProgram::SetRowStatement(int32_t row, const std::string& text) {
    NotifyProjectModified();
    TextEntry& entry = m_steps.at(size_t(row));
    entry.text = text;
    entry.stepCount = GetVorbixLib().GetStepCount(text);
    entry.extra = 0;
}

// Marks on comment rows don't count; without rows the result is 0.
int32_t CBooleanProgram::RecomputeErrorFlag() const {
    for (const TextEntry& entry : m_steps)
        if (entry.kind == BoolRowStatement && entry.extra != 0) return 1;
    return 0;
}

void CBooleanProgram::DeleteRows(int32_t first, int32_t last) {
    NotifyProjectModified();
    if (first >= 0 && first <= last && last < RowCount())
        m_steps.erase(m_steps.begin() + first, m_steps.begin() + last + 1);
    // Deleting rows can take the last mark away but never add one, so the scan is needed only
    // while the flag is set.
    if (hasErrors == 1) hasErrors = RecomputeErrorFlag();
}

void CBooleanProgram::CopyRowsToClipboard(int32_t first, int32_t last) {
    // Emptied before the range is checked: a refused range leaves an empty clipboard, not the
    // previous rows.
    rowClipboard.clear();
    if (first < 0 || first > last || last >= RowCount()) return;
    rowClipboard.assign(m_steps.begin() + first, m_steps.begin() + last + 1);
}

void CBooleanProgram::PasteRows(int32_t row) {
    NotifyProjectModified();
    // Only -1 means append; other indices outside 0..row count insert nothing.
    if (row == -1) row = RowCount();
    if (row >= 0 && row <= RowCount())
        m_steps.insert(m_steps.begin() + row, rowClipboard.begin(), rowClipboard.end());
    // The copied rows bring their error marks with them, so pasting can set the flag as well as
    // leave it.
    hasErrors = RecomputeErrorFlag();
}

int32_t CBooleanProgram::MapStatementRange(int32_t& first, int32_t count) const {
    const int32_t rows = RowCount();
    int32_t start = -1;
    for (int32_t r = 0, statement = 0; r < rows; ++r) {
        if (m_steps[size_t(r)].kind != BoolRowStatement) continue;
        if (statement == first) {
            start = r;
            break;
        }
        ++statement;
    }
    if (start < 0) return 0;

    // Counts rows until 'count' statements have been met, comment rows between them included. With
    // rows statement, device comment, block comment, statement, output comment, first = 1 and
    // count = 1 give start 3 and, with the trailing comment, 2 rows. A count beyond the statements
    // left runs to the last row.
    int32_t r = start;
    int32_t n = 0;
    for (int32_t k = 0; r < rows;) {
        if (m_steps[size_t(r)].kind == BoolRowStatement) ++k;
        ++n;
        ++r;
        if (k == count) break;
    }
    // The device-comment and output-comment rows after the last statement
    // belong to it.
    for (; r < rows; ++r) {
        // A block comment ends the range because it stands before the statement that follows it.
        int32_t kind = m_steps[size_t(r)].kind;
        if (kind == BoolRowStatement || kind == BoolRowBlockComment) break;
        ++n;
    }
    first = start;
    return n;
}

int32_t CBooleanProgram::GetRowOfDisplayLine(int32_t line) const {
    const int32_t rows = RowCount();
    // With comments hidden only statements occupy lines, so the line number is a statement number;
    // past the last statement the row count is returned.
    if (commentsShown == 0) {
        for (int32_t r = 0, statement = 0; r < rows; ++r) {
            if (m_steps[size_t(r)].kind != BoolRowStatement) continue;
            if (statement == line) return r;
            ++statement;
        }
        return rows;
    }
    int32_t result = line;
    for (int32_t r = 0; r < rows && r < result; ++r) {
        const TextEntry& entry = m_steps[size_t(r)];
        if (entry.kind != BoolRowBlockComment) continue;
        result -= CountBlockCommentLines(entry.text) - 1;
        if (result == r) break;
        if (result < r) { // the line lies inside this comment
            result = r;
            break;
        }
    }
    return result;
}

int32_t CBooleanProgram::FindNextTextEntry(int32_t row, int32_t& outputComment) const {
    outputComment = 0;
    // The search starts after 'row', or at row 0 for a negative one; device-comment rows are
    // passed over.
    for (int32_t r = row < 0 ? 0 : row + 1; r < RowCount(); ++r) {
        int32_t kind = m_steps[size_t(r)].kind;
        if (kind == BoolRowStatement || kind == BoolRowBlockComment) return r;
        if (kind == BoolRowOutputComment) {
            outputComment = 1;
            return r;
        }
    }
    return RowCount();
}

int32_t CBooleanProgram::GetStepOfRow(int32_t row) const {
    int32_t steps = 0;
    // The row itself is included. Comment rows hold -1 and must be skipped: counts 1, -1, 3 give 4
    // for row 2.
    for (int32_t r = 0; r <= row && r < RowCount(); ++r)
        if (m_steps[size_t(r)].kind == BoolRowStatement) steps += m_steps[size_t(r)].stepCount;
    return steps;
}

std::vector<std::string> CBooleanProgram::DeviceCommentTexts(std::string_view statement) const {
    std::vector<std::string> texts;
    for (const std::string& device : GetStatementDevices(statement)) {
        std::string comment = projectComments ? projectComments->GetComment(device) : std::string();
        // Special devices (M and D from 8000, every W) fall back to the notes
        // shipped with the program, in the interface's script: a note is put
        // into the script the project's code page holds where it lacks one
        // of its characters, so that a row made from it never stops a save.
        const char letter = device[0];
        bool special = letter == 'W' || ((letter == 'M' || letter == 'D') && AtoI(device.substr(1)) >= 8000);
        if (comment.empty() && special && specialNotes) {
            comment = specialNotes->GetComment(device);
            // When folding gives no result, the note is kept as it was read.
            if (std::optional<std::string> folded = FoldIntoCodePage(comment, SystemCodePage()))
                comment = std::move(*folded);
        }
        if (!comment.empty()) texts.push_back(MakeDeviceCommentText(device, comment));
    }
    return texts;
}

void CBooleanProgram::RebuildRows() {
    // The old rows go first, or each rebuild would add a second set.
    std::erase_if(m_steps, [](const TextEntry& entry) { return entry.kind == BoolRowDeviceComment; });
    // The texts of a statement are complete before the first insertion, which may move the rows in
    // memory. Each goes in at ++r, so they keep operand order and r ends on the last one: two
    // texts for row 0 land in rows 1 and 2, and the scan resumes at row 3.
    for (int32_t r = 0; r < RowCount(); ++r) {
        if (m_steps[size_t(r)].kind != BoolRowStatement) continue;
        for (const std::string& text : DeviceCommentTexts(m_steps[size_t(r)].text))
            InsertRow(++r, ILNewRow::DeviceComment, text);
    }
}

void CBooleanProgram::BuildNetworkList() {
    networkList.clear();
    const ILNetworkSplitter& splitter = CurrentILNetworkSplitter();
    // Without a splitter set the list stays empty.
    if (!splitter) return;
    std::vector<TextEntry> rows = m_steps; // the converter may rewrite its copy
    for (const RowRange& range : splitter(rows))
        networkList.push_back(range);
}

void CBooleanProgram::ConvertRowTexts() {
    for (TextEntry& entry : m_steps)
        if (entry.kind == BoolRowDeviceComment || entry.kind == BoolRowOutputComment ||
            entry.kind == BoolRowBlockComment)
            entry.text = CopyCString(entry.text);
}

} // namespace qv
