// The real main window offscreen: a project with three programs, the tree
// driven by the mouse, the frame's keys and bar toggles, closing.
#include "MainWindowFixture.h"
#include "app/FrameMenuTable.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/EditorViews.h"
#include "app/ui/MainFrameDeviceLibrary.h"
#include "canopen/ui/CEdsWizardDlg.h"
#include "compile/InstallCompileHooks.h"
#include "controls/TreeHitTest.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "controls/ui/CCoolBar.h"
#include "controls/ui/CCoolTabCtrl.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/ui/CFBDView.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/ResourceModule.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/UserInput.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

#include <filesystem>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The frame with its dialogs answered by the test.
class ScriptedFrame : public NewProjectFrame<1> {
public:
    using NewProjectFrame::NewProjectFrame;
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = nextName;
        language = nextLanguage;
        return true;
    }
    std::string nextName;
    int32_t nextLanguage = 1; // 0 SFC, 1 ladder, 3 FBD
};

class MainFrameWindow : public MainWindowTest<ScriptedFrame> {
protected:
    // A new project with programs main, Fill and Alarms.
    void ThreePrograms() {
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        for (const char* name : {"Alarms", "Fill"}) {
            window.nextName = name;
            window.SetTreeCaretData(TreeData::FirstProgram);
            ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        }
        QApplication::processEvents();
    }
    QTreeWidgetItem* ProgramItem(int index) {
        return window.ProjectTree()->FindItemByData(TreeData::FirstProgram + index);
    }
    std::vector<std::string> ItemTexts() {
        std::vector<std::string> texts;
        for (int i = 0; QTreeWidgetItem* item = ProgramItem(i); ++i)
            texts.push_back(window.ProjectTree()->GetItemText(item));
        return texts;
    }
    // A point on the item's label, where a press selects it.
    QPoint Center(QTreeWidgetItem* item) {
        CCJTreeCtrl* tree = window.ProjectTree();
        const QRect row = tree->visualItemRect(item);
        for (int x = 0; x < tree->viewport()->width(); ++x) {
            unsigned flags = 0;
            const QPoint at(x, row.center().y());
            if (tree->HitTest(at, &flags) == item && flags == TreeHit::OnItemLabel) return at + QPoint(4, 0);
        }
        ADD_FAILURE() << "no label point";
        return row.center();
    }
};

TEST_F(MainFrameWindow, WithoutProjectTheDefaultMenuAndNoEditor) {
    EXPECT_EQ(window.menuBar()->actions().size(), 3);
    EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(window.ProjectTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(window.Actions().Action(FrameCommand::FileSave)->isEnabled());
    EXPECT_EQ(window.StatusPaneText(5), QString::fromUtf8("改写"));
    EXPECT_EQ(window.LadderZoomCombo()->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(window.LadderZoomCombo()->count(), 16);
}

// The nine status panes share the frame's width by fixed fractions; the
// file name's pane, at most its share, gives up what the bar's own spacing
// takes.
TEST_F(MainFrameWindow, StatusPanesFollowTheFramesWidth) {
    window.resize(1100, 700);
    QApplication::processEvents();
    const int widths[] = {200, 100, 200, 50, 100, 50, 150, 100, 150};
    for (int i = 0; i < 9; ++i) {
        auto* pane = window.findChild<QLabel*>(QStringLiteral("pane%1").arg(i));
        ASSERT_NE(pane, nullptr) << i;
        if (i > 0) {
            EXPECT_EQ(pane->minimumWidth(), widths[i]) << i;
        }
        EXPECT_EQ(pane->maximumWidth(), widths[i]) << i;
    }
}

TEST_F(MainFrameWindow, ThreeProgramsInTheTreeAndTheLadderEditorShown) {
    ThreePrograms();
    // File, edit, view, project, PLC, network, simulate, tools, help.
    EXPECT_EQ(window.menuBar()->actions().size(), 9);
    EXPECT_EQ(ItemTexts().size(), 3u);
    EXPECT_EQ(ItemTexts()[1], "Fill");
    EXPECT_EQ(ItemTexts()[2], "Alarms");
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(window.MdiArea()->subWindowList().front()->isMaximized());
    EXPECT_TRUE(window.LadderToolBar()->isVisible());
    EXPECT_FALSE(window.SfcToolBar()->isVisible());
    EXPECT_TRUE(window.Actions().Action(FrameCommand::FileSave)->isEnabled());
    SaveScreenshot(window, QStringLiteral("main_frame_three_programs"));
}

TEST_F(MainFrameWindow, ClickOnAProgramMakesItCurrent) {
    ThreePrograms();
    QTest::mouseClick(window.ProjectTree()->viewport(), Qt::LeftButton, {}, Center(ProgramItem(2)));
    EXPECT_EQ(window.Frame().CurrentProgram(), 2);
    auto* view = dynamic_cast<StandInView*>(window.MdiArea()->subWindowList().front()->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ProgramText().startsWith(QStringLiteral("Alarms")))
        << view->ProgramText().toStdString();
}

TEST_F(MainFrameWindow, DraggingAProgramOntoAnotherMovesIt) {
    ThreePrograms();
    QWidget* viewport = window.ProjectTree()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, Center(ProgramItem(2)));
    QTest::mouseMove(viewport, Center(ProgramItem(1)));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, Center(ProgramItem(0)));
    EXPECT_EQ(ItemTexts(),
              (std::vector<std::string>{window.Frame().GetProjectDoc()->programs[0].name, "Alarms", "Fill"}));
    EXPECT_EQ(window.Frame().CurrentProgram(), 1);
    EXPECT_TRUE(window.Frame().IsModified());
}

