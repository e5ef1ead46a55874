/*
 * Drives a ladder print job through its whole life and checks what it builds on the way: the list
 * of print rows, the steps beside them, the page count and the texts drawn. Prepare takes the
 * program and the settings, BeginPrinting works out the geometry and the last page, PrintPage
 * draws the page set in nCurPage, and EndPrinting or Cancel closes the job. The job works from a
 * print list of its own, so several tests compare the source program before and after. Scale, slot
 * texts and step texts are also checked directly, without a job.
 */
#include "editors/ladder/LadderPrintJob.h"

#include "document/PrintSettings.h"
#include "editors/ladder/LadderPrintPage.h"
#include "print/PrintJobInfo.h"
#include "support/LadderRowText.h"
#include "support/RecordingDrawContext.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildRows;
using test::DescribeRow;
using test::DescribeRows;
using Rows = std::vector<std::string>;

// An empty row that ends a program. It does not appear in the expected print lists, and a program
// holding nothing else is refused as empty.
constexpr const char* kLadderPrintJobTrailing = ". . . . . . . . . . . .";

// A program of three networks: a commented one, a wide one that wraps and
// a last one, with their steps compiled.
void BuildSample(CLadderProgram& program) {
    // Rows count from 0, comment rows included, so the output comment is row 3 and the trailing
    // row is 7. Row 4 has eleven cells after its leading one, one more than a print row holds,
    // which is why it wraps.
    BuildRows(program, {"*first network", ". X:X0| - - - - - - - - (:Y0", ". X:X1 . . . . . . . . .",
                        "<wide output", ". X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 X:X11 (:Y1", "*last",
                        ". X:X12 - - - - - - - - (:Y2", kLadderPrintJobTrailing});
    // Each entry holds a network's first and last row, then its first and last step: {3, 4, 4, 15}
    // is rows 3 to 4 with steps 4 to 15. A network's first row may be a comment row, as all three
    // are here.
    program.compiledNetworks = {{0, 2, 0, 3}, {3, 4, 4, 15}, {5, 6, 16, 17}};
    program.commentDisplayFlags = {1, 1, 1, 0};
}

// The size is 10 mm less each way than an A4 sheet of 210 x 297 mm.
PrintJobInfo A4() {
    PrintJobInfo info;
    info.pageWidthMm = 200;
    info.pageHeightMm = 287;
    return info;
}

struct JobRun {
    Rows printRows;
    PrintStepMap steps;
    int32_t pages = 0;
};

// Takes one job from Prepare to EndPrinting and returns copies of what it produced. A refusal by
// Prepare returns the empty JobRun, so its page count stays 0.
JobRun RunJob(CLadderProgram& program, const PrintSettings& settings) {
    LadderPrintJob job;
    LadderPrintRequest request;
    request.program = &program;
    request.settings = &settings;
    JobRun run;
    if (!job.Prepare(request)) return run;
    test::RecordingDrawContext dc;
    PrintJobInfo info = A4();
    job.BeginPrinting(dc, info);
    // The rows and steps are copied while the job is still active, because EndPrinting closes it.
    for (const auto& row : job.PrintProgram().rows)
        run.printRows.push_back(std::to_string(row->rowNumber) + " " + DescribeRow(*row));
    run.steps = job.StepMap();
    run.pages = info.nMaxPage;
    for (info.nCurPage = 1; info.nCurPage <= info.nMaxPage; ++info.nCurPage)
        job.PrintPage(dc, info);
    job.EndPrinting(dc, info);
    EXPECT_FALSE(job.Active());
    return run;
}

