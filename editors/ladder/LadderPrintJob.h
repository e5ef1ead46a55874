#pragma once
// One print job (or print preview) of a ladder program. The job prints from
// copies of the program's rows that it owns: they are widened or wrapped to
// 11 cells, the comment rows the print settings leave out are dropped, and
// the rest are numbered in print order. The program itself is only read, so
// it is the same after a job, a preview or a cancelled dialog.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderPrintGeometry.h"
#include "editors/ladder/PrintPageSlicing.h"
#include "editors/ladder/PrintStepMap.h"
#include "print/LadderPrintRange.h"
#include "print/PrintJobClient.h"

#include <memory>
#include <string>

namespace qv {

class CLadderCellPainter;
class DeviceCommentSource;
struct PrintSettings;

// The SFC element that owns a printed ladder block, shown above its pages.
struct LadderPrintTitle {
    int32_t kind = -1;  // 0 initial step, 1 step, 2 transition, 22 ladder block; -1 none
    std::string number; // the element's number text (at most 19 characters)
};

// What the view hands the job.
struct LadderPrintRequest {
    CLadderProgram* program = nullptr; // read only; null prints nothing
    const PrintSettings* settings = nullptr;
    // Rows of the print list to print; lastRow -1 prints them all.
    PrintRowRange rows;
    LadderPrintTitle title;
    const DeviceCommentSource* projectComments = nullptr;
    const DeviceCommentSource* specialComments = nullptr;
    // The view's cell painter: the pages draw with a copy of it (its label
    // aliases and display settings) set up for printing. Null: a painter
    // without a document.
    const CLadderCellPainter* painter = nullptr;
    // Dots per inch of the screen: the printed cell font has the height the
    // screen's has at zoom 1.0.
    int32_t screenDpiY = 96;
    // The project password was not given or the program is protected: the
    // pages stay blank.
    bool locked = false;
};

class LadderPrintJob : public PrintJobClient {
public:
    LadderPrintJob();
    ~LadderPrintJob() override;

    // Takes copies of the program's rows. A program of fewer than two rows
    // (the trailing row always being one) has nothing to print: message
    // 63121 and false.
    bool Prepare(const LadderPrintRequest& request);
    // Lays the rows out and sets the last page; with margins that leave no
    // row slot it shows message 63120 and sets no page.
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    // Drops the copies.
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;
    // Drops the copies of a job that never began (a cancelled dialog).
    void Cancel();

    // Between Prepare and the end of the job.
    bool Active() const { return m_active; }
    // The print rows (numbered in print order) and their owner, whose
    // comment display flags are the print settings'.
    const CLadderProgram& PrintProgram() const { return *m_print; }
    const PrintStepMap& StepMap() const { return m_steps; }
    int32_t LinesPerPage() const { return m_linesPerPage; }
    int32_t PrintFirstRow() const { return m_firstRow; }
    int32_t PrintLastRow() const { return m_lastRow; }
    const LadderPrintGeometry& Geometry() const { return m_geometry; }
    // The slice of a page (valid after BeginPrinting).
    PrintPageSlice SlicePage(int32_t page) const;

private:
    void BuildPrintList();
    std::vector<PrintRowLines> RowLines() const;
    bool ElementComments() const;

    LadderPrintRequest m_request;
    std::unique_ptr<CLadderProgram> m_print; // owns the copies
    LadderRowList m_working;
    PrintStepMap m_steps;
    LadderPrintGeometry m_geometry;
    int32_t m_linesPerPage = 21;
    int32_t m_firstRow = 0;
    int32_t m_lastRow = -1;
    bool m_active = false;
    bool m_refused = false;
};

} // namespace qv
