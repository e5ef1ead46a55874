// The ladder editor end to end in the real main window, driven as a user
// drives it (keys and clicks on the view, menu commands, dialogs answered):
// a new project, a rung drawn with the mouse and the hot keys through the
// entry dialog, compiled with F4, saved, reopened unchanged and printed; every
// kind of edit undone and redone; rows copied into a second program; a device
// found and replaced in every program; monitored values lighting their cells.
#include "app/MainFrame.h"
#include "app/ProjectTree.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CIOComboBox.h"
#include "document/DocumentCommands.h"
#include "document/ProjectDocument.h"
#include "document/ui/CDeviceReplaceDlg.h"
#include "editors/ladder/LadderEditCommands.h"
#include "editors/ladder/RowColumnCommands.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ladder/ui/CommentEditDialog.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "platform/Paths.h"
#include "platform/qt/QtControls.h"
#include "print/ui/PrintJobRunner.h"
#include "support/LadderRowText.h"
#include "support/StepTexts.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qv::test {
namespace {

constexpr uint32_t kSelectTool = 32874;
constexpr uint32_t kContactTool = 32841;
constexpr uint32_t kLineTool = 32857;
constexpr uint32_t kLinkTool = 32856;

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

class LadderSlice : public LadderViewWindow {
protected:
    void SetUp() override {
        LadderViewWindow::SetUp();
        // The frame's hot keys (F4) work in the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QApplication::processEvents();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The window's hot keys need it active again after a dialog.
        if (!window.isActiveWindow()) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        QApplication::processEvents();
    }
    void Click(int32_t row, int32_t column) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        QApplication::processEvents();
    }

    // Answers the next comment dialog with a comment (OK).
    void AnswerComment(const QString& comment) {
        WhenModal<CommentEditDialog>([comment](CommentEditDialog& dialog) {
            auto* edit = FindControl<QLineEdit>(dialog, dialog.EditId());
            ASSERT_NE(edit, nullptr);
            edit->setText(comment);
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        });
    }

    // The main window as the user sees it now.
    void Shot(const char* name) {
        view->viewport()->repaint();
        SaveScreenshot(window, QString::fromLatin1(name));
    }

