/*
 * Sorts out the chosen ladder programs that would print nothing and turns them into message lines.
 * The first function records program index and reason text id, the second looks the names up again
 * by that index, so both need the same document with its program list unchanged in between.
 */
#include "print/UnprintablePrograms.h"

#include "core/ladder/CLadderProgram.h"
#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"

#include <algorithm>

namespace qv {

std::vector<UnprintableProgram> FindUnprintablePrograms(const ProjectDocument& doc,
                                                        const std::vector<PrintProgramRange>& chosen) {
    std::vector<UnprintableProgram> found;
    for (const PrintProgramRange& entry : chosen) {
        if (entry.nProgram < 0 || size_t(entry.nProgram) >= doc.programs.size()) continue;
        // A program chosen twice, say with two step ranges, is reported once, at its first place.
        if (std::any_of(found.begin(), found.end(),
                        [&entry](const UnprintableProgram& u) { return u.program == entry.nProgram; }))
            continue;
        const ProgramEntry& program = doc.programs[size_t(entry.nProgram)];
        if (program.kind != ProgramKind::Ladder) continue;
        const auto* ladder = dynamic_cast<const CLadderProgram*>(program.program.get());
        // Waiting networks are tested before the rows, so a program with both conditions gets the
        // compile reason; a single row still counts as empty.
        if (!ladder) continue;
        // The ladder print refuses both (it asks for a compile, or has
        // nothing to print): its pages would be missing from the file.
        if (!ladder->networkRanges.empty())
            found.push_back({entry.nProgram, kLadderNotCompiledText});
        else if (ladder->rows.size() < 2)
            found.push_back({entry.nProgram, kLadderEmptyText});
    }
    return found;
}

std::string DescribeUnprintablePrograms(const ProjectDocument& doc,
                                        const std::vector<UnprintableProgram>& programs) {
    std::string lines;
    for (const UnprintableProgram& p : programs) {
        // The break goes between lines, so the text has no trailing newline.
        if (!lines.empty()) lines += '\n';
        lines += FormatMessageText(p.reason, doc.programs[size_t(p.program)].name);
    }
    return lines;
}

} // namespace qv