// The wide row splits into nine contacts with a >:000 mark and a second row that opens with the
// same mark and carries X11 and the coil. An output comment goes directly above the row with its
// coil, so with comments on it lands between the two halves, as print row 4.
TEST(LadderPrintJob, PrintListFollowsTheCommentChoicesAndKeepsStepsBesideTheirNetworks) {
    struct Case {
        const char* name;
        bool blockComments, outputComments;
        Rows rows;
        // Pairs a print row with the step shown there, using the network's first element row and
        // not its comment. The wide network starts at program row 3, which is print row 2 without
        // comments, hence {2, 4}. The closing entry holds 18, one past the last step 17; its row
        // is 8 in both cases, although the shorter list has only five rows.
        PrintStepMap steps;
    } cases[] = {
        {"comments left out",
         false,
         false,
         {"0 . X:X0| - - - - - - - - (:Y0", "1 . X:X1 . . . . . . . . .",
          "2 . X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 >:000", "3 . >:000 X:X11 - - - - - - - (:Y1",
          "4 . X:X12 - - - - - - - - (:Y2"},
         {{0, 0}, {2, 4}, {4, 16}, {8, 18}}},
        {"all comments",
         true,
         true,
         {"0 *first network", "1 . X:X0| - - - - - - - - (:Y0", "2 . X:X1 . . . . . . . . .",
          "3 . X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 >:000", "4 <wide output",
          "5 . >:000 X:X11 - - - - - - - (:Y1", "6 *last", "7 . X:X12 - - - - - - - - (:Y2"},
         {{1, 0}, {3, 4}, {7, 16}, {8, 18}}},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildSample(program);
        const Rows before = DescribeRows(program);
        const auto networks = program.compiledNetworks;
        PrintSettings settings;
        settings.bBlockComments = c.blockComments;
        settings.bOutputComments = c.outputComments;
        const JobRun run = RunJob(program, settings);
        EXPECT_EQ(run.printRows, c.rows) << c.name;
        EXPECT_EQ(run.steps, c.steps) << c.name;
        EXPECT_EQ(run.pages, 1) << c.name;
        // The program is the same after the job: rows, numbering, lists, flags.
        EXPECT_EQ(DescribeRows(program), before) << c.name;
        // Print rows are numbered from 0 in their own list, so a job that renumbered the program's
        // rows instead would show up here.
        for (size_t i = 0; i < program.rows.size(); ++i)
            EXPECT_EQ(program.rows[i]->rowNumber, int32_t(i)) << c.name;
        EXPECT_EQ(program.compiledNetworks, networks) << c.name;
        EXPECT_EQ(program.commentDisplayFlags, (std::array<int32_t, 4>{1, 1, 1, 0})) << c.name;
    }
}

// Cancelling after Prepare, before any printing call, must empty the print list and leave the
// program as it was.
TEST(LadderPrintJob, CancelledJobLeavesNothingBehind) {
    CLadderProgram program;
    BuildSample(program);
    const Rows before = DescribeRows(program);
    PrintSettings settings;
    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare({&program, &settings}));
    EXPECT_TRUE(job.Active());
    job.Cancel();
    EXPECT_FALSE(job.Active());
    EXPECT_TRUE(job.PrintProgram().rows.empty());
    EXPECT_EQ(DescribeRows(program), before);
}

TEST(LadderPrintJob, RefusesWhatCannotPrint) {
    struct Case {
        const char* name;
        Rows rows;
        // In centimetres. A top margin of 27 takes 270 of the 287 mm; the 15 mm bottom margin and
        // two extra margins of 5 mm then leave less than nothing.
        float topMargin;
        const char* message; // empty: no refusal
        int32_t pages;
    } cases[] = {
        {"a program of its trailing row only",
         {kLadderPrintJobTrailing},
         1.5f,
         "梯形图程序为空,无法打印!",
         0},
        {"margins leaving no room",
         {". X:X0 (:Y0", kLadderPrintJobTrailing},
         27.0f,
         "页边距太大,页面放不下一行梯形图!",
         0},
        {"ordinary", {". X:X0 (:Y0", kLadderPrintJobTrailing}, 1.5f, "", 1},
    };
    for (const Case& c : cases) {
        test::ScriptedUiServices ui;
        CLadderProgram program;
        BuildRows(program, c.rows);
        PrintSettings settings;
        settings.fTopMargin = c.topMargin;
        const JobRun run = RunJob(program, settings);
        EXPECT_EQ(run.pages, c.pages) << c.name;
        if (*c.message == 0) {
            EXPECT_TRUE(ui.shown.empty()) << c.name;
        } else {
            // An assertion that stops the test, since the next line reads the first message and
            // needs it to exist.
            ASSERT_EQ(ui.shown.size(), 1u) << c.name;
            EXPECT_EQ(ui.shown[0], std::string(c.message)) << c.name;
        }
    }
}

TEST(LadderPrintJob, PagesFollowThePrintableHeight) {
    struct Case {
        const char* name;
        int32_t elementRows;
        // An element comment gives each row a second line while the page still holds 23. The 24
        // rows then need 48 lines, which takes three pages instead of two.
        bool elementComments;
        int32_t linesPerPage, pages;
    } cases[] = {
        {"one page", 23, false, 23, 1},
        {"one row more", 24, false, 23, 2},
        {"element comments halve the page", 24, true, 23, 3},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        Rows rows(size_t(c.elementRows), ". X:X0 - - - - - - - - (:Y0");
        rows.push_back(kLadderPrintJobTrailing);
        BuildRows(program, rows);
        PrintSettings settings;
        settings.bElementComments = c.elementComments;
        LadderPrintJob job;
        ASSERT_TRUE(job.Prepare({&program, &settings}));
        test::RecordingDrawContext dc;
        PrintJobInfo info = A4();
        job.BeginPrinting(dc, info);
        EXPECT_EQ(job.LinesPerPage(), c.linesPerPage) << c.name;
        EXPECT_EQ(info.nMaxPage, c.pages) << c.name;
    }
}

