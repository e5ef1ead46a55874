#pragma once
// A real main window with a new project whose second program is an FBD
// program, for the FBD view's window tests: the view it shows, networks
// filled from IL lines through the converter, clicks and keys at the
// view's logical points, and modal dialogs answered from a timer.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/CBooleanToFBD.h"
#include "editors/fbd/CFBDProgram.h"
#include "editors/fbd/ui/CFBDView.h"
#include "support/IlCorpus.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv::test {

class FbdFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 1};
        return true;
    }
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = insertName;
        language = insertLanguage;
        return true;
    }
    std::string insertName = "fbd";
    int32_t insertLanguage = 3;
};

class FbdViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The clipboard file goes to this test's folder.
        const char* tmp = std::getenv("TMPDIR");
        savedTmpDir = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", dir.Path().c_str(), 1);
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterFbdEditor();
        window.resize(1200, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        DeliverPostedEvents();
        view = window.findChild<CFBDView*>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetProgram(), nullptr);
    }

    void TearDown() override {
        if (savedTmpDir)
            setenv("TMPDIR", savedTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    CFBDProgram& Program() { return *view->GetProgram(); }

    // Replaces the program's networks by the conversion of IL lines.
    CFBDProgram& Fill(const std::vector<std::string>& lines) {
        CFBDProgram& program = Program();
        program.ClearNetworks();
        const std::vector<TextEntry> rows = IlRows(lines);
        CBooleanToFBD converter;
        converter.m_program = &program;
        converter.m_rows = &rows;
        EXPECT_EQ(converter.Convert(), 1);
        program.RecountDeviceUsage();
        view->AttachProgram();
        // Blocks know their boxes from the last paint.
        DeliverPostedEvents();
        view->viewport()->repaint();
        return program;
    }

    // The viewport point of a logical point of the view.
    QPoint At(Point logical) const {
        return QPoint(logical.x - view->horizontalScrollBar()->value(),
                      logical.y - view->verticalScrollBar()->value());
    }
    void Click(Point logical, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, At(logical));
    }

    // Runs 'answer' on the modal widget of type T once it shows (polled from
    // a timer, so that the code that opens it may block in exec()). The
    // watch ends with the window, so with the test, or at the guard.
    template <typename T> void WhenModal(std::function<void(T&)> answer, bool* seen = nullptr) {
        PollModal<T>(std::move(answer), seen, QDeadlineTimer(kWaitGuardMs));
    }
    template <typename T> void PollModal(std::function<void(T&)> answer, bool* seen, QDeadlineTimer guard) {
        QTimer::singleShot(20, &window, [this, answer = std::move(answer), seen, guard] {
            if (auto* widget = dynamic_cast<T*>(QApplication::activeModalWidget());
                widget && widget->isVisible()) {
                if (seen) *seen = true;
                answer(*widget);
                return;
            }
            if (!guard.hasExpired()) PollModal<T>(answer, seen, guard);
        });
    }

    // Runs 'answer' on the popup menu once it shows; the watch ends as a
    // modal one's does.
    void WhenPopup(std::function<void(QMenu&)> answer, bool* seen = nullptr,
                   QDeadlineTimer guard = QDeadlineTimer(kWaitGuardMs)) {
        QTimer::singleShot(20, &window, [this, answer = std::move(answer), seen, guard] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (seen) *seen = true;
                answer(*menu);
                return;
            }
            if (!guard.hasExpired()) WhenPopup(answer, seen, guard);
        });
    }

    ScriptedUiServices ui;
    TempDir dir;
    FbdFrame window{dir.Path()};
    CFBDView* view = nullptr;
    std::optional<std::string> savedTmpDir;
};

} // namespace qv::test
