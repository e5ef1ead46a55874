/*
 * Prints the IL program page by page between a header and a footer band, or hands the work to the
 * list job when that one is active. BeginPrinting must run first: it measures the page, shows
 * comments if the settings want them, and lets Paginate record the first item of each page.
 * PrintPage then draws from those starts with the same metrics and filter, and EndPrinting puts
 * the job flag and the comment display back.
 */
#include "editors/il/ILPrintJob.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "document/ProjectRecords.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILPrintLineLayout.h"
#include "print/PageBandText.h"
#include "print/PrintHost.h"
#include "print/PrintJobInfo.h"
#include "print/PrintProgramList.h"
#include "print/PrintState.h"

#include <algorithm>

namespace qv {

bool ILPrintProjectLocked(const ProjectRecords& records) {
    return records.projectPassword.state == LockState::Locked ||
           records.identificationCode.state == LockState::Locked;
}

std::string ILPageFieldText(const std::string& field, int32_t page) {
    // A field that matches the page-number entry in any language is replaced, so a setting saved
    // under another language still prints the number; other text passes unchanged.
    if (!IsResourceStringOfAnyLanguage(field, kILPageNumberField)) return field;
    return ResourceString(kILPageNumberText) + std::to_string(page);
}

namespace {

// The band between the side margins, y growing upwards, and its slots.
PageBand ILBand(const ILPrintMetrics& m) {
    return {m.left, m.left + m.width, true};
}

PageBandPoints ILBandPoints(const ILPrintMetrics& m) {
    // With left 100 and width 1000 the slots lie at 100, 600 and 900.
    return {m.left, m.left + m.width / 2, m.left + 4 * m.width / 5};
}

} // namespace

ILPrintJob::ILPrintJob(ILEditor& editor, PrintHost& frame, ILPrintHooks hooks)
    : m_editor(editor), m_frame(frame), m_hooks(std::move(hooks)), m_list(frame) {}

bool ILPrintJob::Locked() const {
    // An empty hook counts as not locked, leaving the decision to the program's own state.
    return (m_hooks.projectLocked && m_hooks.projectLocked()) || m_editor.ProgramEditable() == 0;
}

ILPrintRange ILPrintJob::GetPrintRange() const {
    int32_t firstStep = -1;
    int32_t lastStep = -1;
    LookupProgramPosition(m_frame.GetPrintSettings(), m_frame.GetCurrentProgram(), firstStep, lastStep);
    return GetILPrintRange(m_editor.Grid(), firstStep, lastStep);
}

void ILPrintJob::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    PrintState& state = m_frame.GetPrintState();
    // The former value is kept for EndPrinting, which restores it rather than writing 0, so a flag
    // that was already set stays set.
    m_activeBefore = state.m_bPrintJobActive;
    state.m_bPrintJobActive = 1;
    // Remembered in every job, so that the end of a list job never switches
    // the display after an earlier program job's value.
    m_commentsShownAtStart = m_editor.Grid().CommentsShown();
    // Cleared before the early returns below, so that no pages of an earlier job remain when this
    // one paginates nothing.
    m_range = {-1, -1};
    m_printedRows = 0;
    m_pageStarts.clear();
    if (ListPrintJob::Active(state)) {
        m_list.BeginPrinting(dc, info);
        m_linesPerPage = m_list.LinesPerPage();
        m_metrics.height = m_list.PrintableHeight();
        m_metrics.width = m_list.PrintableWidth();
        return;
    }

    const PrintSettings settings = m_frame.GetPrintSettings();
    m_metrics = ComputeILPrintMetrics(info.pageWidthMm, info.pageHeightMm, settings);
    {
        SavedDrawState saved(dc);
        dc.SetMapMode(MapMode::LowMetric);
        dc.SetFont(ILPrintFont());
        const int32_t average = dc.GetTextMetrics().averageCharWidth;
        // A width of 1700 with an average character of 20 gives 85 characters; without a usable
        // average the width itself is taken, and the result is never below 1.
        m_chars = std::max(average > 0 ? m_metrics.width / average : m_metrics.width, 1);
        // The page numbers of the first page stand for every page's.
        if (m_metrics.width > 0) {
            const PageBand band = ILBand(m_metrics);
            const PageBandPoints xs = ILBandPoints(m_metrics);
            // Has to come before linesPerPage is read below, because taller bands change the room
            // left for rows.
            ReserveILBandRoom(m_metrics,
                              PageBandTextHeight(dc, ILPrintFont(), band, xs,
                                                 PageBandTextsOf(settings.szHeader, 1, ILPageFieldText)),
                              PageBandTextHeight(dc, ILPrintFont(), band, xs,
                                                 PageBandTextsOf(settings.szFooter, 1, ILPageFieldText)));
        }
    }
    m_linesPerPage = m_metrics.linesPerPage;
    if (m_linesPerPage < 1 || m_metrics.width <= 0) {
        // Margins that leave no line: no page could show a row.
        info.SetMaxPage(0);
        return;
    }
    m_filter = {settings.bBlockComments != 0, settings.bOutputComments != 0};
    // Toggled before the range is taken, because the range and the page starts are indexes into
    // the grid as it will be printed.
    if (m_commentsShownAtStart == 0 && (m_filter.lineComments || m_filter.outputComments) &&
        m_hooks.toggleComments)
        m_hooks.toggleComments();
    m_range = GetPrintRange();
    Paginate();
    info.SetMaxPage(int32_t(m_pageStarts.size()));
}

