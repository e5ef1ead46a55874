// Random journeys of a user through a ladder program in the ladder view,
// checked against a model of the program as the user sees it.
//
// A journey clicks step numbers and cells, drags down the step-number
// column, selects all, types a contact into the entry dialog, copies, cuts,
// pastes and deletes by hot key and Edit menu, and undoes and redoes. The
// model holds the program's rows in order (networks, block comments above
// their networks) and what the clipboard holds; each command acts on what
// the view lists selected at that moment. After every step the program must
// be what the model says where the model knows the outcome: a copy of
// nothing says so and keeps the clipboard, a paste over selected networks
// puts whole copied rows in their place or is refused, a paste under the
// program adds the rows at the end. Every change is undone back to exactly
// the rows before it, in order, and redone.
//
// QORVEN_EDIT_JOURNEYS=<n> runs n journeys instead of the short set.
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderEditCommands.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "editors/ui/EditJourney.h"
#include "support/LadderRowText.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using Rows = std::vector<std::string>;

class LadderEditJourneyTest : public LadderViewWindow {
protected:
    void Journey(uint32_t seed, int steps) {
        m_journey.Start(seed);
        CLadderProgram& program = Fill({"LD X000", "OUT Y000", "* pump", "LD X001", "OUT Y001", "LD X002",
                                        "OUT Y002", "* fan", "LD X003", "OUT Y003"});
        // A program just opened, and a clipboard holding nothing yet.
        view->ClearUndoHistory();
        view->TakeUndoSnapshot();
        std::filesystem::remove(LadderClipboardPath(LadderClipboardFolder()));
        m_rows = DescribeRows(program);
        m_undo.clear();
        m_redo.clear();
        m_clipboard.clear();
        m_clipboardRows.clear();
        for (int step = 0; step < steps && !Failed(); ++step) {
            const Rows before = m_rows;
            switch (Pick(11)) {
            case 0:
            case 1:
                ClickStepNumber(Pick(int32_t(m_rows.size())));
                break;
            case 2:
                ClickCell();
                break;
            case 3:
            case 4:
                DragRows();
                break;
            case 5:
                SelectAll();
                break;
            case 6:
                Type();
                break;
            case 7:
                CopyOrCut(false);
                break;
            case 8:
                CopyOrCut(true);
                break;
            case 9:
                Paste();
                break;
            case 10:
                if (Pick(2) == 0)
                    Undo();
                else
                    Redo();
                break;
            }
            Check();
            if (m_rows != before && m_undo.empty() == false && m_undo.back() == before && Pick(3) == 0) {
                // Undo gives back exactly what there was; Redo the change.
                Undo();
                Check();
                Redo();
                Check();
            }
        }
        m_journey.Finish();
    }

private:
    bool Failed() const { return m_journey.Failed(); }
    int32_t Pick(int32_t n) { return m_journey.Pick(n); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        QApplication::processEvents();
    }
    // Normal rows, which hold a network's cells.
    std::vector<int32_t> NormalRows() {
        std::vector<int32_t> rows;
        for (int32_t r = 0; r + 1 < Program().rowCount; ++r)
            if (Program().GetRow(r)->IsNormal()) rows.push_back(r);
        return rows;
    }
    // The rows the view lists selected.
    std::set<int32_t> Listed() const {
        std::set<int32_t> rows;
        for (const SelectionRecord& record : view->Selection().Records())
            rows.insert(record.row);
        return rows;
    }
    std::vector<std::string> ClipboardFile() {
        ClipRecordList records;
        if (!ReadLadderClipboardFile(LadderClipboardPath(LadderClipboardFolder()), records)) return {};
        std::vector<std::string> texts;
        for (const ClipRecord& record : records)
            texts.push_back(std::to_string(record.row) + "/" + std::to_string(record.column) + ":" +
                            (record.cell ? record.cell->text : record.text));
        return texts;
    }