TEST_F(MainFrameWindow, ShiftF1AndShiftF2MoveTheFocus) {
    ThreePrograms();
    QWidget* editor = window.MdiArea()->subWindowList().front()->widget();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(window.ProjectTree()->hasFocus());
    QTest::keyClick(window.ProjectTree(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(MainFrameWindow, ProjectWindowToggleHidesAndShowsIt) {
    QAction* toggle = window.Actions().Action(32736);
    window.Actions().UpdateAll();
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(window.ProjectWindow()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(window.ProjectWindow()->isVisible());
    EXPECT_EQ(window.dockWidgetArea(window.ProjectWindow()), Qt::LeftDockWidgetArea);
}

TEST_F(MainFrameWindow, CatalogueTabShowsTheNetworkEditorAndTheProjectTabBringsTheProgramBack) {
    auto clickTab = [this](int index) {
        const Rect tab = window.TabCtrl()->TabRect(index);
        QTest::mouseClick(window.TabCtrl(), Qt::LeftButton, {},
                          QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    };
    clickTab(1); // without a project the catalogue page stays closed
    EXPECT_EQ(window.TabCtrl()->ActivePage(), 0);
    ThreePrograms();
    clickTab(1);
    EXPECT_EQ(window.TabCtrl()->ActivePage(), 1);
    EXPECT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    EXPECT_TRUE(window.HasEditorFrame(ViewKind::Network));
    clickTab(0);
    EXPECT_EQ(window.TabCtrl()->ActivePage(), 0);
    EXPECT_EQ(window.Frame().ViewKind(), ViewKind::Ladder);
    EXPECT_FALSE(window.HasEditorFrame(ViewKind::Network));
}

// The device page shows the installed devices under the slave folder; the
// EDS wizard is a tool of the network editor and changes the tree.
TEST_F(MainFrameWindow, DeviceTreeAndTheEdsWizard) {
    CCJTreeCtrl* tree = window.DeviceTree();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->FindItemByData(1000), nullptr);
    const std::string eds = JoinPath(dir.Path(), "eds");
    std::filesystem::create_directories(JoinPath(eds, "bmp"));
    ASSERT_TRUE(WriteFileAtomically(JoinPath(eds, "a.eds"), "[DeviceInfo]\r\nProductName=Valve 4\r\n"));
    ASSERT_TRUE(WriteFileAtomically(JoinPath(eds, "bmp/a.bmp"), "BM"));
    ASSERT_TRUE(WriteFileAtomically(JoinPath(eds, "EDSpz.txt"), "a.eds-*-a.bmp-**-V-***-Valve 4\r\n"));
    window.DeviceLibrary().FillEdsTree();
    QTreeWidgetItem* device = tree->FindItemByData(1000);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(tree->GetItemText(device), "Valve 4");
    ASSERT_NE(device->parent(), nullptr);
    EXPECT_TRUE(device->parent()->isExpanded());

    ThreePrograms();
    EXPECT_FALSE(window.RunCommand(kEdsWizardCommand)); // the ladder editor is active
    const Rect tab = window.TabCtrl()->TabRect(1);
    QTest::mouseClick(window.TabCtrl(), Qt::LeftButton, {},
                      QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    int shown = 0;
    WhenModal<QDialog>([&](QDialog* wizard) {
        shown = ControlId(wizard);
        QTest::keyClick(wizard, Qt::Key_Escape);
    });
    EXPECT_TRUE(window.RunCommand(kEdsWizardCommand));
    EXPECT_EQ(shown, CEdsWizardDlg::kIdd);
}

TEST_F(MainFrameWindow, CloseAsksForAModifiedProject) {
    ThreePrograms();
    window.Frame().MarkProjectModified();
    ui.answers = {MsgBox::IdCancel};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    bool hookRan = false;
    window.SetCloseHook([&hookRan] { hookRan = true; });
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(window.CloseAccepted());
}

// The print command on a saved project and showing its program in the IL
// view and back change nothing in it: closing asks no question.
TEST_F(MainFrameWindow, PrintingAndChangingTheViewLeaveASavedProjectUnmodified) {
    ThreePrograms();
    ui.saveFiles = {dir.File("line.zrc")};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileSave));
    ASSERT_FALSE(window.Frame().IsModified());

    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.File("print.pdf")));
    // The print setup and the printer dialog are accepted as they come.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    accept.start(20);
    ASSERT_TRUE(window.RunCommand(57607)); // File > Print
    accept.stop();
    EXPECT_FALSE(window.Frame().IsModified()) << "after printing";

    ASSERT_TRUE(window.RunCommand(FrameCommand::ViewIL));
    EXPECT_FALSE(window.Frame().IsModified()) << "after the IL view";
    ASSERT_TRUE(window.RunCommand(FrameCommand::ViewLadder));
    EXPECT_FALSE(window.Frame().IsModified()) << "after the ladder view";

    ui.shown.clear();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown.front());
}

