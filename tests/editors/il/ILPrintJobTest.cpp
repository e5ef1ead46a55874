/*
 * Prints IL programs into a recording draw context and compares the texts drawn on each page with
 * the rows they come from. A test gives the rig its rows and print settings, then Run takes the
 * job through BeginPrinting, one PrintPage for each page and EndPrinting. Page metrics, step
 * ranges and the splitting of long rows are also tested through their own functions, without a
 * job. Lengths are in tenths of a millimetre and y grows upwards, so positions down the page are
 * negative.
 */
#include "editors/il/ILPrintJob.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "document/ProjectRecords.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILPrintCommands.h"
#include "editors/il/ILPrintLineLayout.h"
#include "editors/il/ILPrintMetrics.h"
#include "editors/il/ILPrintRows.h"
#include "print/ListPageDrawing.h"
#include "print/PrintJobInfo.h"
#include "support/RecordingDrawContext.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/print/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace qv {
namespace {

using ILPrintJobTexts = std::vector<std::string>;

// The step count moves the numbering of the rows after it: a MOV of 5 steps printed as step 1
// makes the next statement step 6.
TextEntry ILPrintJobStatement(const std::string& text, int32_t steps = 1) {
    return TextEntry{steps, BoolRowStatement, text, 0};
}
// Comment rows carry -1 instead of a step count and are skipped by the numbering, so a statement
// after a comment still gets the next step number.
TextEntry ILPrintJobComment(int32_t kind, const std::string& text) {
    return TextEntry{-1, kind, text, 0};
}

// An IL editor over one program, the frame's print settings and state, and a
// job whose comment toggle is the view's: it flips the program's flag and
// rebuilds the grid.
struct PrintRig {
    test::FakeILEditorHost host;
    ILEditor editor{host};
    test::FakePrintHost frame;
    bool projectLocked = false;
    int32_t toggles = 0;
    // Both callbacks capture this, so the rig has to stay where it was built. They read its
    // members when called, which lets a test set projectLocked after construction.
    ILPrintJob job{editor, frame, {[this] { Toggle(); }, [this] { return projectLocked; }}};
    // Grid comment flag seen by each page while it printed.
    std::vector<int32_t> commentsShownWhilePrinting;

