// Random journeys of a user through an IL program in the IL view, checked
// against a model of the program as the user sees it.
//
// A journey clicks rows, drags down the step column, selects all, types
// statements into the entry dialog, copies, cuts, pastes and deletes by hot
// key, Edit menu and context menu, and undoes and redoes. The model holds
// the program's rows in order (statements and line comments) and the
// clipboard's text; each command acts on the rows the list shows
// highlighted at that moment, as the user sees them. After every step the
// program, the list and the clipboard must be what the model says; after an
// edit, Undo must give back the program as it was before it exactly, and
// Redo the edit.
//
// QORVEN_EDIT_JOURNEYS=<n> runs n journeys instead of the short set.
#include "ILViewFixture.h"

#include "core/services/CResTextService.h"
#include "editors/il/ILViewCommands.h"
#include "editors/ui/EditJourney.h"
#include "platform/qt/QtControls.h"
#include "support/ui/WaitFor.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Statements as the program keeps them, so that a typed or pasted one reads
// back the same.
const char* const kStatements[] = {"LD X000", "OUT Y000", "AND X001", "ANI X002",
                                   "OR X003", "OUT Y004", "LDI X005", "SET Y006"};

// What the model knows of the program: its rows as the user reads them
// (statements, "*" line comments).
struct JourneyState {
    std::vector<std::string> rows;
    bool operator==(const JourneyState&) const = default;
};

class ILEditJourneyTest : public ILViewWindow {
protected:
    // One journey of 'steps' steps from the seed.
    void Journey(uint32_t seed, int steps) {
        m_journey.Start(seed);
        m_state.rows = {"*pump", "LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002"};
        // A program just opened: nothing to undo or redo yet.
        CBooleanProgram& program = FillIL(m_state.rows);
        program.undoRecords.clear();
        program.redoRecords.clear();
        m_undo.reset();
        m_redo.reset();
        m_clipboard = ui.clipboard;
        Click(Pick(ItemCount()));
        for (int step = 0; step < steps && !Failed(); ++step) {
            const JourneyState before = m_state;
            bool edit = false;
            switch (Pick(12)) {
            case 0:
            case 1:
                Click(Pick(ItemCount()));
                break;
            case 2:
            case 3: {
                const int32_t a = Pick(ItemCount());
                Drag(a, a + Pick(ItemCount() - a));
                break;
            }
            case 4:
                SelectAll();
                break;
            case 5:
                edit = Type();
                break;
            case 6:
                Copy();
                break;
            case 7:
                edit = Cut();
                break;
            case 8:
                edit = Paste();
                break;
            case 9:
                edit = Delete();
                break;
            case 10:
                Undo();
                break;
            case 11:
                Redo();
                break;
            }
            Check();
            if (edit) {
                m_undo = before;
                m_redo.reset();
                // Undo gives back exactly what there was; Redo the edit.
                if (Pick(3) == 0) {
                    Undo();
                    Check();
                    Redo();
                    Check();
                }
            }
        }
        m_journey.Finish();
    }

private:
    bool Failed() const { return m_journey.Failed(); }
    int32_t Pick(int32_t n) { return m_journey.Pick(n); }

    // The rows and the end item below them.
    int32_t ItemCount() const { return int32_t(m_state.rows.size()) + 1; }

