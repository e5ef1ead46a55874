/*
 * Keeps one installed line for the whole process and runs SDO jobs on its worker, answering
 * through done even when nothing could be started.
 */
#include "canopen/ui/SdoLine.h"

#include "link/RoadRunner.h"

namespace qv {

namespace {

SdoLine& InstalledSdoLine() {
    static SdoLine line;
    return line;
}

} // namespace

void SetSdoLine(SdoLine line) {
    InstalledSdoLine() = std::move(line);
}

bool SdoLineConnected() {
    const SdoLine& line = InstalledSdoLine();
    return line.online != nullptr && line.online->IsConnected();
}

void RunSdoJobOnLine(const SdoJob& job, std::function<void(SdoResult)> done) {
    const SdoLine& line = InstalledSdoLine();
    if (line.online == nullptr || line.runner == nullptr) {
        done(SdoResult{});
        return;
    }
    // The lambda takes copies, so a later SetSdoLine cannot change a job already handed over.
    OnlineState* online = line.online;
    const SdoPause pause = line.pause;
    const bool started = line.runner->Start<SdoResult>(
        [online, job, pause] { return RunSdoJob(*online, job, pause); }, done, false);
    // Start refused the job, so done is called from here instead.
    if (!started) {
        SdoResult busy;
        busy.outcome = SdoOutcome::LinkError;
        busy.linkResult = eErrComm;
        done(busy);
    }
}

} // namespace qv
