// Seeded random sequences of every operation that changes a ladder program's
// rows, cells or lists; the model's invariants are checked after each step,
// and a layout (with the join that undoes it) must keep every connection
// between the elements.
#include "core/ladder/CLadderProgram.h"
#include "core/file/CScrambledFile.h"
#include "platform/ByteString.h"
#include "support/LadderConnectivity.h"
#include "support/LadderEdits.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/RandomRounds.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qv {
namespace {

// The elements of a program (not lines, empty cells or connectors) and its
// vertical links: laying out and joining move them, never drop them.
struct Content {
    // An entry is the kind's number followed by the text, so a contact and a coil on the same
    // device remain different entries.
    std::vector<std::string> elements;
    int32_t links = 0;
    explicit Content(const CLadderProgram& p) {
        for (const auto& row : p.rows) {
            // Comment rows are left out: only what is wired in normal rows is counted.
            if (!row->IsNormal()) continue;
            for (const auto& cell : row->cells)
                if (cell->kind != CellEmpty && cell->kind != CellHorizontalLine &&
                    cell->kind != CellConnector)
                    elements.push_back(std::to_string(static_cast<int32_t>(cell->kind)) + cell->text);
            for (int32_t link : row->Links())
                links += link != 0;
        }
        // Sorting drops the position, because a layout may move an element to another row or
        // column. Duplicates stay in the list, so losing one of two equal contacts is still
        // noticed.
        std::sort(elements.begin(), elements.end());
    }
};

// Applies one random operation at a time to a program it only refers to, so that program must
// outlive the editor. The seed fixes the sequence for a given standard library, which lets a
// failing seed be repeated. Adding or reordering a draw changes every later draw of that seed.
class RandomEditor {
public:
    RandomEditor(CLadderProgram& program, uint32_t seed) : p(program), rng(seed) {}

    // Both ends are included, and lo must not exceed hi; callers clamp their upper bound where it
    // could fall below the lower one.
    int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
    // Mostly a valid row number, now and then one outside the program.
    int32_t AnyRow() {
        // In one draw out of ten the range is wider than the program: with 5 rows it is -2 to 7,
        // of which 5 to 7 and the negative numbers must be refused.
        return Pick(0, 9) == 0 ? Pick(-2, p.rowCount + 2) : Pick(0, std::max(0, p.rowCount - 1));
    }
    int32_t NormalRow() {
        for (int tries = 0; tries < 20; ++tries) {
            int32_t r = Pick(0, std::max(0, p.rowCount - 1));
            // At least 3 cells are needed because callers draw a column from 0 to CellCount() - 3,
            // which would otherwise be an empty range. After 20 misses the result is -1, and the
            // callers skip their operation.
            if (p.IsNormalRow(r) && p.rows[size_t(r)]->CellCount() >= 3) return r;
        }
        return -1;
    }

