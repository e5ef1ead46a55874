#include "print/PrintProgramList.h"

#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "platform/CodePage.h"

namespace qv {
namespace {

// The steps of an IL program: the code words of its statement rows.
int32_t IlStepCount(const CProgramUnit* program) {
    const auto* il = dynamic_cast<const CBooleanProgram*>(program);
    if (!il) return 0;
    int32_t steps = 0;
    for (const TextEntry& row : il->Rows())
        if (row.kind == TextEntryKind::Statement) steps += row.stepCount;
    return steps;
}

// The steps of a ladder program: one past the last step of its last compiled
// network, 0 without one.
int32_t LadderStepCount(const CProgramUnit* program) {
    const auto* ladder = dynamic_cast<const CLadderProgram*>(program);
    if (!ladder || ladder->compiledNetworks.empty()) return 0;
    return ladder->compiledNetworks.back().lastStep + 1;
}

} // namespace

void BuildPrintProgramList(const ProjectDocument* doc, std::vector<PrintProgramInfo>& list) {
    list.clear();
    if (!doc) return;
    for (const ProgramEntry& entry : doc->programs) {
        PrintProgramInfo info;
        info.szName = entry.name.substr(0, FitToByteLength(entry.name, kPrintProgramNameBytes));
        info.nType = entry.kind;
        switch (entry.kind) {
        case ProgramKind::IL:
            info.nFirstStep = 0;
            info.nLastStep = IlStepCount(entry.program.get());
            break;
        case ProgramKind::Ladder:
            info.nFirstStep = 0;
            info.nLastStep = LadderStepCount(entry.program.get());
            break;
        case ProgramKind::FBD:
            info.nFirstStep = 0;
            info.nLastStep = 0;
            break;
        default:
            break;
        }
        list.push_back(std::move(info));
    }
}

void GetProgramNames(const ProjectDocument* doc, std::vector<std::string>& names) {
    if (!doc) return;
    for (const ProgramEntry& entry : doc->programs)
        names.push_back(entry.name);
}

void ChooseAllPrograms(const std::vector<PrintProgramInfo>& list, PrintSettings& settings) {
    for (size_t i = 0; i < list.size(); ++i) {
        const PrintProgramInfo& info = list[i];
        switch (info.nType) {
        // Whole, not the steps the program has now: a range taken before a
        // compile would leave out what the compile adds.
        case ProgramKind::IL:
        case ProgramKind::Ladder:
        case ProgramKind::FBD:
        case ProgramKind::SFC:
            settings.aPrograms.push_back({int32_t(i), -1, -1});
            break;
        default:
            return;
        }
    }
}

void LookupProgramPosition(const PrintSettings& settings, int32_t program, int32_t& first, int32_t& last) {
    for (const PrintProgramRange& range : settings.aPrograms) {
        if (range.nProgram != program) continue;
        first = range.nFirstStep;
        last = range.nLastStep;
        return;
    }
}

} // namespace qv
