#include "simulator/ControllerErrorStep.h"

#include "core/program/CProgramUnit.h"
#include "core/program/TextEntry.h"
#include "document/ProjectContent.h"

namespace qv {

ControllerErrorTarget LocateControllerErrorStep(const ProjectContent& project, int32_t errorStep) {
    if (errorStep <= 0) return {};
    // g counts the entries up to and including the statement that reaches
    // the error step, so as an index it names the entry after it.
    int64_t g = 0;
    int64_t words = 0;
    bool reached = false;
    for (const ProgramEntry& entry : project.programs) {
        if (!entry.program) continue;
        for (const TextEntry& step : entry.program->m_steps) {
            ++g;
            if (step.kind != TextEntryKind::Statement) continue;
            words += step.stepCount;
            if (words >= errorStep) {
                reached = true;
                break;
            }
        }
        if (reached) break;
    }
    if (!reached) return {};
    for (size_t m = 0; m < project.programs.size(); ++m) {
        const ProgramEntry& entry = project.programs[m];
        const int64_t size = entry.program ? int64_t(entry.program->m_steps.size()) : 0;
        if (g < size) return {int32_t(m), int32_t(g)};
        g -= size;
    }
    return {};
}

} // namespace qv