    // One random operation; returns what it did.
    std::string Step() {
        // Without rows most operations could only be refused, so the program is first given a row
        // again.
        if (p.rowCount == 0) {
            p.InsertFirstRow();
            return "InsertFirstRow";
        }
        // There are 22 numbers. Inserting a row, setting a link and placing a contact own two each
        // and so come up twice as often; 21 is the one that reaches the default branch.
        const int32_t op = Pick(0, 21);
        switch (op) {
        case 0:
        case 1: {
            int32_t n = AnyRow();
            p.InsertRow(n);
            return Format("InsertRow(%d)", n);
        }
        case 2: {
            int32_t n = AnyRow();
            p.InsertBlockComment(n, "block");
            return Format("InsertBlockComment(%d)", n);
        }
        case 3: {
            int32_t n = AnyRow();
            p.InsertOutputComment(n, "out");
            return Format("InsertOutputComment(%d)", n);
        }
        case 4: {
            int32_t n = AnyRow();
            p.DeleteRow(n);
            return Format("DeleteRow(%d)", n);
        }
        case 5: {
            int32_t n = AnyRow();
            p.RemoveRowAt(n);
            return Format("RemoveRowAt(%d)", n);
        }
        case 6: {
            // Columns from -2 to 12 cover the comment position, the label column and places beyond
            // the usual 10 columns.
            int32_t n = AnyRow(), c = Pick(-2, 12);
            p.InsertColumnInNetwork(n, c);
            return Format("InsertColumnInNetwork(%d, %d)", n, c);
        }
        case 7: {
            int32_t n = AnyRow(), c = Pick(-1, 12);
            p.DeleteColumnInPiece(n, c);
            return Format("DeleteColumnInPiece(%d, %d)", n, c);
        }
        case 8: {
            int32_t n = AnyRow();
            p.InsertBlockCommentAtRow(n, "at");
            return Format("InsertBlockCommentAtRow(%d)", n);
        }
        case 9:
        case 10: {
            // A link from a normal row that has a normal row below it.
            int32_t r = NormalRow();
            if (r < 0 || r + 1 >= p.rowCount) return "no link";
            // The last column is left out: 11 cells are columns -1 to 9, and the draw ends at 8. A
            // contact, further down, may also take column 9.
            int32_t c = Pick(0, p.rows[size_t(r)]->CellCount() - 3);
            test::EditSetLink(p, r, c);
            return Format("SetLink(%d, %d)", r, c);
        }
        case 11: {
            int32_t r = NormalRow();
            if (r < 0) return "no unlink";
            int32_t c = Pick(0, p.rows[size_t(r)]->CellCount() - 3);
            test::EditClearLink(p, r, c);
            return Format("ClearLink(%d, %d)", r, c);
        }
        case 12:
        case 13: {
            int32_t r = NormalRow();
            if (r < 0) return "no contact";
            int32_t c = Pick(0, p.rows[size_t(r)]->CellCount() - 2);
            test::EditPlaceContact(p, r, c, Format("X%d", Pick(0, 7)));
            return Format("PlaceContact(%d, %d)", r, c);
        }
        case 14: {
            int32_t r = NormalRow();
            if (r < 0) return "no connector";
            // The precision pads with zeros, so 5 becomes "005". With only six numbers, several
            // rows soon share one.
            std::string number = Format("%.3d", Pick(0, 5));
            test::EditSetStartConnector(p, r, number);
            return Format("SetStartConnector(%d, %s)", r, number.c_str());
        }
        case 15: {
            int32_t r = NormalRow();
            if (r < 0 || !p.rows[size_t(r)]->ContinuesNetwork()) return "no connector to clear";
            test::EditClearStartConnector(p, r);
            return Format("ClearStartConnector(%d)", r);
        }
        case 16: {
            // Widen a row far beyond the column count, as joining does.
            int32_t r = NormalRow();
            if (r < 0) return "no widening";
            // The row is changed directly, without a command of the program, to produce wide rows
            // that single edits would rarely reach.
            CLadderRow& row = *p.rows[size_t(r)];
            int32_t extra = Pick(1, 25);
            for (int32_t i = 0; i < extra; ++i) {
                CLadderCell& cell = row.AppendEmptyCell();
                if (Pick(0, 2) == 0) {
                    cell.kind = CellOpenContact;
                    cell.text = "M1";
                }
            }
            if (Pick(0, 1)) {
                // A box anywhere, or one that reaches the last column.
                const int32_t lastAt = row.CellCount() - 3;
                // With maxColumns 10 the head falls on index 8, 9 or 10 if the row is long enough,
                // so the box ends in column 9, 10 or 11: just inside the usual width, or one or
                // two columns past it. This is where a layout has to decide about breaking the
                // row.
                int32_t at = Pick(0, 1) ? std::clamp(p.maxColumns - Pick(0, 2), 1, lastAt) : Pick(1, lastAt);
                row.cells[size_t(at)]->kind = CellBoxHead;
                row.cells[size_t(at)]->span = 3;
                row.cells[size_t(at + 1)]->kind = CellBoxMiddle;
                row.cells[size_t(at + 2)]->kind = CellBoxEnd;
                row.cells[size_t(at + 2)]->isLast = 1;
                // Now and then a contact in the row below is ORed into the box's input.
                if (at >= 2 && p.IsNormalRow(r + 1) && p.rows[size_t(r + 1)]->CellCount() > at &&
                    Pick(0, 1)) {
                    // The edit helpers take columns, and index at is column at - 1. Column at - 2
                    // is therefore the cell directly left of the box head: for at = 5 the head is
                    // in column 4, and contact and link go to column 3. The condition at >= 2
                    // keeps this off the label column.
                    test::EditPlaceContact(p, r + 1, at - 2, "X9");
                    test::EditSetLink(p, r, at - 2);
                    return Format("Widen(%d, %d) box at %d, OR branch", r, extra, at);
                }
                return Format("Widen(%d, %d) box at %d", r, extra, at);
            }
            return Format("Widen(%d, %d)", r, extra);
        }
        case 17: {
            // A compile: every stored network becomes compiled.
            for (const RowRange& range : p.networkRanges)
                p.compiledNetworks.push_back({range.firstRow, range.lastRow});
            // The new entries are appended behind the networks that were already compiled, though
            // their rows may come earlier, so the list is put back in row order.
            std::sort(
                p.compiledNetworks.begin(), p.compiledNetworks.end(),
                [](const CompiledNetwork& a, const CompiledNetwork& b) { return a.firstRow < b.firstRow; });
            p.networkRanges.clear();
            return "Compile";
        }
        case 18: {
            // Content and wiring must both be recorded before the call, since the layout changes
            // the program in place. The content check holds in all cases; the wiring check is
            // skipped when the connections are in doubt.
            Content before(p);
            const Wiring wired(p);
            p.LayoutNetworks();
            Content after(p);
            if (after.elements != before.elements || after.links != before.links)
                return "layout lost content";
            if (std::string lost = LostConnection(wired); !lost.empty()) return "layout lost " + lost;
            return "LayoutNetworks";
        }
        case 19: {
            Content before(p);
            const Wiring wired(p);
            int32_t row = AnyRow(), column = Pick(-1, 10);
            // A start row inside the program must still name an existing row afterwards, even
            // though the row count may have changed. A start row outside it is not held to this.
            const bool onARow = row >= 0 && row < p.rowCount;
            p.RelayoutAllNetworks(row, column);
            Content after(p);
            if (after.elements != before.elements || after.links != before.links)
                return "layout lost content";
            if (std::string lost = LostConnection(wired); !lost.empty()) return "layout lost " + lost;
            if (onARow && (row < 0 || row >= p.rowCount)) return "relayout lost the cursor";
            return "RelayoutAllNetworks";
        }
        case 20: {
            Content before(p);
            const int32_t selector = Pick(0, 1);
            const NetworkList list = selector ? NetworkList::Compiled : NetworkList::Ranges;
            size_t size = selector ? p.compiledNetworks.size() : p.networkRanges.size();
            // The upper end is the list's size, so with 3 networks the index can be 3, one past
            // the last, and joining has to cope with that and with an empty list.
            uint32_t index = uint32_t(Pick(0, int32_t(size)));
            p.JoinContinuedRows(index, list);
            // Only the elements are compared, not the links or the wiring; connections after
            // joining are checked in LostConnection.
            if (Content(p).elements != before.elements) return "joining lost content";
            return Format("JoinContinuedRows(%u, %d)", index, selector);
        }
        default: {
            // Through the block and back, or a deep copy.
            CMemFile mem;
            CScrambledFile file(mem);
            p.Write(file);
            CLadderProgram read;
            CMemFile in(mem.Data());
            CScrambledFile inFile(in);
            std::string error;
            if (!read.Read(inFile, &error)) return "block refused: " + error;
            // Reading widens the narrow rows to the widest; nothing else changes.
            CLadderProgram widened;
            // The expected rows come from a widened copy, not from p, so p is still unchanged if
            // the comparison fails.
            widened.CopyFrom(p);
            widened.ResizeRowsToColumns();
            if (test::DescribeRows(read) != test::DescribeRows(widened)) return "block changed the rows";
            if (read.compiledNetworks != p.compiledNetworks || read.networkRanges != p.networkRanges)
                return "block changed the rows";
            CLadderProgram copy;
            copy.CopyFrom(read);
            // The program carries on from the data that was written, read and copied, so anything
            // damaged on the way can still surface in a later step.
            p.CopyFrom(copy);
            return "WriteReadCopy";
        }
        }
    }

private:
    // What the program wired together before a layout; the layout is held to
    // it only when the connections are beyond doubt.
    struct Wiring {
        explicit Wiring(const CLadderProgram& program)
            : connections(test::ElementConnections(program)), rows(test::DescribeRows(program)) {
            for (const auto& row : program.rows)
                for (const auto& cell : row->cells)
                    hadConnectors = hadConnectors || cell->kind == CellConnector;
        }
        // Doubtful connections would raise false alarms, so such a program is not checked for lost
        // ones.
        bool Checked() const { return connections.doubt.empty(); }
        test::LadderConnections connections;
        std::vector<std::string> rows;
        bool hadConnectors = false;
    };

