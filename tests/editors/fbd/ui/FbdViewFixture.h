#pragma once
// A real main window with a new project whose second program is an FBD
// program, for the FBD view's window tests: the view it shows, networks
// filled from IL lines through the converter, clicks and keys at the
// view's logical points, and modal dialogs answered from a timer.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/CBooleanToFBD.h"
#include "compile/InstallCompileHooks.h"
#include "core/fbd/CFBDProgram.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/ui/CFBDView.h"
#include "support/IlCorpus.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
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
        QTest::qWait(20);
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
        QTest::qWait(20);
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

    template <typename T> static void WhenModal(std::function<void(T&)> answer, bool* seen = nullptr) {
        QTimer::singleShot(20, [answer, seen] { PollModal<T>(answer, seen, 100); });
    }
    template <typename T>
    static void PollModal(const std::function<void(T&)>& answer, bool* seen, int tries) {
        if (auto* widget = dynamic_cast<T*>(QApplication::activeModalWidget());
            widget && widget->isVisible()) {
            if (seen) *seen = true;
            answer(*widget);
            return;
        }
        if (tries > 0)
            QTimer::singleShot(20, [answer, seen, tries] { PollModal<T>(answer, seen, tries - 1); });
    }

    // Runs 'answer' on the popup menu once it shows.
    static void WhenPopup(std::function<void(QMenu&)> answer, bool* seen = nullptr, int tries = 100) {
        QTimer::singleShot(20, [answer, seen, tries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (seen) *seen = true;
                answer(*menu);
                return;
            }
            if (tries > 0) WhenPopup(answer, seen, tries - 1);
        });
    }

    ScriptedUiServices ui;
    TempDir dir;
    FbdFrame window{dir.Path()};
    CFBDView* view = nullptr;
    std::optional<std::string> savedTmpDir;
};

} // namespace qv::test
