#pragma once
// The autosave's copy of the open project: a project file that this program
// alone reads back, so it holds every text as it is in memory (tokens with
// their table and the project's code page at its end,
// ProjectDocument::writesTextTokens). The recovery reads it like any project
// file and gets the project back with every text as it was.
#include <cstdint>
#include <string>

namespace qv {

class ProjectDocument;
struct ProjectRecords;

namespace AutosaveCopyText {
enum : int32_t { TextsDamaged = 70850 };
}

// The file of texts an older program kept beside its copy: it goes with
// the copy, and a copy written now leaves none.
std::string OldTextsNotePath(const std::string& copy);
// Writes the copy; the result of ProjectDocument::WriteProjectFile.
int32_t WriteAutosaveCopy(ProjectDocument& doc, const std::string& copy, const ProjectRecords& records);
// What the offer to recover the copy says of its texts: empty, or that the
// copy is damaged (cut short or changed at its end, where its texts are) and
// cannot be opened.
std::string AutosaveCopyTextsText(const std::string& copy);

} // namespace qv
