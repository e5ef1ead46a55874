/*
 * Carries a ladder print from request to drawn pages. Prepare copies the rows into m_working;
 * BeginPrinting measures the page, wraps those copies, moves the ones that print into m_print and
 * counts the pages; PrintPage then draws one slice per call, and EndPrinting drops everything. The
 * row range, lines per page and step map that BeginPrinting leaves behind are what every page is
 * cut from, so it must run before PrintPage or SlicePage.
 */
#include "editors/ladder/LadderPrintJob.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "editors/ladder/LadderCommentLines.h"
#include "editors/ladder/LadderPrintPage.h"
#include "editors/ladder/PrintRowWrapping.h"
#include "platform/UiServices.h"
#include "print/PrintJobInfo.h"

#include <algorithm>

namespace qv {
namespace {

constexpr int32_t kNoRoomForARow = 63120;  // "页边距太大,页面放不下一行梯形图!"
constexpr int32_t kNothingToPrint = 63121; // "梯形图程序为空,无法打印!"

} // namespace

LadderPrintJob::LadderPrintJob() : m_print(std::make_unique<CLadderProgram>()) {}
LadderPrintJob::~LadderPrintJob() = default;

bool LadderPrintJob::Prepare(const LadderPrintRequest& request) {
    // Clears the previous job first, so a request turned down below leaves the job inactive with
    // no rows.
    Cancel();
    if (request.program == nullptr || request.settings == nullptr) return false;
    if (request.program->rows.size() < 2) {
        Ui().MessageBox(ResourceString(kNothingToPrint), {}, MsgBox::Ok | MsgBox::IconError);
        return false;
    }
    // Copies the request but not what it points to: the program and settings are read again while
    // printing, so they must outlive the job.
    m_request = request;
    m_print = std::make_unique<CLadderProgram>(request.program->programKind);
    m_print->DeleteAllRows();
    m_print->maxColumns = request.program->maxColumns;
    // The copies belong to the job's own program, whose display flags the
    // print may change freely.
    m_print->CopyRows(request.program->rows, m_working);
    m_active = true;
    m_refused = false;
    return true;
}

void LadderPrintJob::Cancel() {
    m_working.clear();
    m_print->DeleteAllRows();
    m_print->rowCount = 0;
    m_steps.clear();
    m_active = false;
}

bool LadderPrintJob::ElementComments() const {
    return m_request.settings->bElementComments != 0;
}

// Moves the printing rows from m_working to m_print and turns each step's row from a working index
// into a print index. The copies leave m_working here, so another BeginPrinting needs a new
// Prepare.
void LadderPrintJob::BuildPrintList() {
    const PrintSettings& settings = *m_request.settings;
    size_t k = 0;
    // At most one step is matched per row, so the walk relies on m_steps having strictly ascending
    // rows; -1 matches no index and ends the matching.
    int32_t next = m_steps.empty() ? -1 : m_steps[0].row;
    int32_t appended = 0;
    // The trailing row of the list never prints.
    for (int32_t i = 0; i + 1 < int32_t(m_working.size()); ++i) {
        // Done before the row can be skipped, so a step on a dropped row points to the next row
        // that prints. With a dropped comment at 0 and a step at 1, the step's row becomes 0.
        if (i == next) {
            m_steps[k].row = appended;
            ++k;
            next = k < m_steps.size() ? m_steps[k].row : -1;
        }
        std::unique_ptr<CLadderRow>& row = m_working[size_t(i)];
        const bool prints = row->kind == RowNormal ||
                            (row->kind == RowOutputComment && settings.bOutputComments != 0) ||
                            (row->kind == RowBlockComment && settings.bBlockComments != 0);
        if (!prints) continue;
        row->rowNumber = appended++;
        m_print->rows.push_back(std::move(row));
    }
    m_working.clear();
    m_print->rowCount = int32_t(m_print->rows.size());
    // The print rows show what the settings print, whatever the screen shows.
    m_print->commentDisplayFlags = {settings.bElementComments != 0 ? 1 : 0,
                                    settings.bBlockComments != 0 ? 1 : 0,
                                    settings.bOutputComments != 0 ? 1 : 0, 0};
}

// Only block comments get a line count; other kinds pass 0.
std::vector<PrintRowLines> LadderPrintJob::RowLines() const {
    std::vector<PrintRowLines> lines;
    lines.reserve(m_print->rows.size());
    for (const auto& row : m_print->rows)
        lines.push_back(
            {row->kind, row->kind == RowBlockComment ? CountWrappedLines(row->blockCommentText) : 0});
    return lines;
}

void LadderPrintJob::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    if (!m_active) {
        info.SetMaxPage(0);
        return;
    }
    const CLadderProgram& program = *m_request.program;
    const bool sfcBlock = program.programKind == ProgramSfcBlock;
    m_geometry = ComputeLadderPrintGeometry(info.pageWidthMm, info.pageHeightMm, dc.GetLogicalDpi(),
                                            *m_request.settings, sfcBlock);
    // Must precede PrintLinesPerPage, because it adjusts the geometry whose printable height is
    // read there.
    ReserveLadderBandText(dc, *m_request.settings, m_geometry);
    m_steps = BuildPrintStepMap(program);
    WrapRowsForPrint(program, m_working, m_steps);
    BuildPrintList();

