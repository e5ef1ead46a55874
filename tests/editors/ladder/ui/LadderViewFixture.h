#pragma once
// A real main window with a new ladder project, for the ladder view's
// window tests: the view it shows, a program filled as a compile of IL lines
// leaves it, and modal dialogs answered from a timer.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/CBooleanToLadder.h"
#include "compile/InstallCompileHooks.h"
#include "controls/ui/CIOComboBox.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/CLadderView.h"
#include "platform/qt/QtControls.h"
#include "support/IlCorpus.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/KeyboardWindow.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qv::test {

class LadderFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 1};
        return true;
    }
    // A program named "second" (ladder unless the test says otherwise).
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = "second";
        language = insertLanguage;
        return true;
    }
    int32_t insertLanguage = 1;
};

class LadderViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The view's clipboard file goes to this test's folder, so that no
        // copy of another test (or of the user) can be pasted.
        const char* tmp = std::getenv("TMPDIR");
        savedTmpDir = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", dir.Path().c_str(), 1);
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        window.resize(1200, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        view = window.findChild<CLadderView*>();
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override {
        if (savedTmpDir)
            setenv("TMPDIR", savedTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    CLadderProgram& Program() { return *window.Frame().GetProjectDoc()->GetActiveLadderProgram(); }

    // Fills the document's ladder program as a compile of the lines leaves it.
    CLadderProgram& Fill(const std::vector<std::string>& lines) {
        CLadderProgram& program = Program();
        program.m_steps = IlRows(lines);
        std::vector<TextEntry> statements = program.m_steps;
        CBooleanToLadder converter;
        converter.statements = &statements;
        converter.program = &program;
        EXPECT_EQ(converter.Convert(), 1);
        program.LayoutNetworks();
        program.RebuildRowGroups();
        program.m_steps = statements;
        view->Refresh();
        DeliverPostedEvents();
        return program;
    }

    // The viewport point of the middle of a cell (column -1: the label
    // column, where the step number stands).
    QPoint CellPoint(int32_t row, int32_t column) {
        view->viewport()->repaint();
        const int32_t w = view->Painter().Geometry().cellWidth;
        const CLadderRow* r = Program().GetRow(row);
        EXPECT_NE(r, nullptr);
        const int32_t x = column < 0 ? int32_t(w * 0.65) : int32_t((column + 1.3) * w) + w / 2;
        const int32_t y = (r ? r->yPosition : 0) + LadderRowPitch(w) / 2;
        return {x - view->horizontalScrollBar()->value(), y - view->verticalScrollBar()->value()};
    }

    // Runs 'answer' on the modal widget of type T once it is active (polled
    // from a timer, so that the code that opens it may block in exec()).
    // Sets *seen when it ran. The watch ends with the window, so with the
    // test, or at the guard.
    template <typename T> void WhenModal(std::function<void(T&)> answer, bool* seen = nullptr) {
        PollModal<T>(std::move(answer), seen, QDeadlineTimer(kWaitGuardMs));
    }
    // The dialog the user meets: the modal one, else the window with the
    // keyboard (a dialog that is modal to the user without Qt's modality, as
    // the entry dialog, also while its completion list is open).
    static QWidget* DialogInFront() {
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        return WindowWithKeyboard();
    }
    template <typename T> void PollModal(std::function<void(T&)> answer, bool* seen, QDeadlineTimer guard) {
        QTimer::singleShot(20, &window, [this, answer = std::move(answer), seen, guard] {
            // Once it has the keyboard, as the user meets it.
            if (auto* widget = dynamic_cast<T*>(DialogInFront()); widget && HasKeyboard(*widget)) {
                if (seen) *seen = true;
                answer(*widget);
                return;
            }
            if (!guard.hasExpired()) PollModal<T>(answer, seen, guard);
        });
    }

    // Answers the next entry dialog: the statement typed into its box, then
    // OK. A refused statement fails the test and cancels the dialog.
    void AnswerEntry(const QString& statement) {
        WhenModal<CLadderIODlg>([this, statement](CLadderIODlg& dialog) {
            auto* box = FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId);
            ASSERT_NE(box, nullptr);
            entryTexts.push_back(box->lineEdit()->text());
            box->lineEdit()->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
            QTest::keyClicks(box->lineEdit(), statement);
            box->hidePopup();
            if (entryTexts.size() == 1) SaveScreenshot(dialog, QStringLiteral("slice_entry_dialog"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the entry dialog refused " << statement.toStdString();
                dialog.reject();
            }
        });
    }

    ScriptedUiServices ui;
    // The texts the entry dialogs opened with, in order.
    QStringList entryTexts;
    TempDir dir;
    LadderFrame window{dir.Path()};
    CLadderView* view = nullptr;
    std::optional<std::string> savedTmpDir;
};

} // namespace qv::test