    void ClickStepNumber(int32_t row) {
        if (!Program().GetRow(row)->IsNormal() && row + 1 < Program().rowCount) ++row;
        m_log << " click step " << row;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(row, -1));
        EXPECT_TRUE(view->Selection().Empty()) << "a click on a step number selects nothing";
    }
    void ClickCell() {
        const std::vector<int32_t> rows = NormalRows();
        if (rows.empty()) return;
        const int32_t row = rows[size_t(Pick(int32_t(rows.size())))];
        const int32_t column = Pick(2) == 0 ? 0 : Program().GetRowCellCount(row) - 2;
        m_log << " click " << row << "," << column;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(row, column));
        EXPECT_TRUE(view->Selection().Empty());
    }
    void DragRows() {
        const std::vector<int32_t> rows = NormalRows();
        // Two rows at least: a press and release on one step number is a click.
        if (rows.size() < 2) return;
        const int32_t a = Pick(int32_t(rows.size()) - 1);
        const int32_t b = a + 1 + Pick(int32_t(rows.size()) - 1 - a);
        const bool up = Pick(2) == 0;
        const int32_t from = rows[size_t(up ? b : a)], to = rows[size_t(up ? a : b)];
        m_log << " drag " << from << "-" << to;
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellPoint(from, -1));
        QTest::mouseMove(view->viewport(), CellPoint(to, -1));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellPoint(to, -1));
        // Every normal row crossed is listed, and no other.
        std::set<int32_t> normal;
        for (const int32_t r : Listed())
            if (Program().GetRow(r)->IsNormal()) normal.insert(r);
        EXPECT_EQ(normal, (std::set<int32_t>(rows.begin() + a, rows.begin() + b + 1)));
    }
    void SelectAll() {
        m_log << " select-all";
        EXPECT_TRUE(window.RunCommand(LadderEditCommand::SelectAll));
        std::set<int32_t> all;
        for (int32_t r = 0; r + 1 < Program().rowCount; ++r)
            all.insert(r);
        if (Program().rowCount > 1) {
            EXPECT_EQ(Listed(), all);
        }
    }
    // A contact typed at a cell of the empty row under the program.
    void Type() {
        const int32_t row = Program().rowCount - 1;
        const std::string statement = "LD X0" + std::to_string(10 + Pick(8));
        m_log << " type " << statement;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(row, 0));
        const qsizetype opened = entryTexts.size();
        AnswerEntry(QString::fromStdString(statement));
        Key(Qt::Key_L, Qt::NoModifier);
        EXPECT_TRUE(WaitFor([this, opened] { return entryTexts.size() > opened; }));
        DeliverPostedEvents();
        // A new row at the end: the rows before it stay as they were.
        const Rows now = DescribeRows(Program());
        EXPECT_TRUE(std::equal(m_rows.begin(), m_rows.end() - 1, now.begin())) << m_log.str();
        Learn(true);
    }
    void CopyOrCut(bool cut) {
        const std::set<int32_t> listed = Listed();
        const bool nothing = listed.empty() && !LadderClipboard::HasItemAtCursor(Program());
        const bool whole = !listed.empty() && view->Selection().FirstWholeRow(Program()) >= 0;
        m_log << (cut ? " cut" : " copy") << (listed.empty() ? "" : "-rows");
        ui.shown.clear();
        if (Pick(2) == 0)
            Key(cut ? Qt::Key_X : Qt::Key_C);
        else
            EXPECT_TRUE(window.RunCommand(cut ? LadderEditCommand::Cut : LadderEditCommand::Copy));
        if (nothing) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kLadderNothingToCopyText)});
            EXPECT_EQ(ClipboardFile(), m_clipboard) << "a copy of nothing keeps the clipboard";
            return;
        }
        const std::vector<std::string> file = ClipboardFile();
        if (!ui.shown.empty()) {
            // Refused (a selection that is no block): the clipboard stays.
            m_log << "(refused)";
            EXPECT_EQ(file, m_clipboard);
            return;
        }
        m_clipboard = file;
        EXPECT_FALSE(m_clipboard.empty()) << m_log.str();
        m_clipboardRows.clear();
        if (whole)
            for (const int32_t r : listed)
                m_clipboardRows.push_back(m_rows[size_t(r)]);
        if (cut) Learn(true);
    }
    void Paste() {
        const std::set<int32_t> listed = Listed();
        const bool overRows = !listed.empty() && view->Selection().FirstWholeRow(Program()) >= 0;
        const bool atEnd =
            listed.empty() && Program().cursorRow == Program().rowCount - 1 && Program().cursorColumn == -1;
        m_log << " paste" << (overRows ? "-over-rows" : atEnd ? "-at-end" : "");
        ui.shown.clear();
        if (Pick(2) == 0)
            Key(Qt::Key_V);
        else
            window.RunCommand(LadderEditCommand::Paste);
        if (m_clipboard.empty()) {
            EXPECT_EQ(DescribeRows(Program()), m_rows);
            return;
        }
        Rows expected = m_rows;
        if (overRows && m_clipboardRows.empty()) {
            // Cells that are not whole rows take no networks' place.
            EXPECT_EQ(ui.shown, std::vector<std::string>{CResTextService::Instance()->FindLadErrorStr(43)});
        } else if (overRows) {
            // The copied rows in place of the listed ones.
            Rows kept;
            for (int32_t r = 0; r < int32_t(m_rows.size()); ++r) {
                if (r == *listed.rbegin() + 1)
                    kept.insert(kept.end(), m_clipboardRows.begin(), m_clipboardRows.end());
                if (!listed.count(r)) kept.push_back(m_rows[size_t(r)]);
            }
            expected = kept;
        } else if (atEnd && !m_clipboardRows.empty()) {
            expected.insert(expected.end() - 1, m_clipboardRows.begin(), m_clipboardRows.end());
        } else {
            Learn();
            return;
        }
        EXPECT_EQ(DescribeRows(Program()), expected) << m_log.str();
        Learn(expected != m_rows || (overRows && !m_clipboardRows.empty()));
    }
    void Undo() {
        m_log << " undo";
        window.RunCommand(LadderEditCommand::Undo);
        if (m_undo.empty()) return;
        m_redo.push_back(m_rows);
        m_rows = m_undo.back();
        m_undo.pop_back();
    }
    void Redo() {
        m_log << " redo";
        window.RunCommand(LadderEditCommand::Redo);
        if (m_redo.empty()) return;
        m_undo.push_back(m_rows);
        m_rows = m_redo.back();
        m_redo.pop_back();
    }
    // The program after an edit the model does not work out itself, or
    // after one that ran ('edited', one step to undo even when it changed
    // nothing the rows show, as rows pasted over themselves); otherwise a
    // change of the program is one step to undo.
    void Learn(bool edited = false) {
        const Rows now = DescribeRows(Program());
        if (!edited && now == m_rows) return;
        m_undo.push_back(m_rows);
        m_redo.clear();
        m_rows = now;
    }
    void Check() { EXPECT_EQ(DescribeRows(Program()), m_rows) << m_log.str(); }

    EditJourney m_journey;
    std::ostringstream& m_log = m_journey.log;
    Rows m_rows;
    std::vector<Rows> m_undo, m_redo;
    // The clipboard file's records, and the rows they are when whole rows
    // were copied.
    std::vector<std::string> m_clipboard;
    Rows m_clipboardRows;
};

TEST_F(LadderEditJourneyTest, EveryEditActsOnTheSelectionShownAndUndoGivesTheRowsBack) {
    const int journeys = EditJourneyCount(10);
    for (int i = 1; i <= journeys; ++i)
        Journey(uint32_t(i), 14);
}

// Journeys that found a copy or cut of nothing passing without a word, and
// networks replaced by cells or by nothing on a paste over them.
TEST_F(LadderEditJourneyTest, JourneysThatFoundFaults) {
    for (const uint32_t seed : {7u, 11u, 28u, 38u, 39u})
        Journey(seed, 14);
}

} // namespace
} // namespace qv::test