TEST(LadderPrintJob, GeometryPlacesTheWindowBetweenTheMarginsAtOneScale) {
    PrintSettings settings; // margins 1.5 cm
    // At 254 dots an inch a millimetre is 10 pixels, so the page is 2000 x 2870 pixels and each
    // margin 150. The origin's y of 200 is the top margin plus the extra 5 mm.
    const LadderPrintGeometry g = ComputeLadderPrintGeometry(200, 287, {254, 254}, settings, false);
    EXPECT_EQ(g.extraMarginMm, 5);
    // The 1700 device pixels between the margins over 950 units, the same
    // scale downwards, so a cell and its texts keep their screen
    // proportions: 287 - 15 - 15 - 2 x 5 mm = 2470 pixels hold 1380 units.
    EXPECT_EQ(g.windowWidth, 950);
    EXPECT_DOUBLE_EQ(g.scaleX, 1700.0 / 950);
    EXPECT_DOUBLE_EQ(g.scaleY, g.scaleX);
    EXPECT_EQ(g.printableHeight, 1380);
    EXPECT_EQ(g.origin, (Point{150, 200}));
    // The last argument selects the wider window of 1004 units and takes 50 more pixels at the
    // top: the origin moves from 200 to 250 and the height falls from 2470 to 2420 pixels.
    const LadderPrintGeometry sfc = ComputeLadderPrintGeometry(200, 287, {254, 254}, settings, true);
    EXPECT_EQ(sfc.windowWidth, 1004);
    EXPECT_DOUBLE_EQ(sfc.scaleX, 1700.0 / 1004);
    EXPECT_DOUBLE_EQ(sfc.scaleY, sfc.scaleX);
    EXPECT_EQ(sfc.printableHeight, int32_t(2420 / (1700.0 / 1004)));
    EXPECT_EQ(sfc.origin, (Point{150, 250}));
    // Pixels taller than wide: one unit is as long on paper both ways.
    const LadderPrintGeometry tall = ComputeLadderPrintGeometry(200, 287, {254, 508}, settings, false);
    EXPECT_DOUBLE_EQ(tall.scaleY, 2 * tall.scaleX);
    EXPECT_EQ(tall.printableHeight, g.printableHeight);
    // A wider left margin moves the window and narrows it; margins that
    // leave no width leave no room.
    settings.fLeftMargin = 5;
    // The left margin is now 500 pixels, leaving 2000 - 500 - 150 = 1350. The window keeps its 950
    // units, so the scale shrinks.
    const LadderPrintGeometry wide = ComputeLadderPrintGeometry(200, 287, {254, 254}, settings, false);
    EXPECT_DOUBLE_EQ(wide.scaleX, 1350.0 / 950);
    EXPECT_EQ(wide.origin, (Point{500, 200}));
    settings.fLeftMargin = 10;
    settings.fRightMargin = 10;
    // Two margins of 1000 pixels use up all 2000, and the lack of width is reported as a printable
    // height of 0.
    EXPECT_EQ(ComputeLadderPrintGeometry(200, 287, {254, 254}, settings, false).printableHeight, 0);
}

// The field turns into a page number when it is the whole slot text; with another character in
// front it prints unchanged. Step numbers are padded to four digits, and longer ones are not cut.
TEST(LadderPrintPage, SlotTextsAndStepNumbersAsPrinted) {
    EXPECT_EQ(PrintSlotTextForPage(std::string("页码#"), 3), std::string("页码 3"));
    EXPECT_EQ(PrintSlotTextForPage(std::string("第页码#"), 3), std::string("第页码#"));
    EXPECT_EQ(PrintSlotTextForPage("", 3), "");
    EXPECT_EQ(PrintStepText(7), "0007");
    EXPECT_EQ(PrintStepText(0), "0000");
    EXPECT_EQ(PrintStepText(12345), "12345");
}