    PrintRig() {
        // With empty header and footer texts, the recorded texts are those of the rows alone.
        frame.settings.szHeader = {};
        frame.settings.szFooter = {};
    }
    // The flag and the grid have to change together, since the job reads its rows from the grid.
    // The counter lets tests see whether the job touched the display at all.
    void Toggle() {
        host.program.commentsShown ^= 1;
        editor.RefreshList(0, 0);
        ++toggles;
    }
    void SetRows(std::vector<TextEntry> rows, int32_t commentsShown) {
        host.program.Rows() = std::move(rows);
        host.program.commentsShown = commentsShown;
        // The rows were replaced behind the grid's back, so it has to be rebuilt before a job
        // reads it.
        editor.RefreshList(0, 0);
    }
    // Each statement takes one step and one printed line, so the count is also the number of lines
    // needed, without the end row.
    void Statements(int32_t count) {
        std::vector<TextEntry> rows;
        for (int32_t i = 0; i < count; ++i)
            rows.push_back(ILPrintJobStatement("LD X" + std::to_string(i)));
        SetRows(std::move(rows), 0);
    }
    // The first option also puts the end row on paper, the line that shows the step number after
    // the last statement. Tests that count rows have to add one for it.
    void Options(bool lineComments, bool outputComments) {
        frame.settings.bBlockComments = lineComments ? 1 : 0;
        frame.settings.bOutputComments = outputComments ? 1 : 0;
    }
    // The texts drawn on each page of a whole job on the page size.
    std::vector<ILPrintJobTexts> Run(test::RecordingDrawContext& dc, int32_t widthMm = 210,
                                     int32_t heightMm = 297) {
        PrintJobInfo info;
        info.pageWidthMm = widthMm;
        info.pageHeightMm = heightMm;
        // Has to run before the loop, because it fills in the nMaxPage that the loop counts to.
        job.BeginPrinting(dc, info);
        std::vector<ILPrintJobTexts> pages;
        for (int32_t page = 1; page <= info.nMaxPage; ++page) {
            info.nCurPage = page;
            // Only the texts are cleared for each page. The call log runs on through the job, so
            // CallsStartingWith returns the calls of all pages in drawing order.
            dc.texts.clear();
            job.PrintPage(dc, info);
            // Read before EndPrinting, while a temporary change of the comment display is still in
            // force.
            commentsShownWhilePrinting.push_back(editor.Grid().CommentsShown());
            pages.push_back(dc.texts);
        }
        job.EndPrinting(dc, info);
        return pages;
    }
    std::vector<ILPrintJobTexts> Run() {
        test::RecordingDrawContext dc;
        return Run(dc);
    }
};

ILPrintJobTexts AllTexts(const std::vector<ILPrintJobTexts>& pages) {
    ILPrintJobTexts all;
    for (const ILPrintJobTexts& page : pages)
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

bool Contains(const ILPrintJobTexts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ILPrintMetrics, PageLessMarginsAndBands) {
    struct Case {
        int32_t widthMm, heightMm;
        float top, bottom, right, left;
        int32_t w, p, b, h, l;
    };
    // In the first case the width is 2100 - 300 = 1800 and the band is 2970 / 50 = 59. The height
    // is 2970 - 300 - 2 * 59 = 2552, and at 48 a line that gives 53 whole lines. The last case
    // comes out at exactly 500 - 480 - 20 = 0.
    const Case cases[] = {
        {210, 297, 1.5f, 1.5f, 1.5f, 1.5f, 1800, 2970, 59, 2552, 53},
        // Each margin is cut to whole 0.1 mm: 1.29 cm is 128.99... units.
        {200, 287, 2.0f, 1.0f, 0.5f, 1.29f, 1822, 2870, 57, 2456, 51},
        {210, 297, 0.0f, 0.0f, 0.0f, 0.0f, 2100, 2970, 59, 2852, 59},
        // Margins that leave no line.
        {210, 50, 2.0f, 2.0f, 1.0f, 1.0f, 1900, 500, 10, 80, 1},
        {210, 50, 2.4f, 2.4f, 1.0f, 1.0f, 1900, 500, 10, 0, 0},
    };
    for (const Case& c : cases) {
        PrintSettings settings;
        settings.fTopMargin = c.top;
        settings.fBottomMargin = c.bottom;
        settings.fRightMargin = c.right;
        settings.fLeftMargin = c.left;
        const ILPrintMetrics m = ComputeILPrintMetrics(c.widthMm, c.heightMm, settings);
        EXPECT_EQ(m.width, c.w) << c.widthMm << "x" << c.heightMm;
        EXPECT_EQ(m.pageHeight, c.p);
        EXPECT_EQ(m.band, c.b);
        EXPECT_EQ(m.height, c.h);
        EXPECT_EQ(m.linesPerPage, c.l);
    }
}

TEST(ILPrintJob, A4WithMarginsOfOneAndAHalfCentimetres) {
    PrintRig rig;
    rig.Statements(3);
    test::RecordingDrawContext dc;
    dc.metricsFollowFont = true; // average width half the height of 36: 18
    rig.Run(dc);
    const ILPrintMetrics& m = rig.job.Metrics();
    EXPECT_EQ(m.width, 1800);
    EXPECT_EQ(m.band, 59);
    EXPECT_EQ(m.height, 2552);
    EXPECT_EQ(rig.job.LinesPerPage(), 53);
    // 1800 units of width at 18 a character.
    EXPECT_EQ(rig.job.CharsPerLine(), 100);
    // A depth of zero means that each saved state of the context was restored by the end of the
    // job.
    EXPECT_EQ(dc.SavedDepth(), 0u);
}

TEST(ILPrintJob, PageCountFollowsPrintedRows) {
    // The lines that fit on the default A4 page with margins of 1.5 cm, as computed in the metrics
    // test.
    constexpr int32_t L = 53;
    struct Case {
        int32_t statements;
        bool lineComments;
        int32_t pages;
    };
    const Case cases[] = {
        {0, false, 1},        // header and footer only
        {1, false, 1},        //
        {L, false, 1},        //
        {L + 1, false, 2},    //
        {2 * L, false, 2},    // no blank trailing page
        {2 * L - 1, true, 2}, // the end row is the 2L-th printed row
        {2 * L, true, 3},     // the end row fills the third page
    };
    for (const Case& c : cases) {
        PrintRig rig;
        rig.Statements(c.statements);
        rig.Options(c.lineComments, false);
        const std::vector<ILPrintJobTexts> pages = rig.Run();
        EXPECT_EQ(int32_t(pages.size()), c.pages) << c.statements << " " << c.lineComments;
        // The end row counts as a printed row only when line comments are on, so 106 statements
        // become 107 rows and need a third page.
        const int32_t rows = c.statements + (c.lineComments ? 1 : 0);
        EXPECT_EQ(rig.job.PrintedRowCount(), rows);
        // Every statement once; no page is left blank but for an empty program.
        const ILPrintJobTexts all = AllTexts(pages);
        // Each statement draws "LD" once, so a row lost or repeated at a page break would change
        // this count.
        EXPECT_EQ(std::count(all.begin(), all.end(), "LD"), c.statements);
        if (rows > 0) {
            EXPECT_FALSE(pages.back().empty());
        }
    }
}

TEST(ILPrintJob, HiddenCommentsShowForTheJobOnly) {
    const std::vector<TextEntry> rows = {
        ILPrintJobComment(BoolRowBlockComment, "*start motor\r\nsecond line"),
        ILPrintJobStatement("LD X0"),
        ILPrintJobComment(BoolRowDeviceComment, ";X0=START"),
        ILPrintJobStatement("OUT Y0"),
        ILPrintJobComment(BoolRowOutputComment, "<lamp"),
        ILPrintJobStatement("END")};
    struct Case {
        bool lineComments, outputComments;
        int32_t shownBefore;
        // A job that needs hidden comments toggles twice, once to show them and once to hide them
        // again. It toggles not at all when they are already shown or when neither option asks for
        // them.
        int32_t toggles;
        ILPrintJobTexts printed;
    };
    // The device comment ";X0=START" is in no expected list. The last case has comments on display
    // but both options off, so what the grid shows does not decide what is printed.
    const Case cases[] = {
        {true,
         false,
         0,
         2,
         {"*start motor", "second line", "0", "LD", "X0", "1", "OUT", "Y0", "2", "END", "3"}},
        {false, true, 0, 2, {"0", "LD", "X0", "1", "OUT", "Y0", "<lamp", "2", "END"}},
        {false, false, 0, 0, {"0", "LD", "X0", "1", "OUT", "Y0", "2", "END"}},
        {true,
         true,
         1,
         0,
         {"*start motor", "second line", "0", "LD", "X0", "1", "OUT", "Y0", "<lamp", "2", "END", "3"}},
        {false, false, 1, 0, {"0", "LD", "X0", "1", "OUT", "Y0", "2", "END"}},
    };
    for (const Case& c : cases) {
        PrintRig rig;
        rig.SetRows(rows, c.shownBefore);
        rig.Options(c.lineComments, c.outputComments);
        const std::vector<ILPrintJobTexts> pages = rig.Run();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], c.printed) << c.lineComments << c.outputComments << c.shownBefore;
        EXPECT_EQ(rig.toggles, c.toggles);
        // The conditional operator binds more loosely than ||, so the whole chain is its
        // condition: any one of the three makes the flag 1.
        const int32_t shownForJob = c.shownBefore || c.lineComments || c.outputComments ? 1 : 0;
        // The vector has one element because the job has one page.
        EXPECT_EQ(rig.commentsShownWhilePrinting, std::vector<int32_t>{shownForJob});
        EXPECT_EQ(rig.editor.Grid().CommentsShown(), c.shownBefore) << "the display is restored";
        EXPECT_EQ(rig.frame.state.m_bPrintJobActive, 0);
    }
}

