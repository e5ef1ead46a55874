#include "editors/ladder/PrintRowWrapping.h"

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

int32_t KindOf(const CLadderCell& cell) {
    return int32_t(cell.kind);
}

// A new cell of the row; the link goes with the cell's position.
CLadderCell& InsertCell(CLadderRow& row, int32_t pos, LadderCellKind kind, int32_t column, int32_t link,
                        const std::string& text = {}) {
    auto cell = std::make_unique<CLadderCell>(&row);
    cell->kind = kind;
    cell->column = column;
    cell->verticalLink = link;
    cell->text = text;
    return **row.cells.insert(row.cells.begin() + pos, std::move(cell));
}

// Puts the links back at the positions they had before cells were inserted:
// a link belongs to a place in the row, not to the cell that moved away.
void RestoreLinkPositions(CLadderRow& row, const std::vector<int32_t>& links) {
    for (size_t p = 0; p < row.cells.size(); ++p)
        row.cells[p]->verticalLink = p < links.size() ? links[p] : 0;
}

bool HasAnyLink(const CLadderRow& row) {
    for (const auto& cell : row.cells)
        if (cell->verticalLink != 0) return true;
    return false;
}

bool OnlyEmptyAndConnectors(const CLadderRow& row) {
    for (const auto& cell : row.cells)
        if (cell->kind != CellEmpty && cell->kind != CellConnector) return false;
    return true;
}

void ClearConnectorAt(CLadderRow& row, int32_t pos) {
    CLadderCell* cell = row.CellAtIndex(pos);
    if (cell != nullptr && cell->kind == CellConnector) {
        cell->kind = CellEmpty;
        cell->text.clear();
    }
}

void ShiftRowNumbers(LadderRowList& rows, int32_t from, int32_t delta) {
    for (size_t i = size_t(from); i < rows.size(); ++i)
        rows[i]->rowNumber += delta;
}

// Pads a row of 1 to 10 cells to 11, keeping its output at the right end.
void PadRow(CLadderRow& row) {
    const auto n = int32_t(row.cells.size());
    const int32_t k = kPrintRowCells - n;
    const std::vector<int32_t> links = row.Links();
    CLadderCell& last = *row.cells.back();
    if (last.kind != CellEmpty) {
        int32_t u = n - 1;
        if (last.kind == CellBoxEnd)
            for (int32_t p = n - 2; p >= 0; --p)
                if (row.cells[size_t(p)]->kind == CellBoxHead) {
                    u = p;
                    break;
                }
        const int32_t c = row.cells[size_t(u)]->column;
        for (int32_t i = 0; i < k; ++i)
            InsertCell(row, u + i, CellHorizontalLine, c + i, 0);
        for (int32_t p = u + k; p < kPrintRowCells; ++p)
            row.cells[size_t(p)]->column = c + (p - u);
    } else {
        const int32_t c = last.column;
        for (int32_t i = 0; i < k; ++i)
            InsertCell(row, n - 1 + i, CellEmpty, c + i, 0);
        row.cells.back()->column = c + k;
    }
    RestoreLinkPositions(row, links);
}

std::string ConnectorText(int32_t& counter) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", counter++);
    return text;
}

// Cuts a row of 12 or more cells between positions 9 and 10; afterwards the
// cells from position 11 on form the continuation.
void CutRow(CLadderRow& row, int32_t& connectorCounter) {
    CLadderCell& at10 = *row.cells[10];
    const int32_t kind = KindOf(at10);
    if (kind == int32_t(CellEmpty)) {
        const int32_t f = at10.verticalLink;
        at10.verticalLink = 0;
        InsertCell(row, 10, CellEmpty, 9, 0);
        InsertCell(row, 10, CellEmpty, 9, f);
    } else if (kind == int32_t(CellLabel) || kind > int32_t(CellSingleInstruction)) {
        // Nothing to mark: the cut passes a line or a text cell.
    } else if (kind == int32_t(CellCompareMiddle) || kind == int32_t(CellCompareEnd) ||
               kind == int32_t(CellBoxMiddle) || kind == int32_t(CellBoxEnd)) {
        // The element moves whole onto the continuation.
        int32_t h = 9;
        while (h > 0 && row.cells[size_t(h)]->kind != CellCompareHead &&
               row.cells[size_t(h)]->kind != CellBoxHead)
            --h;
        if (row.cells[size_t(h)]->verticalLink != 0) {
            row.cells[size_t(h)]->verticalLink = 0;
            InsertCell(row, h, CellHorizontalLine, h - 1, 1);
            ++h;
        }
        for (int32_t p = h; p < 10; ++p)
            InsertCell(row, p, CellHorizontalLine, p - 1, 0);
        const std::string text = ConnectorText(connectorCounter);
        InsertCell(row, 10, CellConnector, 9, 0, text);
        InsertCell(row, 10, CellConnector, 9, 0, text);
    } else {
        const int32_t f = at10.verticalLink != 0 ? 1 : 0;
        at10.verticalLink = 0;
        const std::string text = ConnectorText(connectorCounter);
        InsertCell(row, 10, CellConnector, 9, 0, text);
        InsertCell(row, 10, CellConnector, 9, f, text);
    }
}