// A project keeps the page-number field as the language that wrote it gave
// it; printed in any language, it is the page number of the language that
// prints.
TEST(LadderPrintPage, ThePageNumberFieldOfEveryLanguageIsThePageNumber) {
    const char* fields[] = {"页码#", "Page #", "頁碼#"}; // as each language writes it
    const struct {
        int32_t language;
        const char* utf8; // page 3 as it prints
    } printed[] = {{GlossiaSimplifiedChinese, "页码 3"},
                   {GlossiaEnglish, "Page 3"},
                   {GlossiaTraditionalChinese, "頁碼 3"}};
    for (const auto& language : printed) {
        test::InterfaceLanguageScope scope(language.language);
        for (int32_t writer = 0; writer < 3; ++writer) {
            EXPECT_EQ(PrintSlotTextForPage(fields[writer], 3), language.utf8)
                << "written in " << writer << ", printed in " << language.language;
        }
        // Text after the field also keeps it from being replaced, in each language.
        EXPECT_EQ(PrintSlotTextForPage("Page #2", 3), "Page #2");
    }
}

TEST(LadderPrintPage, PageShowsItsStepsHeaderAndFooter) {
    CLadderProgram program;
    // Twenty-three rows a page: the last network starts on page 2.
    Rows rows(27, ". X:X0 - - - - - - - - (:Y0");
    rows.push_back(kLadderPrintJobTrailing);
    BuildRows(program, rows);
    // With 23 rows a page, page 1 ends at row 22. The third network runs from row 2 to row 23 and
    // so crosses the break, while the last one starts at row 24, on page 2.
    program.compiledNetworks = {{0, 0, 0, 2}, {1, 1, 3, 5}, {2, 23, 6, 40}, {24, 26, 41, 45}};
    PrintSettings settings;
    settings.szHeader = {std::string("页码#"), "center", ""};
    settings.szFooter = {"", std::string("页码#"), "right"};
    LadderPrintJob job;
    ASSERT_TRUE(job.Prepare({&program, &settings}));
    test::RecordingDrawContext dc;
    PrintJobInfo info = A4();
    job.BeginPrinting(dc, info);
    ASSERT_EQ(info.nMaxPage, 2);
    struct Case {
        int32_t page;
        Rows present, absent;
    } cases[] = {
        {1,
         {"0000", "0003", "0006", std::string("页码 1"), "center", "right"},
         {"0041", std::string("页码 2")}},
        // The network of step 6 began on page 1: no step beside its later rows.
        {2, {"0041", std::string("页码 2")}, {"0000", "0006", std::string("页码 1")}},
    };
    for (const Case& c : cases) {
        // A fresh context for each page keeps the texts of one page out of the checks on the
        // other.
        test::RecordingDrawContext page;
        info.nCurPage = c.page;
        job.PrintPage(page, info);
        for (const std::string& text : c.present)
            EXPECT_NE(std::find(page.texts.begin(), page.texts.end(), text), page.texts.end())
                << c.page << ": " << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(std::find(page.texts.begin(), page.texts.end(), text), page.texts.end())
                << c.page << ": " << text;
        // Every state the page saved on the context must have been restored.
        EXPECT_EQ(page.SavedDepth(), 0u);
    }
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST(LadderPrintPage, LadderBlockShowsItsOwnerAboveEachPage) {
    struct Case {
        // For the kinds marked as shown, the title number 20 is drawn with an S in front; for 3
        // and -1 that text must not appear.
        int32_t kind;
        bool shown;
    } cases[] = {{0, true}, {1, true}, {2, true}, {22, true}, {3, false}, {-1, false}};
    for (const Case& c : cases) {
        CLadderProgram program(ProgramSfcBlock);
        BuildRows(program, {". X:X0 - - (:Y0", ". . . . . . ."});
        PrintSettings settings;
        LadderPrintRequest request{&program, &settings};
        request.title = {c.kind, "20"};
        LadderPrintJob job;
        ASSERT_TRUE(job.Prepare(request));
        test::RecordingDrawContext dc;
        // The scale expected below is for 96 pixels an inch: 200 mm truncates to 755 pixels and
        // each 15 mm margin to 56, leaving 643 for the 1004 units. Each length is truncated before
        // the subtraction, so rounding only the result could differ.
        PrintJobInfo info = A4();
        job.BeginPrinting(dc, info);
        // The wider page of a block holds 1004 units between the same margins.
        EXPECT_DOUBLE_EQ(job.Geometry().scaleX, (int32_t(200 * 96 / 25.4) - 2 * int32_t(15 * 96 / 25.4)) /
                                                    double(kPrintPageWidthSfcBlock));
        test::RecordingDrawContext page;
        job.PrintPage(page, info);
        const auto& texts = page.texts;
        const bool found = std::find(texts.begin(), texts.end(), "S20") != texts.end();
        EXPECT_EQ(found, c.shown) << c.kind;
    }
}

} // namespace
} // namespace qv