    // The first connection between element terminals that the layout lost;
    // when the layout made every connector there is, joining all of them
    // again (as the compile does) must not lose one either.
    std::string LostConnection(const Wiring& wired) const {
        if (!wired.Checked()) return {};
        // The report shows the rows before and after, because the changed program cannot be
        // rebuilt from the name of the lost connection alone.
        auto report = [&wired](const std::string& lost, const CLadderProgram& program) {
            std::string text = "the connection " + lost + "\nrows before:";
            for (const std::string& row : wired.rows)
                text += "\n  " + row;
            text += "\nrows after:";
            for (const std::string& row : test::DescribeRows(program))
                text += "\n  " + row;
            return text;
        };
        const test::LadderConnections now = test::ElementConnections(p);
        if (!now.doubt.empty()) return {};
        if (std::string lost = test::LostConnection(wired.connections, now); !lost.empty())
            return report(lost, p);
        // Joining would also merge connectors that were there before the layout, and the result
        // could not be held against the recorded wiring. Only programs that started without
        // connectors go on to this part.
        if (wired.hadConnectors) return {};
        CLadderProgram joined;
        joined.CopyFrom(p);
        // Counting down keeps the lower indexes usable if joining changes the list at or behind
        // the current entry. The test i-- > 0 suits an unsigned index: 3 entries are visited as 2,
        // 1, 0, and an empty list is skipped.
        for (size_t i = joined.compiledNetworks.size(); i-- > 0;)
            joined.JoinContinuedRows(uint32_t(i), NetworkList::Compiled);
        for (size_t i = joined.networkRanges.size(); i-- > 0;)
            joined.JoinContinuedRows(uint32_t(i), NetworkList::Ranges);
        if (std::string lost = test::LostConnection(wired.connections, test::ElementConnections(joined));
            !lost.empty())
            return report(lost + " after joining", joined);
        return {};
    }