void ILPrintJob::Paginate() {
    m_pageStarts.clear();
    m_printedRows = 0;
    // The -1 start still makes one page, and PrintProgramPage skips the rows for it.
    if (m_range.Empty()) {
        // Header and footer alone.
        m_pageStarts.push_back(-1);
        return;
    }
    // A page takes whole items while their lines fit; an item split over
    // several lines moves to the next page rather than past the footer.
    const ILGridModel& grid = m_editor.Grid();
    m_pageStarts.push_back(m_range.first);
    int32_t lines = 0;
    for (int32_t i = m_range.first; i <= m_range.last; ++i) {
        const ILGridItem& item = grid.Item(i);
        if (!PrintsGridItem(item, m_filter)) continue;
        ++m_printedRows;
        // Uses the same width and character count as PrintProgramPage, so the lines counted here
        // are the lines drawn there.
        const int32_t itemLines = LayOutPrintRow(item, m_metrics.width, m_chars).lines;
        // With 40 lines a page and 38 used, an item of 3 lines starts a new page. The test for
        // lines above 0 keeps an item taller than a whole page from leaving an empty page before
        // it.
        if (lines > 0 && lines + itemLines > m_linesPerPage) {
            m_pageStarts.push_back(i);
            lines = 0;
        }
        lines += itemLines;
    }
}

void ILPrintJob::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    // Checked for each page; a locked program gets neither rows nor bands.
    if (Locked()) return;
    if (ListPrintJob::Active(m_frame.GetPrintState())) {
        m_list.PrintPage(dc, info);
        return;
    }
    PrintProgramPage(dc, info.nCurPage);
}

void ILPrintJob::PrintProgramPage(DrawContext& dc, int32_t page) {
    const PrintSettings settings = m_frame.GetPrintSettings();
    SavedDrawState saved(dc);
    dc.SetMapMode(MapMode::LowMetric);
    dc.SetFont(ILPrintFont());
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);

    const ILPrintMetrics& m = m_metrics;
    const int32_t x0 = m.left;
    const int32_t yTop = -m.top;
    const PageBand band = ILBand(m);
    const PageBandPoints xs = ILBandPoints(m);
    DrawPageBand(dc, ILPrintFont(), band, xs, yTop,
                 PageBandTextsOf(settings.szHeader, page, ILPageFieldText));

    const auto pages = int32_t(m_pageStarts.size());
    if (page >= 1 && page <= pages && m_pageStarts[size_t(page - 1)] >= 0) {
        const ILGridModel& grid = m_editor.Grid();
        const int32_t from = m_pageStarts[size_t(page - 1)];
        // A page ends just before the next one's start: with starts 0, 30 and 55, page 2 covers
        // items 30 to 54. The last page runs to the end of the range.
        const int32_t to = page < pages ? m_pageStarts[size_t(page)] - 1 : m_range.last;
        int32_t y = yTop - m.band - m.headerExtra;
        for (int32_t i = from; i <= to && i < grid.ItemCount(); ++i) {
            const ILGridItem& item = grid.Item(i);
            // Must skip the same items as Paginate, or the rows would no longer fit the counted
            // lines.
            if (!PrintsGridItem(item, m_filter)) continue;
            const ILPrintedRow row = LayOutPrintRow(item, m.width, m_chars);
            for (const ILPrintedText& text : row.texts)
                dc.TextOut({x0 + text.x, y - text.line * kILPrintLinePitch - m.width / 200}, text.text);
            // Subtracts because y grows upwards in this map mode, so moving down the page lowers
            // it.
            y -= row.lines * kILPrintLinePitch;
        }
    }
    // Placed from the metrics, not from the last row, so the footer stays at the same height on a
    // half-filled page.
    DrawPageBand(dc, ILPrintFont(), band, xs, yTop - m.band - m.headerExtra - m.height,
                 PageBandTextsOf(settings.szFooter, page, ILPageFieldText));
}

void ILPrintJob::EndPrinting(DrawContext&, PrintJobInfo&) {
    m_frame.GetPrintState().m_bPrintJobActive = m_activeBefore;
    // The hook can only flip the display, so it is called just when the state differs from the one
    // at the start; a second flip would undo the user's choice.
    if (m_editor.Grid().CommentsShown() != m_commentsShownAtStart && m_hooks.toggleComments)
        m_hooks.toggleComments();
}

} // namespace qv