// The element row at or before row number n of the program's own rows.
const CLadderRow* ElementRowAtOrAbove(const CLadderProgram& program, int32_t n) {
    for (const CLadderRow* r = program.GetRow(n); r != nullptr; r = program.GetRow(--n))
        if (r->IsNormal()) return r;
    return nullptr;
}

// The scan of the rows below the network for the continuation's place.
int32_t SkipContinuedRows(const LadderRowList& rows, int32_t pos) {
    const auto size = int32_t(rows.size());
    for (;;) {
        bool skipped = false;
        bool afterComment = false;
        while (pos < size) {
            const CLadderRow& r = *rows[size_t(pos)];
            if (r.kind == RowBlockComment) break;
            if (r.kind == RowOutputComment) {
                afterComment = true;
                ++pos;
                continue;
            }
            const CLadderCell* c1 = r.CellAtIndex(1);
            const bool continuation =
                r.CellCount() <= 2 || c1->kind == CellConnector || (c1->kind == CellEmpty && pos != size - 1);
            if (!continuation) {
                if (afterComment) --pos;
                break;
            }
            afterComment = false;
            skipped = true;
            ++pos;
        }
        if (!skipped || pos >= size) return pos;
        const CLadderRow& r = *rows[size_t(pos)];
        if (!r.IsNormal() || r.CellCount() <= 2 || r.cells[1]->kind != CellEmpty) return pos;
        int32_t passed = 0;
        while (pos < size && rows[size_t(pos)]->kind != RowBlockComment && HasAnyLink(*rows[size_t(pos)])) {
            ++pos;
            ++passed;
        }
        if (passed == 0) return pos;
    }
}

int32_t ContinuationPosition(LadderRowList& rows, int32_t& j) {
    const auto size = int32_t(rows.size());
    int32_t pos = j;
    while (pos < size && (rows[size_t(pos)]->cells.empty() || HasAnyLink(*rows[size_t(pos)])))
        ++pos;
    pos = std::min(pos + 1, size);
    pos = SkipContinuedRows(rows, pos);
    // The trailing row never prints: a continuation whose place would lie at
    // or past it goes just before it, so that no content is lost.
    pos = std::min(pos, size - 1);
    if (pos > 0 && rows[size_t(pos - 1)]->kind == RowOutputComment) --pos;
    if (j > 0 && rows[size_t(j - 1)]->kind == RowOutputComment) {
        // The comment of R's output stands just above the row that now holds the output.
        rows[size_t(j - 1)]->rowNumber = pos - 1;
        auto comment = std::move(rows[size_t(j - 1)]);
        rows.insert(rows.begin() + pos, std::move(comment));
        rows.erase(rows.begin() + (j - 1));
        --j;
    }
    return pos;
}

