/*
 * Converts row numbers counted through the step lists of several programs into a program and an
 * entry there, or into the count over the whole project. ProjectErrorTexts calls LocateProjectRow
 * for each error and puts the program's name and step before its text. Both counts pass over
 * entries whose program pointer is null, so their row numbers agree.
 */
#include "document/ProjectErrorPlaces.h"

#include "compile/CheckErrorTexts.h"
#include "core/program/CProgramUnit.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectContent.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// "程序%s 第%d步：%s": the program's name, the step, the error's text.
constexpr int32_t kErrorAtProgramStepText = 65050;

} // namespace

ProjectRowPlace LocateProjectRow(const ProjectContent& project, int32_t row) {
    if (row < 0) return {};
    int64_t before = 0;
    for (size_t i = 0; i < project.programs.size(); ++i) {
        if (!project.programs[i].program) continue;
        const std::vector<TextEntry>& steps = project.programs[i].program->m_steps;
        // With lists of 5 and 4 entries, row 7 passes the first (0 + 5 <= 7) and stops in the
        // second at position 7 - 5 = 2. An empty list is passed over.
        if (before + int64_t(steps.size()) <= row) {
            before += int64_t(steps.size());
            continue;
        }
        ProjectRowPlace place{int32_t(i), int32_t(row - before), 0};
        // Sums only the statements before the row, so the step is where the row begins, its own
        // steps left out.
        for (int32_t r = 0; r < place.position; ++r)
            if (steps[size_t(r)].kind == TextEntryKind::Statement) place.step += steps[size_t(r)].stepCount;
        return place;
    }
    return {};
}

int32_t ProjectRowOfListRow(const ProjectContent& project, const std::vector<int32_t>& programIndexes,
                            int32_t row) {
    if (row < 0) return -1;
    // The rows of each program before it in the project's counting.
    std::vector<int64_t> starts(project.programs.size(), 0);
    int64_t before = 0;
    for (size_t i = 0; i < project.programs.size(); ++i) {
        starts[i] = before;
        if (project.programs[i].program) before += int64_t(project.programs[i].program->m_steps.size());
    }
    int64_t listed = 0;
    for (const int32_t index : programIndexes) {
        if (index < 0 || size_t(index) >= project.programs.size() || !project.programs[size_t(index)].program)
            continue;
        const int64_t count = int64_t(project.programs[size_t(index)].program->m_steps.size());
        // With programs of 5, 4 and 3 rows listed as {2, 0}, row 4 passes program 2's 3 rows and
        // gives 0 + (4 - 3) = 1.
        if (row < listed + count) return int32_t(starts[size_t(index)] + (row - listed));
        listed += count;
    }
    return -1;
}

std::vector<std::string> ProjectErrorTexts(const ProjectContent& project,
                                           const std::vector<CheckError>& errors) {
    std::vector<std::string> texts = CheckErrorTexts(errors);
    for (size_t i = 0; i < errors.size(); ++i) {
        const ProjectRowPlace place = LocateProjectRow(project, errors[i].row);
        if (place.program < 0) continue;
        texts[i] =
            Format(ResourceString(kErrorAtProgramStepText).c_str(),
                   project.programs[size_t(place.program)].name.c_str(), int(place.step), texts[i].c_str());
    }
    return texts;
}

} // namespace qv
