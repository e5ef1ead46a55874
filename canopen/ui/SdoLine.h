#pragma once
// The online side the SDO dialogs use: the main frame's online state and
// the worker that carries every exchange, installed by the shell (tests
// install their own). A dialog hands a job over and gets its result later
// on the UI thread; it never waits on the line.
#include "canopen/SdoJob.h"

#include <functional>

namespace qv {

class RoadRunner;

struct SdoLine {
    OnlineState* online = nullptr;
    RoadRunner* runner = nullptr;
    SdoPause pause = SdoSleep;
};

void SetSdoLine(SdoLine line);
// A controller is connected.
bool SdoLineConnected();
// Runs the job on the worker; done gets the result on the UI thread. With
// no line installed done gets NotConnected at once, and while the worker is
// taken by another command a link error (61489), nothing sent.
void RunSdoJobOnLine(const SdoJob& job, std::function<void(SdoResult)> done);

} // namespace qv