std::unique_ptr<CLadderRow> BuildContinuation(CLadderRow& r, int32_t pos, bool emptyBeforeCut) {
    auto n = std::make_unique<CLadderRow>(r.ownerProgram);
    n->kind = r.kind;
    n->rowNumber = pos;
    for (size_t p = kPrintRowCells; p < r.cells.size(); ++p) {
        r.cells[p]->ownerRow = n.get();
        r.cells[p]->column = int32_t(p) - kPrintRowCells;
        n->cells.push_back(std::move(r.cells[p]));
    }
    r.cells.resize(kPrintRowCells);
    InsertCell(*n, 0, CellEmpty, -1, 0);
    const auto m = int32_t(n->cells.size());
    if (m < kPrintRowCells) {
        const int32_t k = kPrintRowCells - m;
        int32_t t = m - 1;
        CLadderCell& last = *n->cells[size_t(t)];
        if (last.kind != CellBoxMiddle && last.kind != CellBoxEnd) {
            last.column = 9;
        } else {
            for (; t >= 0; --t) {
                n->cells[size_t(t)]->column += k;
                if (n->cells[size_t(t)]->kind == CellBoxHead) break;
            }
            t = std::max(t, 0);
        }
        LadderCellKind filler = CellHorizontalLine;
        if (t > 0) {
            const CLadderCell& before = *n->cells[size_t(t - 1)];
            if (before.kind == CellConnector)
                filler = emptyBeforeCut ? CellEmpty : CellHorizontalLine;
            else
                filler = before.kind != CellEmpty ? CellHorizontalLine : CellEmpty;
        }
        for (int32_t i = 0; i < k; ++i)
            InsertCell(*n, t + i, filler, t - 1 + i, 0);
    }
    return n;
}

} // namespace

void WrapRowsForPrint(const CLadderProgram& program, LadderRowList& working, PrintStepMap& steps) {
    // Steps follow their rows, not their numbers: moving an output comment
    // below a cut shifts rows without renumbering them, so a number could end
    // up naming the comment instead of the network's first element row.
    struct Anchor {
        const CLadderRow* row = nullptr;
        int32_t beyond = 0; // rows past the anchor (entries past the list's end)
    };
    std::vector<Anchor> anchors;
    for (const PrintStepEntry& entry : steps) {
        if (working.empty() || entry.row < 0)
            anchors.push_back({});
        else if (entry.row < int32_t(working.size()))
            anchors.push_back({working[size_t(entry.row)].get(), 0});
        else
            anchors.push_back({working.back().get(), entry.row - (int32_t(working.size()) - 1)});
    }

    int32_t connectorCounter = 0;
    for (int32_t j = 0; j < int32_t(working.size()) - 1; ++j) {
        CLadderRow& r = *working[size_t(j)];
        const auto n = int32_t(r.cells.size());
        if (n == 0 || n == kPrintRowCells) continue;
        if (n < kPrintRowCells) {
            PadRow(r);
            continue;
        }
        const bool emptyBeforeCut = r.cells[9]->kind == CellEmpty;
        CutRow(r, connectorCounter);

        int32_t pos = ContinuationPosition(working, j);
        ShiftRowNumbers(working, pos, 1);
        auto continuation = BuildContinuation(r, pos, emptyBeforeCut);
        CLadderRow* cont = continuation.get();
        working.insert(working.begin() + pos, std::move(continuation));

        bool rowKept = true;
        if (OnlyEmptyAndConnectors(r)) {
            // A missing link flag in the row above reads as no link.
            const CLadderRow* above = ElementRowAtOrAbove(program, j - 1);
            if (above == nullptr || above->LinkAt(10) == 0) {
                // The continuation takes the place of the row that goes.
                for (Anchor& a : anchors)
                    if (a.row == &r) a.row = cont;
                working.erase(working.begin() + j);
                ShiftRowNumbers(working, j, -1);
                ClearConnectorAt(*cont, 1);
                --j;
                --pos;
                rowKept = false;
            }
        }
        if (OnlyEmptyAndConnectors(*cont)) {
            for (Anchor& a : anchors)
                if (a.row == cont) a.row = nullptr;
            working.erase(working.begin() + pos);
            ShiftRowNumbers(working, pos, -1);
            if (rowKept) ClearConnectorAt(r, 10);
        }
    }
    for (size_t i = 0; i < working.size(); ++i)
        working[i]->rowNumber = int32_t(i);
    for (size_t k = 0; k < steps.size(); ++k) {
        if (anchors[k].row == nullptr) continue;
        steps[k].row = anchors[k].row->rowNumber + anchors[k].beyond;
    }
}

} // namespace qv