TEST_F(MainFrameWindow, ClosingTheProjectGoesBackToTheDefaultMenu) {
    ThreePrograms();
    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    EXPECT_EQ(window.menuBar()->actions().size(), 3);
    EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(window.ProjectTree()->topLevelItemCount(), 0);
}

// However the project came, the window's title follows one rule: the
// project's file name, then the product's name from the resource library.
TEST_F(MainFrameWindow, TheTitleFollowsOneRuleHoweverTheProjectOpened) {
    ASSERT_FALSE(ResourceText(kProductNameText).isEmpty());
    EXPECT_EQ(window.windowTitle(), ProductName());
    ThreePrograms();
    const std::string path = dir.File("plant.zrc");
    ui.saveFiles = {path};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileSave));
    const QString expected = QStringLiteral("plant.zrc - ") + ProductName();
    EXPECT_EQ(window.windowTitle(), expected) << "saved";

    ui.openFiles = {path};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileOpen));
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), expected) << "File > Open";

    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    EXPECT_EQ(window.windowTitle(), ProductName()) << "closed";

    // As at a start that names the file: opened before the window shows,
    // then shown maximised.
    window.hide();
    ScriptedFrame started(dir.Path());
    ASSERT_TRUE(started.Frame().OpenProject(path));
    started.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
    QApplication::processEvents();
    ASSERT_EQ(started.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(started.MdiArea()->subWindowList().front()->isMaximized());
    EXPECT_EQ(started.windowTitle(), expected) << "opened before showing";
    SaveScreenshot(started, QStringLiteral("main_window_opened_at_start"));
}

// The main window with the real editors, whose toolbar rows come and go
// with the view shown.
class MainFrameWithEditors : public MainFrameWindow {
protected:
    void SetUp() override {
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        RegisterFbdEditor();
        MainFrameWindow::SetUp();
    }
    void TearDown() override {
        // The other tests of the program run with the frame's stand-ins.
        for (int32_t kind : {ViewKind::Ladder, ViewKind::IL, ViewKind::SFC, ViewKind::FBD})
            RegisterEditorView(kind, {});
    }
    // The main program, then SFC1, SFC2 and FBD1, each inserted after the
    // one before; FBD1 is shown.
    void MainSfcSfcFbd() {
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        const struct {
            const char* name;
            int32_t language;
        } inserted[] = {{"SFC1", 0}, {"SFC2", 0}, {"FBD1", 3}};
        int32_t after = 0;
        for (const auto& program : inserted) {
            window.nextName = program.name;
            window.nextLanguage = program.language;
            window.SetTreeCaretData(TreeData::FirstProgram + after++);
            ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        }
        QApplication::processEvents();
    }
};

// A click on SFC2 while FBD1 is shown brings the SFC toolbar row, which
// moves the tree down under the still pointer: the release over another
// program is no drop, and the programs keep their order (their order is the
// order they run in).
TEST_F(MainFrameWithEditors, AClickThatBringsTheSfcToolbarMovesNoProgram) {
    MainSfcSfcFbd();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::FBD);
    ASSERT_FALSE(window.SfcToolBar()->isVisible());
    const std::vector<std::string> order = ItemTexts();
    ASSERT_EQ(order.size(), 4u);
    ASSERT_EQ(order[2], "SFC2");
    CCJTreeCtrl* tree = window.ProjectTree();
    QWidget* viewport = tree->viewport();
    const QPoint press = Center(ProgramItem(2));
    const QPoint pointer = viewport->mapToGlobal(press);
    QTest::mousePress(viewport, Qt::LeftButton, {}, press);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.SfcToolBar()->isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->mapToGlobal(press) != pointer; }, 10000));
    const QPoint release = viewport->mapFromGlobal(pointer);
    // The pointer now stands over the main program.
    ASSERT_EQ(tree->itemAt(release), ProgramItem(0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, release);
    QApplication::processEvents();
    EXPECT_EQ(ItemTexts(), order);
    std::vector<std::string> names;
    for (const ProgramEntry& entry : window.Frame().GetProjectDoc()->programs)
        names.push_back(entry.name);
    EXPECT_EQ(names, order);
    EXPECT_EQ(window.Frame().CurrentProgram(), 2);
    EXPECT_EQ(window.Frame().ViewKind(), ViewKind::SFC);
    SaveScreenshot(window, QStringLiteral("main_frame_sfc_program_clicked"));
}

} // namespace
} // namespace qv::test