    CLadderProgram& p;
    std::mt19937 rng;
};

TEST(LadderRandomEdits, ListsStayInStepWithTheRows) {
    test::ScriptedUiServices ui; // answers the refusal messages
    for (uint32_t seed = 1; seed <= test::RandomRounds(300, 40); ++seed) {
        // Seeds divisible by 5 run on the SFC block kind with its 5 columns instead of 10, where
        // rows reach their limit much sooner.
        CLadderProgram program(seed % 5 == 0 ? ProgramSfcBlock : ProgramStandalone);
        RandomEditor editor(program, seed);
        std::vector<std::string> log;
        for (int step = 0; step < 150; ++step) {
            log.push_back(editor.Step());
            // A broken invariant takes precedence over the step's own report. Step reports
            // failures only through its text, so a new failure message must begin with one of the
            // prefixes listed below, or it passes as an ordinary description.
            std::string fault = test::CheckLadderInvariants(program);
            for (const char* bad :
                 {"block refused", "block changed", "layout lost", "relayout lost", "joining lost"})
                if (fault.empty() && StartsWith(log.back(), bad)) fault = log.back();
            if (!fault.empty()) {
                std::string history;
                // At most the last 12 steps are printed: with 150 in the log, printing starts at
                // entry 138. The size test avoids an unsigned subtraction below zero in the early
                // steps.
                for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
                    history += log[i] + "\n";
                // FAIL returns from the test at once, so the first bad step ends the run and later
                // seeds are not tried.
                FAIL() << "seed " << seed << " step " << step << ": " << fault << "\nlast steps:\n"
                       << history;
            }
        }
    }
}

} // namespace
} // namespace qv
