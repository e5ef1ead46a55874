/*
 * Runs the requested checks in a fixed order, model before running state, and starts a transaction
 * only when they return 0. The first refusal ends the job with its message.
 */
#include "canopen/SdoJob.h"

namespace qv {

SdoResult RunSdoJob(OnlineState& online, const SdoJob& job, const SdoPause& pause) {
    SdoResult refused;
    refused.outcome = SdoOutcome::CheckRefused;
    if (job.modelRefusal != 0) {
        if ((refused.checkMessage = SdoModelRefusal(online, job.modelRefusal)) != 0) return refused;
    }
    if (job.checkRunning) {
        if ((refused.checkMessage = SdoRunningRefusal(online)) != 0) return refused;
    }
    switch (job.kind) {
    // Reached only after the requested checks passed, so Done tells the caller that it may go on.
    case SdoJob::Kind::Check: {
        SdoResult done;
        done.outcome = SdoOutcome::Done;
        return done;
    }
    case SdoJob::Kind::Read:
        return SdoRead(online, job.node, job.index, job.subIndex, pause);
    case SdoJob::Kind::Write:
        if (job.fromText)
            return SdoWriteText(online, job.node, job.index, job.subIndex, job.length, job.text, pause);
        return SdoWriteValue(online, job.node, job.index, job.subIndex, job.length, job.value, pause);
    }
    return refused;
}

} // namespace qv
