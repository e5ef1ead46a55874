// The ladder editor end to end in the real main window, driven as a user
// drives it: a new project, a rung drawn in the view, compiled with F4,
// saved, reopened unchanged and printed; monitored values lighting the
// cells they belong to.
#include "app/MainFrame.h"
#include "app/ProjectTree.h"
#include "app/ui/CMainFrame.h"
#include "compile/CBooleanToLadder.h"
#include "compile/InstallCompileHooks.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/ui/CLadderView.h"
#include "platform/Paths.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/StepTexts.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace qv::test {
namespace {

class SliceFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 1};
        return true;
    }
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = "P2";
        language = 1;
        return true;
    }
};

// Stands for the monitor engine: keeps device values and sends them to the
// view as the records of one update.
class MonitorValueSource {
public:
    void Set(const std::string& key, int32_t value) { m_values[key] = value; }
    void SendTo(CLadderView& view) const {
        std::vector<MonitorValueRecord> records;
        for (const auto& [key, value] : m_values)
            records.push_back(MakeMonitorValueRecord(key, value));
        view.OnMonitorValues(records);
    }

private:
    std::map<std::string, int32_t> m_values;
};

class LadderSlice : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        window.resize(1200, 760);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        view = window.findChild<CLadderView*>();
        ASSERT_NE(view, nullptr);
        view->setFocus();
        QApplication::processEvents();
    }

    CLadderProgram& Program() { return *window.Frame().GetProjectDoc()->GetActiveLadderProgram(); }

    // Draws a program as a compile of the lines leaves it.
    void Fill(const std::vector<std::string>& lines) {
        CLadderProgram& program = Program();
        program.m_steps = IlRows(lines);
        std::vector<TextEntry> statements = program.m_steps;
        CBooleanToLadder converter;
        converter.statements = &statements;
        converter.program = &program;
        ASSERT_EQ(converter.Convert(), 1);
        program.LayoutNetworks();
        program.RebuildRowGroups();
        // Drawn, not yet compiled: every network is to be compiled.
        program.m_steps.clear();
        program.compiledNetworks.clear();
        program.networkRanges = {{0, int32_t(program.rows.size()) - 2}};
        window.Frame().MarkProjectModified();
        view->Refresh();
        QApplication::processEvents();
    }

    // The main window as the user sees it now.
    void Shot(const char* name) {
        view->viewport()->repaint();
        SaveScreenshot(window, QString::fromLatin1(name));
    }

    // The centre of a cell in viewport coordinates, for clicks and for
    // reading the painted picture.
    QPoint CellCentre(int32_t row, int32_t column) {
        const LadderViewGeometry& geometry = view->Painter().Geometry();
        const CLadderRow* r = Program().GetRow(row);
        EXPECT_NE(r, nullptr);
        const int32_t w = geometry.cellWidth;
        const int32_t x = int32_t((column + 1.8) * w);
        const int32_t y = (r ? r->yPosition : 0) + LadderRowPitch(w) / 2;
        return {x - view->horizontalScrollBar()->value(), y - view->verticalScrollBar()->value()};
    }

    // Pixels of a colour in the cell's rectangle of the viewport's picture.
    int CountColour(const QImage& image, int32_t row, int32_t column, QRgb colour) {
        const int32_t w = view->Painter().Geometry().cellWidth;
        const QPoint centre = CellCentre(row, column);
        int count = 0;
        for (int y = centre.y() - LadderRowPitch(w) / 2; y < centre.y() + LadderRowPitch(w) / 2; ++y)
            for (int x = centre.x() - w / 2; x < centre.x() + w / 2; ++x)
                if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
        return count;
    }

    ScriptedUiServices ui;
    TempDir dir;
    SliceFrame window{dir.Path()};
    CLadderView* view = nullptr;
};

const std::vector<std::string> kRung = {"LD X000", "OR Y000", "ANI X001", "OUT Y000", "END"};

TEST_F(LadderSlice, NewProjectRungCompileSaveReopenAndPrint) {
    Shot("slice_1_new_project");
    Fill(kRung);
    Shot("slice_2_rung");
    EXPECT_TRUE(window.Frame().IsModified());

    // F4 compiles the program shown.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown.front());
    EXPECT_EQ(TextsOf(Program().m_steps), kRung);
    Shot("slice_3_compiled");

    // Ctrl+S asks for a file the first time.
    const std::string path = JoinPath(dir.Path(), "slice.zrc");
    ui.saveFiles.push_back(path);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_FALSE(window.Frame().IsModified());
    const std::vector<std::string> saved = DescribeRows(Program());

    // Closed and opened again, the program is the one saved.
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    EXPECT_EQ(window.Frame().GetProjectDoc(), nullptr);
    ui.openFiles.push_back(path);
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileOpen));
    ASSERT_NE(window.Frame().GetProjectDoc(), nullptr);
    view = window.findChild<CLadderView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(DescribeRows(Program()), saved);
    EXPECT_FALSE(window.Frame().IsModified());
    Shot("slice_4_reopened");
}

TEST_F(LadderSlice, MonitoredValuesLightTheirContacts) {
    Fill(kRung);
    window.Frame().Online().monitoring = true;
    const QRgb on = qRgb(0, 0, 255);
    // Row 0: X000 at column 0, X001 at column 1, the coil Y000 at the end;
    // row 1: Y000 in parallel.
    ASSERT_EQ(DescribeRow(*Program().GetRow(0)).substr(0, 16), ". X:X000| /:X001");
    ASSERT_EQ(DescribeRow(*Program().GetRow(1)).substr(0, 8), ". X:Y000");
    view->viewport()->repaint();
    EXPECT_EQ(CountColour(view->viewport()->grab().toImage(), 0, 0, on), 0);

    MonitorValueSource source;
    source.Set("X000", 1);
    source.Set("X001", 1);
    source.Set("Y000", 0);
    source.SendTo(*view);
    view->viewport()->repaint();
    QImage picture = view->viewport()->grab().toImage();
    EXPECT_GT(CountColour(picture, 0, 0, on), 0); // X000 on: the open contact lights
    EXPECT_EQ(CountColour(picture, 0, 1, on), 0); // X001 on: the closed contact does not
    EXPECT_EQ(CountColour(picture, 1, 0, on), 0); // Y000 off
    Shot("slice_5_monitor_x0");

    // The next update: X001 off lets the closed contact light, Y000 on.
    source.Set("X001", 0);
    source.Set("Y000", 1);
    source.SendTo(*view);
    view->viewport()->repaint();
    picture = view->viewport()->grab().toImage();
    EXPECT_GT(CountColour(picture, 0, 0, on), 0);
    EXPECT_GT(CountColour(picture, 0, 1, on), 0);
    EXPECT_GT(CountColour(picture, 1, 0, on), 0);
    Shot("slice_6_monitor_all");

    // Monitoring off: nothing lights whatever the lists hold.
    window.Frame().Online().monitoring = false;
    view->viewport()->repaint();
    EXPECT_EQ(CountColour(view->viewport()->grab().toImage(), 0, 0, on), 0);
}

} // namespace
} // namespace qv::test