TEST(ILPrintJob, EmptyCommentLineAndDeviceCommentsStayOffPaper) {
    PrintRig rig;
    rig.SetRows({ILPrintJobComment(BoolRowBlockComment, "*note\r\n"), ILPrintJobStatement("LD X0"),
                 ILPrintJobComment(BoolRowDeviceComment, ";X0=START")},
                1);
    rig.Options(false, true);
    EXPECT_EQ(AllTexts(rig.Run()), (ILPrintJobTexts{"0", "LD", "X0"}));
    // Only LD X0 counts here: neither the block comment nor the end row is printed without the
    // first option.
    EXPECT_EQ(rig.job.PrintedRowCount(), 1);
    rig.Options(true, true);
    EXPECT_EQ(AllTexts(rig.Run()), (ILPrintJobTexts{"*note", "0", "LD", "X0", "1"}));
    // The four are "*note", the empty line, LD X0 and the end row. The empty line uses up a place
    // on the page but draws no text.
    EXPECT_EQ(rig.job.PrintedRowCount(), 4) << "the comment's empty second line is a line on paper";
}

TEST(ILPrintJob, PageNumberFieldOnlyWhenExact) {
    const std::string field = std::string("页码#");
    struct Case {
        std::string text;
        int32_t page;
        std::string printed;
    };
    // The text has to be the field and nothing else: a character before it or a space after it
    // leaves it as written, with its '#'.
    const Case cases[] = {
        {field, 3, std::string("页码3")},
        {field, 12, std::string("页码12")},
        {std::string("第页码#"), 3, std::string("第页码#")},
        {field + " ", 3, field + " "},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ILPageFieldText(c.text, c.page), c.printed) << c.text;
    {
        // An English page reads "Page 3", with the space its words need.
        test::InterfaceLanguageScope english(GlossiaEnglish);
        // The block limits the English setting to these two checks; the job printed below expects
        // Chinese page texts again.
        EXPECT_EQ(ILPageFieldText("Page #", 3), "Page 3");
        EXPECT_EQ(ILPageFieldText(field, 3), "Page 3") << "a field written in Chinese";
    }

    PrintRig rig;
    // More than the 53 lines of one page, so the page number can be seen changing from 1 to 2.
    rig.Statements(60);
    rig.frame.settings.szHeader = {field, "middle", std::string("页码# ")};
    rig.frame.settings.szFooter = {"", field, "right"};
    test::RecordingDrawContext dc;
    const std::vector<ILPrintJobTexts> pages = rig.Run(dc);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].front(), std::string("页码2"));
    EXPECT_EQ(pages[1][2], std::string("页码# "));
    // The second text from the end is the centre of the footer, as "right" is drawn last.
    EXPECT_EQ(pages[1][pages[1].size() - 2], std::string("页码2"));
    // Header at the top margin (x0, centred on x0 + W/2, x0 + 4W/5), footer
    // H + B below.
    const ILPrintJobTexts calls = dc.CallsStartingWith("textout");
    EXPECT_EQ(calls[0], "textout '" + std::string("页码1") + "' 150,-150");
    // The centre is 150 + 1800 / 2 = 1050, and half of the 48 units of text is 24, which gives
    // 1026.
    EXPECT_EQ(calls[1], "textout 'middle' 1026,-150"); // 6 characters of 8 units
    // Each Chinese character counts as two bytes, so the text is 5 * 8 = 40 wide and starts at
    // 1050 - 20 = 1030. Its y is the top margin, height and band together: 150 + 2552 + 59 = 2761.
    EXPECT_EQ(calls[calls.size() - 2], "textout '" + std::string("页码2") + "' 1030,-2761");
    // The right text starts at four fifths of the width: 150 + 1440 = 1590.
    EXPECT_EQ(calls.back(), "textout 'right' 1590,-2761");
}

