#include "editors/ladder/LadderViewGeometry.h"

#include "core/ladder/CLadderCell.h"
#include "platform/CodePage.h"

#include <algorithm>

namespace qv {

namespace {

constexpr size_t kCommentColumns = 110;

int32_t Nearest(double value) {
    return int32_t(value + 0.5);
}

bool IsShown(const CLadderProgram& program, LadderRowKind kind) {
    if (kind == RowNormal) return true;
    if (kind == RowBlockComment) return program.commentDisplayFlags[1] != 0;
    return program.commentDisplayFlags[2] != 0;
}

const std::string& RowText(const CLadderRow& row) {
    return row.kind == RowBlockComment ? row.blockCommentText : row.outputCommentText;
}

// A cursor on a hidden comment row goes to the row after it.
void MoveCursorOffHiddenRow(CLadderProgram& program, int32_t row) {
    if (program.cursorRow != row || row + 1 >= program.rowCount) return;
    const CLadderRow& next = *program.rows[size_t(row + 1)];
    program.cursorRow = row + 1;
    program.cursorColumn = next.IsNormal() ? 0 : -2;
    program.cursorRowKind = next.kind;
}

} // namespace

LadderViewMetrics MakeLadderViewMetrics(double zoom, const CLadderProgram* program) {
    LadderViewMetrics m;
    m.zoom = zoom;
    m.cellWidth = LadderCellWidth(zoom);
    m.rowHeight = int32_t(m.cellWidth * 1.3);
    m.pitch = 4 * m.cellWidth / 5;
    m.commentLineHeight = Nearest(zoom * 18);
    m.rowSpan = program && program->commentDisplayFlags[0] != 0 ? 2 : 1;
    return m;
}

std::string BreakCommentLines(const std::string& text) {
    std::string copy = text;
    size_t column = 0;
    size_t i = 0;
    // The last byte never starts a new line.
    while (i + 1 < copy.size()) {
        if (copy[i] == '\r' && copy[i + 1] == '\n') {
            column = 0;
            i += 2;
        } else if (column >= kCommentColumns) {
            copy.insert(i, "\r\n");
            ++column;
        } else {
            const auto c = static_cast<unsigned char>(copy[i]);
            if (IsLeadByte950(c) || IsLeadByte936(c)) {
                i += 2;
                column += 2;
            } else {
                ++i;
                ++column;
            }
        }
    }
    return copy;
}

int32_t CountCommentLines(const std::string& text) {
    const std::string broken = BreakCommentLines(text);
    int32_t lines = 1;
    for (size_t i = 0; i + 1 < broken.size(); ++i)
        if (broken[i] == '\r' && broken[i + 1] == '\n') ++lines;
    return lines;
}

void LayoutLadderRows(CLadderProgram& program, const LadderViewMetrics& metrics, int32_t printYOffset) {
    if (program.rowCount <= 0) return;
    const int32_t elementStep =
        4 * (program.commentDisplayFlags[0] != 0 ? Nearest(metrics.zoom * 146) : Nearest(metrics.zoom * 73)) /
        5;
    int32_t first = -1;
    for (int32_t r = 0; r < program.rowCount; ++r) {
        CLadderRow& row = *program.rows[size_t(r)];
        if (IsShown(program, row.kind)) {
            row.yPosition = 0;
            first = r;
            break;
        }
        row.yPosition = -1;
        MoveCursorOffHiddenRow(program, r);
    }
    if (first < 0) return;
    // y of the next row, carried over hidden rows.
    int32_t next = 0;
    for (int32_t r = first; r < program.rowCount; ++r) {
        CLadderRow& row = *program.rows[size_t(r)];
        if (r > first) {
            if (!IsShown(program, row.kind)) {
                row.yPosition = -1;
                MoveCursorOffHiddenRow(program, r);
                continue;
            }
            row.yPosition = next;
        }
        if (row.IsNormal())
            next = row.yPosition + elementStep;
        else if (row.kind == RowBlockComment)
            next = row.yPosition + metrics.commentLineHeight * CountCommentLines(RowText(row));
        else
            next = row.yPosition + metrics.commentLineHeight;
    }
    for (int32_t r = first; r < program.rowCount; ++r) {
        CLadderRow& row = *program.rows[size_t(r)];
        if (row.yPosition != -1) row.yPosition = std::max(0, row.yPosition - printYOffset);
    }
}

int32_t LadderRowsBottom(const CLadderProgram& program, const LadderViewMetrics& metrics) {
    if (program.rowCount <= 0) return -1;
    return program.rows.back()->yPosition + metrics.rowSpan * metrics.pitch;
}

int32_t LadderRowFromY(const CLadderProgram& program, const LadderViewMetrics& metrics, int32_t y) {
    if (program.rowCount <= 0 || y < 0 || y > LadderRowsBottom(program, metrics)) return -1;
    if (program.rowCount == 1) return 0;
    int32_t result = -1;
    for (int32_t r = 0; r < program.rowCount; ++r) {
        const int32_t top = program.rows[size_t(r)]->yPosition;
        if (top == -1) continue;
        if (r == program.rowCount - 1) {
            result = r;
            break;
        }
        int32_t below = r + 1;
        while (below < program.rowCount && program.rows[size_t(below)]->yPosition == -1)
            ++below;
        if (below >= program.rowCount) {
            result = r;
            break;
        }
        if (top <= y && y <= program.rows[size_t(below)]->yPosition) return r;
    }
    return result;
}

bool ComputeLadderDocumentSize(CLadderProgram& program, const LadderViewMetrics& metrics, Size client,
                               Size& size, int32_t& rowSlots) {
    const int32_t m = program.GetMaxUsedColumns();
    bool computed = false;
    if (m > 0) {
        const int32_t w = metrics.cellWidth;
        size.cx = std::max(int32_t((m + 3.3) * w), client.cx);
        rowSlots = program.rowCount < 50 ? 50 : program.rowCount + client.cy / metrics.pitch;
        size.cy = metrics.pitch * rowSlots * metrics.rowSpan;
        computed = true;
    }
    if (m + 1 > program.maxColumns) {
        program.maxColumns = m + 1;
        program.pendingColumns = m + 1;
    }
    return computed;
}

} // namespace qv
