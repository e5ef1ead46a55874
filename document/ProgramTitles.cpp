/*
 * Copies the names of a document's programs, in list order, so callers hold no references into the
 * document.
 */
#include "document/ProgramTitles.h"

#include "document/ProjectDocument.h"

namespace qv {

std::vector<std::string> ProgramTitles(const ProjectDocument* document) {
    std::vector<std::string> titles;
    if (!document) return titles;
    titles.reserve(document->programs.size());
    for (const ProgramEntry& entry : document->programs)
        titles.push_back(entry.name);
    return titles;
}

} // namespace qv
