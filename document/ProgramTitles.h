#pragma once
// The titles of the open project's programs, which a new or changed title
// must not repeat.
#include <string>
#include <vector>

namespace qv {

class ProjectDocument;

// The program names in list order; empty without a document.
std::vector<std::string> ProgramTitles(const ProjectDocument* document);

} // namespace qv