// A centre header and footer too long for their third wrap onto lines of
// the print font; the statements start below the header's last line and end
// above the footer's first, and the footer's last line stays above the
// bottom margin. (Metrics follow the font: a line 36 high, a byte 18 wide.)
TEST(ILPrintJob, WrappedHeaderAndFooterLinesKeepClearOfTheStatements) {
    const std::string text =
        "Plant 7 north hall conveyor line B motor start interlock and emergency stop test sheet rev 123";
    // 94 characters of 18 units need 1692, far more than the 600 of a third of the width, so the
    // text has to wrap.
    ASSERT_EQ(text.size(), 94u);
    PrintRig rig;
    // More statements than a page can hold, so those on the first page run down to the footer and
    // the gap above it is really tested.
    rig.Statements(200);
    rig.frame.settings.szHeader = {"", text, ""};
    rig.frame.settings.szFooter = {"", text, ""};
    test::RecordingDrawContext dc;
    dc.metricsFollowFont = true;
    const std::vector<ILPrintJobTexts> pages = rig.Run(dc);
    ASSERT_GE(pages.size(), 2u);
    // The first page's texts: header lines, statements, footer lines.
    std::vector<std::pair<std::string, int32_t>> drawn;
    for (const std::string& call : dc.CallsStartingWith("textout '")) {
        // The opening "textout '" is 9 characters long, so the text starts at index 9 and ends at
        // the last quote. The y value follows the last comma, as a text may hold commas of its
        // own.
        const size_t end = call.rfind('\'');
        drawn.emplace_back(call.substr(9, end - 9), std::stoi(call.substr(call.rfind(',') + 1)));
    }
    // A header or footer piece is recognised as a part of the long text. The length limit keeps
    // out step numbers: "123" is the step of a statement and also the end of the text.
    const auto isBand = [&text](const std::pair<std::string, int32_t>& piece) {
        return piece.first.size() > 3 && text.find(piece.first) != std::string::npos;
    };
    // Despite its name, this points to the first statement text, just past the header lines, so
    // the distance from the start is the number of header lines.
    const auto header = std::find_if_not(drawn.begin(), drawn.end(), isBand);
    const auto footer = std::find_if(header, drawn.end(), isBand);
    const auto lines = header - drawn.begin();
    ASSERT_GE(lines, 2);
    // Later pages follow in the same list, so at least this many entries remain, not exactly this
    // many.
    ASSERT_GE(drawn.end() - footer, lines);
    ASSERT_LT(header, footer);
    // y grows upwards: a text's top is its y, its bottom 36 lower.
    const int32_t line = 36;
    // The statement's top may touch the bottom of the last header line but may not lie above it.
    EXPECT_LE(header->second, (header - 1)->second - line) << "the first statement";
    EXPECT_LE(footer->second, (footer - 1)->second - line) << "the last statement";
    // With a margin of 150 the lowest allowed y is -(2970 - 150) = -2820, and the bottom edge of
    // the last footer line has to stay at or above it.
    EXPECT_GE((footer + (lines - 1))->second - line, -(2970 - MarginUnits(rig.frame.settings.fBottomMargin)))
        << "the footer's last line";
}