    // The centre of a cell in viewport coordinates, for clicks and for
    // reading the painted picture.
    QPoint CellCentre(int32_t row, int32_t column) {
        // An edit places the rows anew at the next paint.
        view->viewport()->repaint();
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

    // The rung of kRung, drawn as a user draws it: the contact tool and a
    // click, the hot keys of the closed contact, the coil and the parallel
    // contact, and END typed on the next row.
    void DrawRung() {
        ASSERT_TRUE(window.RunCommand(kContactTool));
        AnswerEntry(QStringLiteral("X000"));
        Click(0, 0);
        EXPECT_EQ(Row(0).substr(0, 8), ". X:X000");
        ASSERT_TRUE(window.RunCommand(kSelectTool));
        // The cursor went on to the next cell.
        AnswerEntry(QStringLiteral("X001"));
        Key(Qt::Key_F10);
        AnswerEntry(QStringLiteral("Y000"));
        Key(Qt::Key_F11, Qt::ControlModifier);
        // The coil goes to the output column, the cells before it become a line.
        EXPECT_EQ(Row(0), ". X:X000 /:X001 - - - - - - - (:Y000");
        Click(0, 0);
        Key(Qt::Key_Down);
        AnswerEntry(QStringLiteral("Y000"));
        Key(Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(Row(0), ". X:X000| /:X001 - - - - - - - (:Y000");
        EXPECT_EQ(Row(1).substr(0, 8), ". X:Y000");
        // A letter starts the entry with that letter.
        Click(2, 0);
        AnswerEntry(QStringLiteral("END"));
        Key(Qt::Key_E);
        EXPECT_EQ(Row(2), ". - - - - - - - - - END");
        EXPECT_EQ(entryTexts.back(), QStringLiteral("E"));
        EXPECT_EQ(entryTexts.size(), 5);
    }

    // The rows as the view shows them: a paint widens every row to the
    // widest used column.
    std::vector<std::string> ShownRows() {
        view->viewport()->repaint();
        return DescribeRows(Program());
    }

    std::string Row(int32_t row) {
        const CLadderRow* r = Program().GetRow(row);
        return r ? DescribeRow(*r) : std::string("(no row)");
    }

    // The statement box's text as each entry dialog opened.
};

const std::vector<std::string> kRung = {"LD X000", "OR Y000", "ANI X001", "OUT Y000", "END"};

TEST_F(LadderSlice, NewProjectRungCompileSaveReopenAndPrint) {
    Shot("slice_1_new_project");
    DrawRung();
    Shot("slice_2_rung");
    EXPECT_TRUE(window.Frame().IsModified());

    // F4 compiles the program shown.
    Key(Qt::Key_F4);
    EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown.front());
    EXPECT_EQ(TextsOf(Program().m_steps), kRung);
    Shot("slice_3_compiled");

    // Ctrl+S asks for a file the first time.
    const std::string path = JoinPath(dir.Path(), "slice.zrc");
    ui.saveFiles.push_back(path);
    Key(Qt::Key_S, Qt::ControlModifier);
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

    // The print command asks first, then prints on the current printer: a
    // PDF file here.
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Kept beside the screenshots, to look at.
    const QString pdf = QStringLiteral(QORVEN_SCREENSHOT_DIR "/slice_print.pdf");
    QFile::remove(pdf);
    printer.setOutputFileName(pdf);
    const size_t questions = ui.shown.size();
    ASSERT_TRUE(window.RunCommand(CLadderView::kPrintCommand));
    EXPECT_EQ(ui.shown.size(), questions + 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.count("/Type /Page"), 0);
    // Printing leaves the program as it was.
    EXPECT_EQ(DescribeRows(Program()), saved);
}

TEST_F(LadderSlice, MonitoredValuesLightTheirContacts) {
    DrawRung();
    window.Frame().Online().monitoring = true;
    const QRgb on = qRgb(0, 0, 255);
    // Row 0: X000 at column 0, X001 at column 1, the coil Y000 at the end;
    // row 1: Y000 in parallel.
    ASSERT_EQ(Row(0).substr(0, 16), ". X:X000| /:X001");
    ASSERT_EQ(Row(1).substr(0, 8), ". X:Y000");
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

TEST_F(LadderSlice, EveryKindOfEditIsUndoneAndRedone) {
    DrawRung();
    // Each edit starts from what the one before left.
    struct Edit {
        const char* name;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"contact by the tool",
         [this] {
             window.RunCommand(kContactTool);
             AnswerEntry(QStringLiteral("M0"));
             Click(1, 1);
             window.RunCommand(kSelectTool);
         }},
        {"line by the tool",
         [this] {
             window.RunCommand(kLineTool);
             Click(1, 2);
             window.RunCommand(kSelectTool);
         }},
        {"line key", [this] { Click(1, 3), Key(Qt::Key_F5); }},
        {"inverter key", [this] { Click(1, 4), Key(Qt::Key_F6); }},
        {"link by the tool",
         [this] {
             window.RunCommand(kLinkTool);
             Click(1, 4);
             window.RunCommand(kSelectTool);
         }},
        {"link key", [this] { Click(0, 1), Key(Qt::Key_F7); }},
        {"link removal key", [this] { Click(0, 1), Key(Qt::Key_F8); }},
        {"instruction typed",
         [this] {
             Click(1, 5);
             AnswerEntry(QStringLiteral("MOV K1 D0"));
             Key(Qt::Key_M);
         }},
        {"delete key", [this] { Click(1, 4), Key(Qt::Key_Delete); }},
        {"backspace", [this] { Click(1, 3), Key(Qt::Key_Backspace); }},
        {"insert row", [this] { Click(1, 0), window.RunCommand(RowColumnCommand::InsertRow); }},
        {"delete row", [this] { Click(1, 0), window.RunCommand(RowColumnCommand::DeleteRow); }},
        {"insert column", [this] { Click(0, 1), window.RunCommand(RowColumnCommand::InsertColumn); }},
        {"delete column", [this] { Click(0, 1), window.RunCommand(RowColumnCommand::DeleteColumn); }},
        // The element at the cursor, cut from the edit menu and pasted
        // with its hot key.
        {"cut", [this] { Click(2, 1), window.RunCommand(LadderEditCommand::Cut); }},
        {"paste", [this] { Click(2, 3), Key(Qt::Key_V, Qt::ControlModifier); }},
        // A double click with the block comment tool.
        {"block comment",
         [this] {
             window.RunCommand(LadderEditCommand::BlockCommentTool);
             // The first click of the double click places the cursor.
             Click(0, 0);
             AnswerComment(QStringLiteral("Motor start"));
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
             EXPECT_EQ(Row(0), "* Motor start");
             window.RunCommand(kSelectTool);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::vector<std::string> before = ShownRows();
        edit.run();
        const std::vector<std::string> after = ShownRows();
        EXPECT_NE(after, before);
        EXPECT_TRUE(window.RunCommand(LadderEditCommand::Undo));
        EXPECT_EQ(ShownRows(), before);
        EXPECT_TRUE(window.RunCommand(LadderEditCommand::Redo));
        EXPECT_EQ(ShownRows(), after);
    }
    Shot("slice_7_after_edits");
}

TEST_F(LadderSlice, ARungCopiedInOneProgramIsPastedIntoAnotherAndDevicesReplacedInBoth) {
    DrawRung();
    const std::vector<std::string> rung = {Row(0), Row(1)};
    // A second program, inserted after the first from the project tree.
    window.SetTreeCaretData(TreeData::FirstProgram);
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    ASSERT_EQ(window.Frame().GetProjectDoc()->programs.size(), 2u);
    EXPECT_EQ(window.Frame().CurrentProgram(), 1);
    EXPECT_EQ(window.findChild<CLadderView*>(), view);
    // Ctrl+Tab goes back to the first program.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window.Frame().CurrentProgram(), 0);

    // The two rows of the rung, dragged over in the label column and
    // copied with Ctrl+C (Ctrl pressed on its own first keeps the selection).
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCentre(0, -1));
    QTest::mouseMove(view->viewport(), CellCentre(1, -1));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCentre(1, -1));
    ASSERT_FALSE(view->Selection().Empty());
    Shot("slice_8_rows_selected");
    Key(Qt::Key_Control);
    ASSERT_FALSE(view->Selection().Empty());
    Key(Qt::Key_C, Qt::ControlModifier);

    // Pasted at the label column of the second program.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window.Frame().CurrentProgram(), 1);
    Click(0, -1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Row(0), rung[0]);
    EXPECT_EQ(Row(1), rung[1]);
    Shot("slice_9_pasted");

    // Find next puts the cursor on X000; replace all makes it X010 in every
    // program of the project.
    Click(0, -1);
    WhenModal<CDeviceReplaceDlg>([this](CDeviceReplaceDlg& dialog) {
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CDeviceReplaceDlg::kIdOldDevice),
                         QStringLiteral("X000"));
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CDeviceReplaceDlg::kIdNewDevice),
                         QStringLiteral("X010"));
        SaveScreenshot(dialog, QStringLiteral("slice_replace_dialog"));
        QTest::mouseClick(FindControl<QPushButton>(dialog, CDeviceReplaceDlg::kIdFindNext), Qt::LeftButton);
        EXPECT_EQ(Program().cursorRow, 0);
        EXPECT_EQ(Program().cursorColumn, 0);
        QTest::mouseClick(FindControl<QPushButton>(dialog, CDeviceReplaceDlg::kIdReplaceAll), Qt::LeftButton);
        dialog.reject();
    });
    ASSERT_TRUE(window.RunCommand(DocumentCommandId::Replace));
    auto* doc = window.Frame().GetProjectDoc();
    for (size_t i = 0; i < doc->programs.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& program = static_cast<const CLadderProgram&>(*doc->programs[i].program);
        const std::string row = DescribeRow(*program.GetRow(0));
        EXPECT_EQ(row.find("X000"), std::string::npos) << row;
        EXPECT_NE(row.find("X:X010"), std::string::npos) << row;
    }
    Shot("slice_10_replaced");
}

} // namespace
} // namespace qv::test