    m_linesPerPage = PrintLinesPerPage(m_geometry.printableHeight);
    const auto size = int32_t(m_print->rows.size());
    // The inner max keeps the clamp bounds valid for an empty list, which gives first row 0 and
    // last row -1. With 10 print rows, a request for 3 to 50 becomes 3 to 9.
    m_firstRow = std::clamp(m_request.rows.firstRow, 0, std::max(size - 1, 0));
    m_lastRow = m_request.rows.lastRow < 0 ? size - 1 : std::min(m_request.rows.lastRow, size - 1);
    if (PrintSlotsPerPage(m_linesPerPage, ElementComments()) < 1) {
        // No page could hold a row: printing would lose them all.
        m_refused = true;
        Ui().MessageBox(ResourceString(kNoRoomForARow), {}, MsgBox::Ok | MsgBox::IconError);
        info.SetMaxPage(0);
        return;
    }
    info.SetMaxPage(CountPrintPages(RowLines(), m_firstRow, m_lastRow, m_linesPerPage, ElementComments()));
}

// Cuts with the same row lines, first row and lines per page as the page count in BeginPrinting,
// so the two agree. The last row is not applied here; PrintPage hands it on separately.
PrintPageSlice LadderPrintJob::SlicePage(int32_t page) const {
    return SlicePrintPage(RowLines(), m_firstRow, m_linesPerPage, page, ElementComments());
}

void LadderPrintJob::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    // A locked job still has its page count from BeginPrinting, but each page returns here
    // undrawn.
    if (!m_active || m_refused || m_request.locked || m_print->rows.empty()) return;
    LadderPrintPageInput page;
    page.rows = m_print.get();
    page.steps = &m_steps;
    page.settings = m_request.settings;
    page.title = m_request.title;
    page.sfcBlock = m_request.program->programKind == ProgramSfcBlock;
    page.page = info.nCurPage;
    page.firstRow = m_firstRow;
    page.lastRow = m_lastRow;
    page.linesPerPage = m_linesPerPage;
    page.slice = SlicePage(info.nCurPage);
    page.geometry = m_geometry;
    page.painter = m_request.painter;
    page.screenDpiY = m_request.screenDpiY;
    page.projectComments = m_request.projectComments;
    page.specialComments = m_request.specialComments;
    DrawLadderPrintPage(dc, page);
}

void LadderPrintJob::EndPrinting(DrawContext&, PrintJobInfo&) {
    Cancel();
}

} // namespace qv