TEST(ILPrintJob, LinesDownTheSlotsOfThePage) {
    PrintRig rig;
    rig.SetRows({ILPrintJobStatement("LD X0"), ILPrintJobStatement("MOV K10 D0", 5)}, 0);
    test::RecordingDrawContext dc; // 8 units a character: C = 225, a slot 225 wide
    rig.Run(dc);
    // The first y is the margin, the band and the drop of the text together: 150 + 59 + 9 = 218.
    // The columns start at 150, 375, 600 and 825, one slot of 225 apart.
    const ILPrintJobTexts calls = dc.CallsStartingWith("textout");
    // First line B below the top margin, each further 48 lower, texts W/200
    // below their line.
    EXPECT_EQ(calls,
              (ILPrintJobTexts{"textout '0' 150,-218", "textout 'LD' 375,-218", "textout 'X0' 600,-218",
                               "textout '1' 150,-266", "textout 'MOV' 375,-266", "textout 'K10' 600,-266",
                               "textout 'D0' 825,-266"}));
    EXPECT_EQ(dc.mapMode, MapMode::Pixels) << "the page's state is restored";
}

TEST(ILPrintJob, StepRangeOfTheSettings) {
    // Steps: LD 0, MOV 1-5, comment of two lines, OUT 6, comment, LD 7, END 8;
    // the end row shows 9.
    const std::vector<TextEntry> rows = {
        ILPrintJobStatement("LD X0"),
        ILPrintJobStatement("MOV K1 D0", 5),
        ILPrintJobComment(BoolRowBlockComment, "*motor\r\n2024 revised"),
        ILPrintJobStatement("OUT Y0"),
        ILPrintJobComment(BoolRowBlockComment, "*next"),
        ILPrintJobStatement("LD X1"),
        ILPrintJobStatement("END"),
    };
    struct Case {
        int32_t first, last;
        ILPrintJobTexts printed;
    };
    // Both steps are inclusive and -1 for both means the whole program. Steps 3 to 7 leave out
    // MOV, which starts at 1, and END at 8. The range 1 to 1 stops before "*motor", because a
    // comment belongs to the statement below it.
    const Case cases[] = {
        {-1,
         -1,
         {"0", "LD", "X0", "1", "MOV", "K1", "D0", "*motor", "2024 revised", "6", "OUT", "Y0", "*next", "7",
          "LD", "X1", "8", "END", "9"}},
        // A first step inside MOV starts at the next statement with its comment.
        {3, 7, {"*motor", "2024 revised", "6", "OUT", "Y0", "*next", "7", "LD", "X1"}},
        {1, 1, {"1", "MOV", "K1", "D0"}},
        // Beyond the end: to the end of the program.
        {7, 500, {"*next", "7", "LD", "X1", "8", "END", "9"}},
        // No statement reaches the first step: nothing.
        {600, 700, {}},
    };
    for (const Case& c : cases) {
        PrintRig rig;
        rig.SetRows(rows, 1);
        rig.Options(true, false);
        // The range is given for program 0, and the next line makes that the current one.
        rig.frame.settings.aPrograms = {{0, c.first, c.last}};
        rig.frame.currentProgram = 0;
        const std::vector<ILPrintJobTexts> pages = rig.Run();
        // Holds for the range that matches no statement too: the job still has one page, with
        // nothing on it.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], c.printed) << c.first << ".." << c.last;
    }
}

