// The SFC chart view offscreen over a fake host: its picture of every
// element kind, the F5 tool with the element dialog's entry, a drag
// selection by mouse, the wheel and undo through the view.
#include "compile/InstallCompileHooks.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/FindAllSearch.h"
#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "document/ProgramEntry.h"
#include "document/ProjectDocument.h"
#include "document/ProjectPasswords.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "platform/qt/CMemDC.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "print/PageBandText.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/FakeEditorHost.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/PdfText.h"
#include "support/ui/PrintedPages.h"
#include "support/ui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace qv::test {
namespace {

class SfcChartViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        SetSfcZoomFactor(1.0f);
        host.doc = std::make_unique<ProjectDocument>();
        host.doc->mainProgramKind = ProgramKind::SFC;
        ASSERT_EQ(host.doc->OnNewDocument(), 1);
        host.doc->SetActiveProgramIndex(0);
        host.doc->ActivateProgram(0);
        host.currentProgram = 0;
        view = std::make_unique<CQNPlcView>(host);
        ASSERT_NE(view->GetChart(), nullptr);
        view->onOpenElementDialog = [this](int32_t tool) {
            dialogs.push_back(tool);
            if (tool >= 0) view->Editor().ApplyElementDialog(tool, dialogNumber, "");
        };
    }
    void Show() {
        view->resize(700, 420);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    CSFCChart& Chart() { return *view->GetChart(); }
    QPoint CellCentre(int32_t row, int32_t column) {
        const Rect cell = view->Layout().CellRect(row, column);
        return {(cell.left + cell.right) / 2 - view->horizontalScrollBar()->value(),
                (cell.top + cell.bottom) / 2 - view->verticalScrollBar()->value()};
    }

    ScriptedUiServices ui;
    FakeEditorHost host;
    std::unique_ptr<CQNPlcView> view;
    std::vector<int32_t> dialogs;
    std::string dialogNumber = "0";
};

TEST_F(SfcChartViewTest, PictureOfEveryElementKindWithCommentsSelectionAndActiveSteps) {
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0 . S10 . J10 . E0 . LAD . IL\n"
                                       "2: T0 . s< s- s>v . p< p- p>v\n"
                                       "3: | . s^ sv s>^ . p^ pv p>^\n"
                                       "4: S11 . | . . . |\n"));
    host.doc->SetStepComment("S10", "conveyor start position reached");
    host.doc->SetStepComment("S11", "lift");
    view->OnInitialUpdate();
    view->ShowComments(1);
    Show();
    view->Editor().anchorRow = 4, view->Editor().anchorColumn = 1;
    view->Editor().endRow = 4, view->Editor().endColumn = 2;
    view->Editor().BuildSelection();
    host.online.monitoring = true;
    view->SetMonitorValues({{"S10", 1}, {"S0", 1}});
    view->Editor().SetCursorCell(2, 1);
    view->Repaint();
    QApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(*view, "sfc_chart_elements").isEmpty());
    host.online.monitoring = false;
}

// What the view paints against the chart drawn afresh: every text laid out
// again and every jump target marked again.
TEST_F(SfcChartViewTest, AnEditBetweenPaintsShowsInTheNextPaint) {
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0 . S10 . S11\n"
                                       "2: T0 . T1 . T2\n"
                                       "3: J10 . . . J0\n"));
    host.doc->SetStepComment("S10", "fill");
    view->OnInitialUpdate();
    view->ShowComments(1);
    Show();
    QWidget& port = *view->viewport();
    const auto shown = [&] {
        QImage image(port.size(), QImage::Format_RGB32);
        port.render(&image);
        return image;
    };
    const auto drawnAfresh = [&] {
        QImage image(port.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        const QPoint origin(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        CMemDC memDc(painter, image.rect(), origin);
        Chart().MarkJumpTargets();
        view->Render(memDc.Dc(), memDc.ClipBox(),
                     {origin.x(), origin.y(), origin.x() + port.width(), origin.y() + port.height()});
        return image;
    };
    struct Step {
        const char* name;
        std::function<void()> edit;
    };
    const Step steps[] = {
        {"the jump renumbered",
         [&] {
             view->TakeSnapshot();
             Chart().GetElement(3, 1)->SetNumber("11");
         }},
        {"the renumbering undone", [&] { view->OnUndo(); }},
        {"a step renumbered", [&] { Chart().GetElement(1, 3)->SetNumber("12"); }},
        {"the jump deleted",
         [&] {
             view->TakeSnapshot();
             view->Editor().SetCursorCell(3, 1);
             view->Editor().DeleteCursorElement();
         }},
        {"the deletion undone", [&] { view->OnUndo(); }},
        {"a step comment changed", [&] { host.doc->SetStepComment("S11", "drain"); }},
        {"zoomed in", [&] { view->OnZoomIn(); }},
    };
    QImage before = shown();
    ASSERT_EQ(before, drawnAfresh());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        const QImage now = shown();
        EXPECT_NE(now, before) << "the edit shows";
        EXPECT_EQ(now, drawnAfresh());
        before = now;
    }
}

