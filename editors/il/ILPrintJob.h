#pragma once
// One print job (or print preview) of the IL view: the grid as the user sees
// it, column by column, with the comment lines the print settings ask for,
// between the header and footer of the settings. The job shows the grid's
// comment lines for its run when they are hidden and comments are to be
// printed, and hides them again at its end. While the frame is in a list
// mode the job prints that list instead; a locked project or program prints
// empty pages. Drawing is in 0.1 mm (the metric mode).
#include "editors/il/ILPrintMetrics.h"
#include "editors/il/ILPrintRows.h"
#include "print/ListPrintJob.h"
#include "print/PrintJobClient.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class ILEditor;
class PrintHost;
struct ProjectRecords;

// Page-number field of the header and footer and what it prints as.
inline constexpr int32_t kILPageNumberField = 61624; // "页码#"
inline constexpr int32_t kILPageNumberText = 61625;  // "页码"

// What the job needs of the view beyond the editor and the frame.
struct ILPrintHooks {
    // The view's comment display command (32753): shows or hides the grid's
    // comment lines. Without it the job prints the grid as it is shown.
    std::function<void()> toggleComments;
    // Either protection state of the project password is "locked".
    std::function<bool()> projectLocked;
};

// The project's protection keeps its programs off paper: its password or its
// identification code is set and not unlocked (ILPrintHooks::projectLocked).
bool ILPrintProjectLocked(const ProjectRecords& records);

// A header or footer field as printed on a page: a field that reads exactly
// "页码#" (in whichever language wrote it) becomes "页码" followed by the
// page number; any other text prints as it is.
std::string ILPageFieldText(const std::string& field, int32_t page);

class ILPrintJob : public PrintJobClient {
public:
    ILPrintJob(ILEditor& editor, PrintHost& frame, ILPrintHooks hooks = {});

    // OnBeginPrinting: lays the job out and sets its last page.
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    // OnPrint: page info.nCurPage.
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    // OnEndPrinting: the comment display as it was before the job.
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;

    // The grid items the current program's step range of the print settings
    // covers (the whole grid without one).
    ILPrintRange GetPrintRange() const;

    // The layout of the last job begun.
    const ILPrintMetrics& Metrics() const { return m_metrics; }
    int32_t LinesPerPage() const { return m_linesPerPage; }
    // C: the characters a printed line holds.
    int32_t CharsPerLine() const { return m_chars; }
    int32_t FirstPrintedItem() const { return m_range.Empty() ? -1 : m_range.first; }
    int32_t LastPrintedItem() const { return m_range.Empty() ? -1 : m_range.last; }
    // The printed items counted at the begin of the job, and its pages.
    int32_t PrintedRowCount() const { return m_printedRows; }
    int32_t PageCount() const { return int32_t(m_pageStarts.size()); }

private:
    bool Locked() const;
    void Paginate();
    void PrintProgramPage(DrawContext& dc, int32_t page);

    ILEditor& m_editor;
    PrintHost& m_frame;
    ILPrintHooks m_hooks;
    ListPrintJob m_list;

    ILPrintMetrics m_metrics;
    int32_t m_linesPerPage = kILDefaultLinesPerPage;
    int32_t m_chars = 1;
    ILPrintFilter m_filter;
    ILPrintRange m_range{-1, -1};
    int32_t m_printedRows = 0;
    // The first item of every page.
    std::vector<int32_t> m_pageStarts;
    int32_t m_commentsShownAtStart = 0;
    int32_t m_activeBefore = 0;
};

} // namespace qv