TEST(ILPrintRows, RangeSkipsCommentLinesThatLookLikeSteps) {
    test::FakeILEditorHost host;
    ILEditor editor(host);
    host.program.Rows() = {ILPrintJobStatement("LD X0"),
                           ILPrintJobComment(BoolRowBlockComment, "*a\r\n12 units"),
                           ILPrintJobStatement("OUT Y0"), ILPrintJobStatement("END")};
    host.program.commentsShown = 1;
    editor.RefreshList(0, 0);
    // Items: 0 "0 LD", 1 "*a", 2 "12 units", 3 "1 OUT", 4 "2 END", 5 end "3".
    EXPECT_EQ(GetILPrintRange(editor.Grid(), 1, 2), (ILPrintRange{1, 4}));
    EXPECT_EQ(GetILPrintRange(editor.Grid(), 0, 1), (ILPrintRange{0, 3}));
    // Step 3 has no statement, only the end row, which is item 5.
    EXPECT_EQ(GetILPrintRange(editor.Grid(), 3, 3), (ILPrintRange{5, 5}));
}

TEST(ILPrintLineLayout, CellsTakeSlotsAndLongTextsSplit) {
    // W 800: slots of 100; C 80: slots of 10 characters.
    const std::string a15(15, 'a');
    // A text takes length / 10 + 1 slots, so 15 characters take 2. Twenty would fill 2 exactly but
    // take 3, which keeps a gap before the next cell.
    const std::string a20(20, 'a');
    // The text starts in the second slot, where 70 of the line's 80 characters are left, so 31 go
    // on to the next line. They take 4 slots and the empty cell after them takes one, which puts
    // "X" at 500.
    const std::string c101 = "<" + std::string(100, 'c');
    // The 251 characters are cut into 70, 80, 80 and 21, since only the first line loses a slot to
    // the step column.
    const std::string c251 = "<" + std::string(250, 'c');
    const std::string gbk = "中"; // two bytes written
    const auto chinese = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += gbk;
        return text;
    };
    // The '<' and 34 characters make 69 bytes. The next one would end at 71, so it moves down
    // whole with the five after it.
    const std::string wide = "<" + chinese(40); // 81 bytes written: the cut at 70 falls inside a character
    struct Case {
        const char* name;
        ILGridItem cells;
        int32_t chars;
        std::vector<ILPrintedText> texts;
        int32_t lines;
    };
    // Fills the cells from column 0 on; those past the given texts stay empty.
    auto item = [](std::vector<std::string> texts) {
        ILGridItem cells{};
        for (size_t i = 0; i < texts.size(); ++i)
            cells[i].text = texts[i];
        return cells;
    };
    // The two cases with nine cells differ by one character of line length. After eight slots of
    // 10, a line of 81 has room for "X" alone, while a line of 80 has none, so "XYZ" moves down
    // whole. In the last case a two-byte character is wider than the line, yet each line still
    // takes one, or the cutting would never end.
    const Case cases[] = {
        {"one slot each", item({"0", "LD", "X000"}), 80, {{0, 0, "0"}, {0, 100, "LD"}, {0, 200, "X000"}}, 1},
        {"15 characters take 2 slots",
         item({"0", a15, "D0"}),
         80,
         {{0, 0, "0"}, {0, 100, a15}, {0, 300, "D0"}},
         1},
        {"20 characters take 3 slots",
         item({"0", a20, "D0"}),
         80,
         {{0, 0, "0"}, {0, 100, a20}, {0, 400, "D0"}},
         1},
        {"split at the budget",
         item({"", c101, "", "X"}),
         80,
         {{0, 100, c101.substr(0, 70)}, {1, 0, c101.substr(70)}, {1, 500, "X"}},
         2},
        {"a rest longer than a line is cut again",
         item({"", c251}),
         80,
         {{0, 100, c251.substr(0, 70)},
          {1, 0, c251.substr(70, 80)},
          {2, 0, c251.substr(150, 80)},
          {3, 0, c251.substr(230)}},
         4},
        {"never inside a double-byte character",
         item({"", wide}),
         80,
         {{0, 100, "<" + chinese(34)}, {1, 0, chinese(6)}},
         2},
        {"ninth cell at the right edge",
         item({"0", "A", "B", "C", "D", "E", "F", "G", "XYZ"}),
         81,
         {{0, 0, "0"},
          {0, 100, "A"},
          {0, 200, "B"},
          {0, 300, "C"},
          {0, 400, "D"},
          {0, 500, "E"},
          {0, 600, "F"},
          {0, 700, "G"},
          {0, 800, "X"},
          {1, 0, "YZ"}},
         2},
        {"ninth cell on a full line",
         item({"0", "A", "B", "C", "D", "E", "F", "G", "XYZ"}),
         80,
         {{0, 0, "0"},
          {0, 100, "A"},
          {0, 200, "B"},
          {0, 300, "C"},
          {0, 400, "D"},
          {0, 500, "E"},
          {0, 600, "F"},
          {0, 700, "G"},
          {1, 0, "XYZ"}},
         2},
        {"a tiny line still makes progress", item({gbk + gbk}), 1, {{1, 0, gbk}, {2, 0, gbk}}, 3},
    };
    for (const Case& c : cases) {
        const ILPrintedRow row = LayOutPrintRow(c.cells, 800, c.chars);
        EXPECT_EQ(row.texts, c.texts) << c.name;
        EXPECT_EQ(row.lines, c.lines) << c.name;
    }
}

