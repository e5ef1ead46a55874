#include "editors/ladder/ui/LadderPrintRunner.h"

#include "editors/ladder/LadderPrintJob.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"

namespace qv {
namespace {

// The preview draws the job once for every look at its pages and once more
// when the user prints from its window. Each run ends by dropping the row
// copies, so the next one takes them afresh from the same request.
class LadderPreviewRuns : public PrintJobClient {
public:
    LadderPreviewRuns(LadderPrintJob& job, const LadderPrintRequest& request)
        : m_job(job), m_request(request) {}

    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override {
        if (!m_job.Active()) m_job.Prepare(m_request);
        m_job.BeginPrinting(dc, info);
    }
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override { m_job.PrintPage(dc, info); }
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override { m_job.EndPrinting(dc, info); }

private:
    LadderPrintJob& m_job;
    const LadderPrintRequest& m_request;
};

} // namespace

bool RunLadderPrint(LadderPrintJob& job, const LadderPrintRequest& request, PrintState& state,
                    QWidget* parent, bool preview) {
    if (!job.Prepare(request)) return false;
    // The frame's autosave keeps away while the job runs.
    state.m_bPrinting = 1;
    bool printed = true;
    if (preview) {
        LadderPreviewRuns runs(job, request);
        PreviewViewJob(runs, state, parent);
    } else {
        printed = PrintViewJob(job, state, parent);
    }
    state.m_bPrinting = 0;
    job.Cancel();
    return printed;
}

} // namespace qv
