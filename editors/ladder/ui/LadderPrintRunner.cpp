#include "editors/ladder/ui/LadderPrintRunner.h"

#include "app/print/PrintState.h"
#include "app/ui/PrintJobRunner.h"
#include "editors/ladder/LadderPrintJob.h"

namespace qv {

bool RunLadderPrint(LadderPrintJob& job, const LadderPrintRequest& request, PrintState& state,
                    QWidget* parent, bool preview) {
    if (!job.Prepare(request)) return false;
    // The frame's autosave keeps away while the job runs.
    state.m_bPrinting = 1;
    bool printed = true;
    if (preview)
        PreviewViewJob(job, state, parent);
    else
        printed = PrintViewJob(job, state, parent);
    state.m_bPrinting = 0;
    job.Cancel();
    return printed;
}

} // namespace qv