TEST(ILPrintJob, SplitRowsMoveToTheNextPageWithoutLosingRows) {
    // A page of 50 mm with 1.5 cm margins holds 3 lines; every output comment
    // takes 2 of them.
    PrintRig rig;
    // Each pair needs three lines, one for the statement and two for its comment of 301
    // characters, as a line holds 225. That fills a page of 500 - 300 - 20 = 180 units, so four
    // pairs make four pages.
    std::vector<TextEntry> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(ILPrintJobStatement("OUT Y" + std::to_string(i)));
        rows.push_back(ILPrintJobComment(BoolRowOutputComment, "<" + std::string(300, char('a' + i))));
    }
    rig.SetRows(rows, 1);
    rig.Options(false, true);
    test::RecordingDrawContext dc;
    const std::vector<ILPrintJobTexts> pages = rig.Run(dc, 210, 50);
    ASSERT_EQ(rig.job.LinesPerPage(), 3);
    ASSERT_EQ(pages.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the step number. Using at() makes a page with too few texts throw instead of
        // reading past its end.
        EXPECT_EQ(pages[size_t(i)].at(1), "OUT");
        EXPECT_EQ(pages[size_t(i)].at(2), "Y" + std::to_string(i));
        EXPECT_EQ(pages[size_t(i)].size(), 5u) << "statement, comment and its rest";
    }
}

