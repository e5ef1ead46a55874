/*
 * Ties the frame's hold to the runner's state and, at each update, either detaches the view's
 * commands or lets a waiting autosave run.
 */
#include "app/ProjectHold.h"

#include "app/AutosaveManager.h"
#include "app/MainFrame.h"
#include "link/RoadRunner.h"
#include "platform/CommandRouter.h"

namespace qv {

void HoldProjectWhileRunning(MainFrame& frame, const RoadRunner& runner, CommandMap& frameMap,
                             CommandMap& documentMap) {
    // The runner is captured by reference and must outlive this test.
    frame.SetProjectHeld([&runner] { return runner.HoldsProject(); });
    frame.RefuseProjectCommandsWhileHeld(frameMap, documentMap);
}

bool UpdateProjectHold(MainFrame& frame, CommandRouter& router) {
    if (frame.ProjectHeld()) {
        router.SetTarget(CommandLevel::View, nullptr);
        return true;
    }
    frame.Autosave().RunHeldAutosave();
    return false;
}

} // namespace qv