TEST_F(SfcChartViewTest, F5OnAnEmptyChartPlacesInitialStepZeroAndMovesDown) {
    Show();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_F5);
    EXPECT_EQ(dialogs, std::vector<int32_t>{0});
    ASSERT_NE(Chart().GetElement(1, 1), nullptr);
    EXPECT_EQ(Chart().GetElement(1, 1)->GetType(), 0);
    EXPECT_EQ(Chart().GetElement(1, 1)->GetText(), "0");
    EXPECT_EQ(view->Editor().cursorRow, 2);
    EXPECT_EQ(view->Editor().cursorColumn, 1);
    EXPECT_TRUE(ui.shown.empty());
    // The edit can be undone through the view.
    ASSERT_TRUE(view->CanUndo());
    view->OnUndo();
    EXPECT_EQ(Chart().GetElement(1, 1), nullptr);
    EXPECT_TRUE(view->CanRedo());
    view->OnRedo();
    EXPECT_NE(Chart().GetElement(1, 1), nullptr);
}

// While the chart runs in the simulator or is monitored, undo and redo are
// disabled and change nothing by any route.
TEST_F(SfcChartViewTest, UndoAndRedoWaitWhileSimulatingOrMonitoring) {
    constexpr uint32_t kUndo = 57643, kRedo = 32796;
    const auto enabled = [this](uint32_t id) {
        const CommandMap::Update* update = view->Commands().FindUpdate(id);
        CommandUi ui(id);
        if (update) (*update)(ui);
        return ui.Enabled();
    };
    Show();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_F5);
    ASSERT_NE(Chart().GetElement(1, 1), nullptr);
    const auto placed = [this] { return Chart().GetElement(1, 1) != nullptr; };
    for (const bool simulating : {true, false}) {
        for (const bool redo : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (simulating ? "simulating, " : "monitoring, ") << (redo ? "redo" : "undo"));
            const auto act = [&] { redo ? view->OnRedo() : view->OnUndo(); };
            const bool before = placed();
            host.online.simulating = simulating;
            host.online.monitoring = !simulating;
            EXPECT_FALSE(enabled(redo ? kRedo : kUndo));
            act();
            EXPECT_EQ(placed(), before);
            host.online.simulating = host.online.monitoring = false;
            act();
            ASSERT_NE(placed(), before);
        }
    }
}

TEST_F(SfcChartViewTest, DragFromFourTwoToTwoOneSelectsSixCells) {
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n"));
    view->OnInitialUpdate();
    Show();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCentre(4, 2));
    QTest::mouseMove(view->viewport(), CellCentre(3, 2));
    QTest::mouseMove(view->viewport(), CellCentre(2, 1));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    ASSERT_EQ(view->Editor().selection.size(), 6u);
    EXPECT_EQ(view->Editor().selection.front().row, 2);
    EXPECT_EQ(view->Editor().selection.front().column, 1);
    EXPECT_EQ(view->Editor().selection.back().row, 4);
    EXPECT_EQ(view->Editor().selection.back().column, 2);
    EXPECT_EQ(host.panes[5].empty(), false); // the overwrite mode
}