TEST(ILPrintJob, LockedProjectOrProgramPrintsEmptyPages) {
    ProjectRecords records;
    // Fresh records count as not locked, and so does the state Unlocked; either of the two records
    // is enough to lock the project once its state is Locked.
    EXPECT_FALSE(ILPrintProjectLocked(records));
    records.identificationCode.state = LockState::Unlocked;
    records.projectPassword.state = LockState::Unlocked;
    EXPECT_FALSE(ILPrintProjectLocked(records));
    records.identificationCode.state = LockState::Locked;
    EXPECT_TRUE(ILPrintProjectLocked(records));
    records.identificationCode.state = LockState::None;
    records.projectPassword.state = LockState::Locked;
    EXPECT_TRUE(ILPrintProjectLocked(records));

    // The first pass locks the project through the job's callback and the second locks the program
    // itself, so each lock is tested without the other.
    for (int lock = 0; lock < 2; ++lock) {
        PrintRig rig;
        rig.Statements(60);
        // A header text is set so that the empty pages show that the lock holds back the header as
        // well as the rows.
        rig.frame.settings.szHeader = {"head", "", ""};
        if (lock == 0)
            rig.projectLocked = true;
        else
            rig.host.program.m_passwordState = 1;
        const std::vector<ILPrintJobTexts> pages = rig.Run();
        // The job still produces pages; the lock only keeps them blank.
        EXPECT_FALSE(pages.empty());
        for (const ILPrintJobTexts& page : pages)
            EXPECT_TRUE(page.empty()) << lock;
    }
}

TEST(ILPrintJob, ListModesPrintTheFramesListInstead) {
    PrintRig rig;
    rig.Statements(5);
    rig.frame.doc = test::ProjectOf({});
    rig.frame.doc->GetDeviceComments().SetComment("D7", "speed");
    rig.frame.state.m_bPrintComments = 1;
    // Comments are hidden in this rig, so with these options an ordinary job would toggle the grid
    // twice. The count of zero below therefore shows that the list mode skips that step.
    rig.Options(true, true);
    const std::vector<ILPrintJobTexts> pages = rig.Run();
    EXPECT_EQ(rig.toggles, 0) << "the grid is not touched for a list";
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], "speed"));
    EXPECT_FALSE(Contains(pages[0], "LD"));
}

TEST(ILPrintCommands, ConfirmDirectAndPreview) {
    struct Case {
        const char* name;
        int32_t confirm;
        bool direct;
        std::deque<int> answers;
        int32_t asked, printed;
    };
    const Case cases[] = {
        {"asks, Yes prints", 1, false, {MsgBox::IdYes}, 1, 1},
        {"asks, No does not", 1, false, {MsgBox::IdNo}, 1, 0},
        {"flag clear prints at once", 0, false, {}, 0, 1},
        {"direct never asks", 1, true, {}, 0, 1},
    };
    for (const Case& c : cases) {
        test::ScriptedUiServices ui;
        ui.answers = c.answers;
        int32_t printed = 0;
        int32_t previews = 0;
        // The callbacks only count, so the test sees which action was reached without a printer or
        // a preview window.
        ILPrintCommands commands([&] { ++printed; }, [&] { ++previews; });
        commands.SetPrintConfirm(c.confirm);
        if (c.direct)
            commands.OnPrintDirect();
        else
            commands.OnPrintProgram();
        EXPECT_EQ(int32_t(ui.shown.size()), c.asked) << c.name;
        // The message list is empty when nothing was asked, so its first entry may be read only in
        // the other cases.
        if (c.asked > 0) {
            EXPECT_EQ(ui.shown[0], ResourceString(kILAskBeforePrinting));
        }
        EXPECT_EQ(printed, c.printed) << c.name;
        // Direct printing skips the question for this call only and leaves the confirm flag as it
        // was set.
        if (c.direct) {
            EXPECT_EQ(commands.PrintConfirm(), 1);
        }
        // Runs after every case, so the preview is seen to start whatever the flag or the last
        // answer was.
        commands.OnPrintPreview();
        EXPECT_EQ(previews, 1);
    }
}

} // namespace
} // namespace qv
