#pragma once
// What an autosave could not write of the project's texts as the project
// file holds them, carried at the end of its copy so that the offer to recover the
// copy says it: the autosave cannot ask, so it writes the texts in this
// interface's code page when the project's lacks some of their characters,
// and writes '?' for a character neither code page has
// (document/ProjectTextsInOneCodePage.h). It tells too what makes the
// project again as it was from the copy: the texts converted into the
// copy's code page with their bytes as held, and the origin of each (those
// whose code page was not known, written as they were, are not known
// again, so that the save asks about them as it would have). A copy that
// holds every text as the project does carries no note.
#include "document/ProjectTextsInOneCodePage.h"

#include <cstdint>
#include <string>

namespace qv {

namespace AutosaveTextsText {
enum : int32_t { OtherCodePage = 70100, NotCarried = 70101, NoteDamaged = 70850 };
}

// The note's file beside a copy of an older program, which kept its note
// there.
std::string AutosaveTextsNotePath(const std::string& copy);
// Writes the copy with its note at its end (document/ProjectFileTrailer.h),
// where the note says anything: the copy and the note are written together,
// or neither is. Removes the note an older program kept beside the copy.
// The result of ProjectDocument::WriteProjectFile.
int32_t WriteAutosaveCopy(ProjectDocument& doc, const std::string& copy, const ProjectRecords& records);
// True when the copy carries a note, or has one beside it.
bool CarriesAutosaveTextsNote(const std::string& copy);
// What the offer to recover the copy says of its texts; empty when nothing.
// A copy whose note is damaged (cut short or changed) says so: its texts
// beyond ASCII may not read as they were shown.
std::string AutosaveTextsNoteText(const std::string& copy);
// The copy just read into the project: each text is made again as the
// project held it when the copy was written, with its origin.
void RestoreAutosaveTexts(const std::string& copy, ProjectDocument& doc, ProjectRecordTexts records);

} // namespace qv