TEST_F(SfcChartViewTest, OneLinePerWheelEvent) {
    Show();
    view->verticalScrollBar()->setValue(250);
    QWheelEvent down(QPointF(50, 50), view->mapToGlobal(QPoint(50, 50)), {}, QPoint(0, -360), Qt::NoButton,
                     {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_EQ(view->verticalScrollBar()->value(), 275);
}

// A chart view made anew inside its frame (as each return to an SFC program
// makes it) takes the chart's cursor before it is on screen, at a child's
// first small size: the scroll waits for the window's size, so a cursor
// within the first window scrolls nothing.
TEST_F(SfcChartViewTest, ACursorWithinTheFirstWindowScrollsNothingWhenTheViewComesUp) {
    QWidget frame;
    auto* layout = new QHBoxLayout(&frame);
    auto* chart = new CQNPlcView(host, &frame);
    layout->addWidget(chart);
    frame.resize(700, 420);
    chart->Editor().SetCursorCell(9, 3);
    chart->OnInitialUpdate();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    EXPECT_EQ(chart->verticalScrollBar()->value(), 0);
    EXPECT_EQ(chart->horizontalScrollBar()->value(), 0);
    // Beyond the first window the cursor still comes to the middle.
    chart->Editor().SetCursorCell(60, 1);
    chart->Refresh();
    EXPECT_GT(chart->verticalScrollBar()->value(), 0);
}

// A copied branch whose step has a name, pasted through the view's commands:
// the pasted step takes a free number and the name as its relay's device
// comment; undo gives that relay the comment it had before (none, or one
// typed earlier), redo the name again.
TEST_F(SfcChartViewTest, UndoOfAPastedNamedStepGivesItsRelayItsCommentBack) {
    const auto run = [this](uint32_t id) {
        const CommandMap::Handler* handler = view->Commands().FindHandler(id);
        ASSERT_NE(handler, nullptr) << id;
        (*handler)(id);
    };
    constexpr uint32_t kCopy = 57634, kPaste = 57637, kUndo = 57643, kRedo = 32796;
    for (const char* before : {"", "OLD"}) {
        SCOPED_TRACE(before);
        CDeviceCommentStore& comments = host.doc->GetDeviceComments();
        Chart().DeleteAllRows();
        ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S50\n5: T1\n6: |\n7: J0\n"));
        comments.SetComment("S50", "ABC");
        comments.SetComment("S10", before);
        view->OnInitialUpdate();
        const std::string chart = ChartToText(Chart());
        view->Editor().anchorRow = 4, view->Editor().anchorColumn = 1;
        view->Editor().endRow = 5, view->Editor().endColumn = 1;
        view->Editor().BuildSelection();
        run(kCopy);
        view->Editor().SetCursorCell(4, 3);
        run(kPaste);
        const CSFCElement* pasted = Chart().GetElement(4, 3);
        ASSERT_NE(pasted, nullptr);
        ASSERT_EQ(pasted->number, "10");
        EXPECT_EQ(comments.GetComment("S10"), "ABC");
        run(kUndo);
        EXPECT_EQ(ChartToText(Chart()), chart);
        EXPECT_EQ(comments.GetComment("S10"), before);
        EXPECT_EQ(comments.GetComment("S50"), "ABC");
        run(kRedo);
        ASSERT_NE(Chart().GetElement(4, 3), nullptr);
        EXPECT_EQ(comments.GetComment("S10"), "ABC");
        run(kUndo);
        EXPECT_EQ(comments.GetComment("S10"), before);
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST_F(SfcChartViewTest, FindMovesTheCursorToTheNodeAndReplaceChangesTheBlocks) {
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n7: IL\n"));
    BuildRows(*Chart().GetLadderBlockAt(4, 1), {". X:X000 - - (:M1010 .", ". . . . . ."});
    view->OnInitialUpdate();
    view->SendFind({1, "m1010"});
    EXPECT_EQ(view->Editor().cursorRow, 4);
    EXPECT_TRUE(ui.shown.empty());
    view->SendFind({1, "M1010"});
    EXPECT_EQ(ui.shown.size(), 1u); // searched to the end, no wrap
    view->SendFind({12, "OUT M1010"});
    EXPECT_EQ(view->Editor().cursorRow, 4);
    view->SendFind({12, "NOSUCH"});
    EXPECT_EQ(ui.shown.size(), 2u);
    view->SendReplace({1, "X0", "X1"}, ReplaceParam::InProgram);
    EXPECT_EQ(Chart().GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text, "X001");
    EXPECT_TRUE(view->CanUndo());
    view->OnUndo();
    EXPECT_EQ(Chart().GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text, "X000");
}

TEST_F(SfcChartViewTest, FindGoesOnThroughTheOtherProgramsAndReplaceReachesEveryProgram) {
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n7: IL\n"));
    BuildRows(*Chart().GetLadderBlockAt(4, 1), {". X:X000 - - (:M1010 .", ". . . . . ."});
    CBooleanProgram& ilBlock = *Chart().GetElement(7, 1)->GetILBlock();
    ilBlock.Rows() = IlRows({"LD X000", "OUT Y000"});
    const std::vector<TextEntry> ilBlockBefore = ilBlock.Rows();
    // An IL program before the chart's program, a ladder program after it.
    auto il = std::make_unique<CBooleanProgram>();
    il->Rows() = IlRows({"LD X000", "OUT Y000"});
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    BuildRows(*ladder, {". X:X000 (:Y001"});
    CLadderProgram& after = *ladder;
    CBooleanProgram& before = *il;
    auto& programs = host.doc->programs;
    programs.insert(programs.begin(), ProgramEntry{ProgramKind::IL, std::move(il), "il", 0});
    programs.push_back(ProgramEntry{ProgramKind::Ladder, std::move(ladder), "ladder", 2});
    host.doc->SetActiveProgramIndex(1);
    view->OnInitialUpdate();
    const std::string end = ToCodePage(ResourceText(61484));

    struct Step {
        const char* name;
        int32_t startRow; // the chart cursor put on (row, 1) first, 0: where it is
        int32_t mode;
        const char* text;
        int32_t cursorRow;  // the chart cursor afterwards, 0: not looked at
        int32_t hitProgram; // the program shown through the host, -1: none
        int32_t hitKind, hitRow;
        bool end;
    };
    const Step steps[] = {
        {"down: the chart's hit first", 0, 1, "X0", 4, -1, 0, 0, false},
        {"down: past the chart into the next program", 0, 1, "X0", 0, 2, ProgramKind::Ladder, 0, false},
        {"up: into the program before", 0, 0, "Y0", 0, 0, ProgramKind::IL, 1, false},
        {"down: no wrap to the first program", 0, 1, "Y0", 0, -1, 0, 0, true},
        {"from the first program: an earlier program", 4, 2, "X0", 0, 0, ProgramKind::IL, 0, false},
        {"from the first program: the chart", 1, 2, "M1010", 4, -1, 0, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        host.findHits.clear();
        ui.shown.clear();
        if (step.startRow) view->Editor().SetCursorCell(step.startRow, 1);
        view->SendFind({step.mode, step.text});
        QApplication::processEvents();
        if (step.cursorRow) {
            EXPECT_EQ(view->Editor().cursorRow, step.cursorRow);
        }
        EXPECT_EQ(ui.shown, step.end ? std::vector<std::string>{end} : std::vector<std::string>{});
        if (step.hitProgram < 0) {
            EXPECT_TRUE(host.findHits.empty());
            continue;
        }
        ASSERT_EQ(host.findHits.size(), 1u);
        EXPECT_EQ(host.findHits[0].program, step.hitProgram);
        EXPECT_EQ(host.findHits[0].kind, step.hitKind);
        EXPECT_EQ(host.findHits[0].row, step.hitRow);
    }

    // Replace in every program: the chart's ladder block, both other
    // programs; the chart's IL block stays byte for byte. One report names
    // each program changed with its places.
    ui.shown.clear();
    view->SendReplace({1, "X0", "X5"}, ReplaceParam::All);
    EXPECT_EQ(Chart().GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text, "X005");
    EXPECT_EQ(DescribeRows(after), std::vector<std::string>{". X:X005 (:Y001"});
    EXPECT_EQ(before.Rows()[0].text, "LD X005");
    EXPECT_EQ(ilBlock.Rows(), ilBlockBefore);
    std::string places;
    for (const ProgramEntry& entry : programs)
        places += (places.empty() ? "" : ", ") + FormatMessageArgs(ReplaceAllText::ProgramPlaces, {entry.name, 1});
    EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageText(ReplaceAllText::Changed, places)});
    // The chart's undo takes back its own part, redo makes it again; each
    // other program keeps its part for its own undo.
    view->OnUndo();
    EXPECT_EQ(Chart().GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text, "X000");
    EXPECT_EQ(DescribeRows(after), std::vector<std::string>{". X:X005 (:Y001"});
    EXPECT_EQ(before.Rows()[0].text, "LD X005");
    EXPECT_EQ(host.doc->pendingUndo.Take(&after).size(), 1u);
    EXPECT_EQ(host.doc->pendingUndo.Take(&before).size(), 1u);
    view->OnRedo();
    EXPECT_EQ(Chart().GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text, "X005");
}

// A chart whose last row is 60 on pages of 200 x 218 mm without margins.
class SfcChartPrintTest : public SfcChartViewTest {
protected:
    void SetUp() override {
        SfcChartViewTest::SetUp();
        ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S10 . J0\n5: T1\n6: |\n60: E0\n"));
        host.doc->SetStepComment("S10", "mixer");
        view->OnInitialUpdate();
        PrintSettings& settings = host.records.printSettings;
        settings.fTopMargin = settings.fBottomMargin = 0.0f;
        settings.szHeader = {"SFC", "", ""};
        settings.szFooter = {"", ToCodePage(ResourceText(61624)), ""};
    }
    // The current printer writes a PDF file of 200 x 218 mm sheets.
    QString PrintToPdf(const char* name) {
        const QString path = dir.filePath(QLatin1String(name));
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QSizeF(200, 218), QPageSize::Millimeter));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer.setOutputFileName(path);
        return path;
    }

    // The job's pages on white 200 x 218 mm sheets of 100 dots per inch.
    std::vector<QImage> PageImages() {
        auto sheet = [] {
            QImage image(788, 859, QImage::Format_RGB32);
            image.setDotsPerMeterX(3937);
            image.setDotsPerMeterY(3937);
            image.fill(Qt::white);
            return image;
        };
        std::vector<QImage> sheets;
        QImage current = sheet();
        QPainter painter(&current);
        const int drawn = PrintJobWithPainter(view->PrintJob(), painter, [&] {
            painter.end();
            sheets.push_back(current);
            current = sheet();
            return painter.begin(&current);
        });
        painter.end();
        if (drawn > 0) sheets.push_back(current);
        return sheets;
    }

    QTemporaryDir dir;
};

TEST_F(SfcChartPrintTest, LastRowSixtyPrintsThreePdfPagesAtZoomOne) {
    view->OnZoomIn();
    const QString path = dir.filePath("chart.pdf");
    {
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QSizeF(200, 218), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_EQ(PrintJobOnDevice(view->PrintJob(), pdf), 3);
    }
    EXPECT_FLOAT_EQ(SfcZoomFactor(), 1.1f); // the zoom is put back
    EXPECT_EQ(view->PrintJob().Layout().gridColumns, 7);
    EXPECT_EQ(PrintedPdfPageCount(path), 3);
    EXPECT_TRUE(PrintedPdfHasText(path));
    // The pages as pictures, as the printer gets them: the third holds only
    // its bands.
    const std::vector<QImage> pages = PageImages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FLOAT_EQ(SfcZoomFactor(), 1.1f);
    EXPECT_GT(DarkPixelCount(pages[0]), DarkPixelCount(pages[2]));
    QLabel sheet;
    sheet.setPixmap(QPixmap::fromImage(pages[0]));
    sheet.resize(pages[0].size());
    EXPECT_FALSE(SaveScreenshot(sheet, "sfc_print_page").isEmpty());
}

// A centre header too long for its third of the band is printed whole on
// several lines, at a readable size, within the middle third of the page and
// above the chart, which starts lower; the short left one keeps its line and
// the band's font.
TEST_F(SfcChartPrintTest, ALongCentreHeaderFitsTheMiddleThirdOfThePage) {
    const QString header = QStringLiteral(
        "Plant 7 north hall conveyor line B motor start interlock and emergency stop test sheet rev 123");
    ASSERT_EQ(header.size(), 94);
    const auto printA4 = [this](const char* name) {
        const QString path = dir.filePath(QLatin1String(name));
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_GT(PrintJobOnDevice(view->PrintJob(), pdf), 0);
        return PdfWords(path);
    };
    const std::vector<PdfWord> alone =
        PdfWordsSpelling(printA4("short_header.pdf"), 1, QStringLiteral("SFC"));
    ASSERT_EQ(alone.size(), 1u);
    host.records.printSettings.szHeader = {"SFC", header.toStdString(), ""};
    const std::vector<PdfWord> words = printA4("long_header.pdf");
    // The chart starts below the header's last line.
    ExpectCentreHeaderWrappedInTheMiddleThird(words, 1, header, QStringLiteral("SFC"),
                                              alone[0].yMax - alone[0].yMin, kPageBandReadablePercent);
    // The first page as a picture, to look at.
    const std::vector<QImage> pages = PageImages();
    ASSERT_FALSE(pages.empty());
    QLabel sheet;
    sheet.setPixmap(QPixmap::fromImage(pages[0]));
    sheet.resize(pages[0].size());
    EXPECT_FALSE(SaveScreenshot(sheet, "sfc_long_header_page").isEmpty());
}

// Command 32881 asks message 62855 while the print-confirm flag is 1 and
// prints only on Yes; with the flag at 0 it prints without asking.
TEST_F(SfcChartPrintTest, PrintCommandAsksWhileConfirmIsOn) {
    view->MakeCommandTarget();
    struct Case {
        const char* what;
        int32_t confirm;
        std::deque<int> answers;
        size_t questions;
        int pages; // -1: no file written
    };
    const Case cases[] = {
        {"asked, No", 1, {MsgBox::IdNo}, 1, -1},
        {"asked, Yes", 1, {MsgBox::IdYes}, 1, 3},
        {"not asked", 0, {}, 0, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = PrintToPdf(("command" + std::to_string(n++) + ".pdf").c_str());
        ui.shown.clear();
        ui.answers = c.answers;
        view->SetPrintConfirm(c.confirm);
        EXPECT_TRUE(host.router.Execute(32881));
        ASSERT_EQ(ui.shown.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(ui.shown[0], ResourceString(62855));
        }
        EXPECT_EQ(PrintedPdfPageCount(pdf), c.pages);
        EXPECT_EQ(view->PrintConfirm(), c.confirm);
        EXPECT_EQ(host.print.m_bPrinting, 0);
    }
}

// A locked project or program prints its pages blank: no rows, no bands.
TEST_F(SfcChartPrintTest, ALockedProgramPrintsBlankPages) {
    struct Case {
        const char* what;
        bool editable;
        int32_t projectPassword;
        int32_t identificationCode;
        bool blank;
    };
    const Case cases[] = {
        {"open", true, LockState::None, LockState::None, false},
        {"project password unlocked", true, LockState::Unlocked, LockState::Unlocked, false},
        {"program locked", false, LockState::None, LockState::None, true},
        {"project password in force", true, LockState::Locked, LockState::None, true},
        {"identification code in force", true, LockState::None, LockState::Locked, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.editable = c.editable;
        host.records.projectPassword.state = c.projectPassword;
        host.records.identificationCode.state = c.identificationCode;
        const std::vector<QImage> pages = PageImages();
        ASSERT_EQ(pages.size(), 3u);
        int dark = 0;
        for (const QImage& page : pages)
            dark += DarkPixelCount(page);
        EXPECT_EQ(dark == 0, c.blank) << dark;
    }
}

// In a list mode the chart view prints the list: the list's layout runs and
// the chart's zoom is never touched.
TEST_F(SfcChartPrintTest, AListModePrintsTheListInstead) {
    view->OnZoomIn();
    const std::vector<QImage> chart = PageImages();
    EXPECT_EQ(host.print.m_nPrintLineUnit, 0);
    host.doc->GetDeviceComments().SetComment("X0", "start");
    host.print.m_bPrintComments = 1;
    const std::vector<QImage> list = PageImages();
    EXPECT_GT(host.print.m_nPrintLineUnit, 0);
    ASSERT_FALSE(list.empty());
    EXPECT_NE(list[0], chart[0]);
    EXPECT_GT(DarkPixelCount(list[0]), 0);
    EXPECT_FLOAT_EQ(SfcZoomFactor(), 1.1f);
    host.print.m_bPrintComments = 0;
}

// A right click in the chart opens menu 134; paste waits for a copy, the
// editing items are grayed while monitoring, and a chosen item runs on the
// view.
TEST_F(SfcChartViewTest, ARightClickOpensTheChartMenu) {
    Show();
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n"));
    view->Refresh();
    struct Case {
        const char* what;
        bool monitoring;
        const char* choose; // the item to run, or none
        std::map<QString, bool> enabled;
    };
    const Case cases[] = {
        {"editing", false, "32848", {{"32847", true}, {"32849", false}, {"32851", true}, {"33038", true}}},
        {"after the copy", false, nullptr, {{"32849", true}}},
        {"monitoring",
         true,
         nullptr,
         {{"32847", false}, {"32849", false}, {"32853", false}, {"33038", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.online.monitoring = c.monitoring;
        bool opened = false;
        QStringList items;
        std::map<QString, bool> enabled;
        QTimer::singleShot(100, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            opened = menu->objectName() == QStringLiteral("134");
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                items << action->objectName();
                enabled[action->objectName()] = action->isEnabled();
                if (c.choose && action->objectName() == QString::fromLatin1(c.choose)) chosen = action;
            }
            if (!c.monitoring && !c.choose) SaveScreenshot(*menu, QStringLiteral("sfc_chart_popup_menu"));
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        view->Editor().ClearSelection();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
        if (c.choose) {
            // Copy needs a selection: the cursor cell.
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
            QTest::mouseMove(view->viewport(), CellCentre(2, 1));
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
        }
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, CellCentre(2, 1));
        ASSERT_TRUE(opened);
        EXPECT_EQ(items,
                  (QStringList{"32847", "32848", "32849", "32851", "32850", "32852", "32853", "33038"}));
        for (const auto& [id, on] : c.enabled)
            EXPECT_EQ(enabled[id], on) << id.toStdString();
    }
    host.online.monitoring = false;
}

TEST_F(SfcChartViewTest, CtrlFOpensTheFindWindowWithAnEmptyText) {
    Show();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(host.findAllPresets, std::vector<std::string>{""});
}

// With the margins a project starts with, the chart of every page starts
// below the header, whole: a white gap under the header's text, and the
// chart drawn as it is without any header text.
TEST_F(SfcChartPrintTest, EveryPageStartsBelowItsHeaderWhole) {
    host.records.printSettings.Reset();
    ASSERT_TRUE(ChartFromText(Chart(), "1: I0\n2: T0\n3: |\n4: S10 . J0\n5: T1\n6: |\n31: S20\n"));
    host.records.printSettings.szHeader = {"", "", ""};
    const std::vector<QImage> bare = PrintJobPageImages(view->PrintJob(), 300);
    host.records.printSettings.szHeader = {"SFC chart header", "", "SFC"};
    const std::vector<QImage> pages = PrintJobPageImages(view->PrintJob(), 300);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(bare.size(), 2u);
    // A row of pixels with any ink on it, however light.
    auto rowDark = [](const QImage& page, int y) {
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    for (size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        int headerEnd = 0;
        while (headerEnd < pages[n].height() && !rowDark(pages[n], headerEnd))
            ++headerEnd;
        while (headerEnd < pages[n].height() && rowDark(pages[n], headerEnd))
            ++headerEnd;
        int chartTop = 0;
        while (chartTop < bare[n].height() && !rowDark(bare[n], chartTop))
            ++chartTop;
        EXPECT_GE(chartTop - headerEnd, 12) << "less than a millimetre under the header";
        const QRect below(0, headerEnd, pages[n].width(), pages[n].height() - headerEnd);
        EXPECT_TRUE(pages[n].copy(below) == bare[n].copy(below)) << "the header hides part of the chart";
    }
    QLabel sheet;
    sheet.setPixmap(QPixmap::fromImage(pages[0].copy(0, 0, pages[0].width(), pages[0].height() / 4)));
    sheet.resize(pages[0].width(), pages[0].height() / 4);
    EXPECT_FALSE(SaveScreenshot(sheet, "sfc_print_page_top").isEmpty());
}

} // namespace
} // namespace qv::test