    QPoint ItemPoint(int32_t item) {
        List().ScrollRows(item - List().TopIndex());
        const Rect bounds = List().Geometry().RowBounds(item);
        return QPoint(20, (bounds.top + bounds.bottom) / 2);
    }
    void Click(int32_t item) {
        m_log << " click " << item;
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, ItemPoint(item));
        QApplication::processEvents();
        EXPECT_EQ(Highlighted(), std::vector<int32_t>{item}) << "a click highlights its row";
    }
    void Drag(int32_t from, int32_t to) {
        m_log << " drag " << from << "-" << to;
        ItemPoint(from);
        QTest::mousePress(List().viewport(), Qt::LeftButton, {}, ItemPoint(from));
        for (int32_t item = from + 1; item <= to; ++item)
            QTest::mouseMove(List().viewport(), ItemPoint(item));
        QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, ItemPoint(to));
        QApplication::processEvents();
        std::vector<int32_t> dragged;
        for (int32_t item = from; item <= to; ++item)
            dragged.push_back(item);
        EXPECT_EQ(Highlighted(), dragged) << "a drag highlights the rows it crossed";
    }
    void SelectAll() {
        const bool byKey = Pick(2) == 0;
        m_log << (byKey ? " ctrl+a" : " select-all");
        if (byKey)
            Key(Qt::Key_A);
        else
            EXPECT_TRUE(window.RunCommand(IlCmdSelectAll));
        std::vector<int32_t> all;
        for (int32_t item = 0; item + 1 < ItemCount(); ++item)
            all.push_back(item);
        EXPECT_EQ(Highlighted(), all);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        List().setFocus();
        QTest::keyClick(&List(), key, modifiers);
        QApplication::processEvents();
    }
    // A command by its hot key, the Edit menu or the context menu.
    void Command(Qt::Key key, uint32_t command, uint32_t popupEntry) {
        switch (Pick(3)) {
        case 0:
            m_log << " key";
            Key(key);
            return;
        case 1:
            m_log << " menu";
            window.RunCommand(command);
            return;
        default: {
            m_log << " popup";
            bool chosen = false;
            QTimer::singleShot(0, &window, [&chosen, popupEntry] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                for (QAction* action : menu->actions())
                    if (action->data().toUInt() == popupEntry && action->isEnabled()) {
                        chosen = true;
                        menu->setActiveAction(action);
                        QTest::keyClick(menu, Qt::Key_Return);
                        return;
                    }
                menu->close();
            });
            // On the first highlighted row, which a right press leaves highlighted.
            const std::vector<int32_t> shown = Highlighted();
            const int32_t item = shown.empty() ? 0 : shown.front();
            QTest::mouseClick(List().viewport(), Qt::RightButton, {}, ItemPoint(item));
            QApplication::processEvents();
            if (!chosen) m_log << "(greyed)";
            return;
        }
        }
    }

    // The rows the highlighted items cover, without the end item: first and
    // last; false when none.
    bool HighlightedRows(int32_t& first, int32_t& last) {
        std::vector<int32_t> shown = Highlighted();
        while (!shown.empty() && shown.back() >= ItemCount() - 1)
            shown.pop_back();
        if (shown.empty()) return false;
        first = shown.front();
        last = shown.back();
        return true;
    }
    std::string StatementsText(int32_t first, int32_t last) const {
        std::string text;
        for (int32_t row = first; row <= last; ++row)
            if (!m_state.rows[size_t(row)].starts_with('*')) text += m_state.rows[size_t(row)] + "\r\n";
        return text;
    }
    std::string NothingSelected() const { return CResTextService::Instance()->FindBooleanErrStr(2); }

    // Copy and cut put the statements of the highlighted rows on the
    // clipboard; with nothing highlighted they say so.
    bool TakeRows(bool cut, bool toClipboard) {
        int32_t first = 0, last = 0;
        const bool any = HighlightedRows(first, last);
        const std::string text = any ? StatementsText(first, last) : std::string();
        ui.shown.clear();
        if (!toClipboard)
            Command(Qt::Key_Delete, IlCmdDeleteRow, IlMenuDeleteRow);
        else if (cut)
            Command(Qt::Key_X, IlCmdCut, IlMenuCut);
        else
            Command(Qt::Key_C, IlCmdCopy, IlMenuCopy);
        if (!any) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{NothingSelected()});
            return false;
        }
        EXPECT_TRUE(ui.shown.empty());
        if (toClipboard && !text.empty()) m_clipboard = text;
        if (!cut) return false;
        m_state.rows.erase(m_state.rows.begin() + first, m_state.rows.begin() + last + 1);
        return true;
    }
    void Copy() {
        m_log << " copy";
        TakeRows(false, true);
    }
    bool Cut() {
        m_log << " cut";
        return TakeRows(true, true);
    }
    bool Delete() {
        m_log << " delete";
        return TakeRows(true, false);
    }
    // The clipboard's statements go in before the first highlighted row.
    bool Paste() {
        m_log << " paste";
        const std::vector<int32_t> shown = Highlighted();
        Command(Qt::Key_V, IlCmdPaste, IlMenuPaste);
        if (shown.empty() || m_clipboard.empty()) return false;
        std::vector<std::string> pasted;
        std::istringstream lines(m_clipboard);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) pasted.push_back(line);
        }
        m_state.rows.insert(m_state.rows.begin() + shown.front(), pasted.begin(), pasted.end());
        return true;
    }
    // A letter typed on a highlighted statement or the end item opens the
    // entry dialog; the statement confirmed there takes the statement's
    // place or goes at the end.
    bool Type() {
        const std::vector<int32_t> shown = Highlighted();
        if (shown.empty()) return false;
        const int32_t item = shown.front();
        const bool atEnd = item == ItemCount() - 1;
        if (!atEnd && m_state.rows[size_t(item)].starts_with('*')) return false;
        const std::string statement = kStatements[Pick(int32_t(std::size(kStatements)))];
        m_log << " type " << statement << " at " << item;
        bool answered = false;
        WhenModal<CLadderIODlg>(
            [statement](CLadderIODlg& dialog) {
                auto* box = FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId);
                ASSERT_NE(box, nullptr);
                box->lineEdit()->setText(QString::fromStdString(statement));
                box->hidePopup();
                QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
                if (dialog.isVisible()) {
                    ADD_FAILURE() << "the entry dialog refused " << statement;
                    dialog.reject();
                }
            },
            &answered);
        Key(Qt::Key_L, Qt::NoModifier);
        EXPECT_TRUE(WaitFor([&answered] { return answered; }));
        if (atEnd)
            m_state.rows.push_back(statement);
        else
            m_state.rows[size_t(item)] = statement;
        return true;
    }
    void Undo() {
        const bool byKey = Pick(2) == 0;
        m_log << (byKey ? " ctrl+z" : " undo");
        if (byKey)
            Key(Qt::Key_Z);
        else
            window.RunCommand(IlCmdUndo);
        if (!m_undo) return;
        m_redo = m_state;
        m_state = *m_undo;
        m_undo.reset();
    }
    void Redo() {
        m_log << " redo";
        window.RunCommand(IlCmdRedo);
        if (!m_redo) return;
        m_undo = m_state;
        m_state = *m_redo;
        m_redo.reset();
    }

    std::vector<std::string> ProgramRows() {
        std::vector<std::string> rows;
        for (const TextEntry& row : ILProgram().Rows())
            rows.push_back(row.text);
        return rows;
    }
    void Check() {
        EXPECT_EQ(ProgramRows(), m_state.rows) << m_log.str();
        EXPECT_EQ(List().Content().ItemCount(), ItemCount()) << m_log.str();
        for (int32_t item = 0; item + 1 < ItemCount() && item < List().Content().ItemCount(); ++item) {
            const std::string& row = m_state.rows[size_t(item)];
            const std::string shown = row.starts_with('*') ? List().Content().ItemText(item, 0)
                                                           : List().Content().ItemText(item, 1);
            EXPECT_EQ(shown, row.starts_with('*') ? row : row.substr(0, row.find(' '))) << m_log.str();
        }
        EXPECT_EQ(ui.clipboard, m_clipboard) << m_log.str();
    }

    EditJourney m_journey;
    std::ostringstream& m_log = m_journey.log;
    JourneyState m_state;
    std::optional<JourneyState> m_undo, m_redo;
    std::string m_clipboard;
};

TEST_F(ILEditJourneyTest, EveryEditActsOnTheHighlightedRowsAndUndoGivesTheProgramBack) {
    const int journeys = EditJourneyCount(12);
    for (int i = 1; i <= journeys; ++i)
        Journey(uint32_t(i), 16);
}

// Journeys that found commands acting on the selection held before the last
// click or drag (a cut by the Edit menu after a click, a paste by key after
// a drag, a copy after Select All and a drag).
TEST_F(ILEditJourneyTest, JourneysThatFoundFaults) {
    for (const uint32_t seed : {3u, 11u, 12u, 13u, 15u, 18u})
        Journey(seed, 16);
}

} // namespace
} // namespace qv::test
