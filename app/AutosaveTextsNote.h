#pragma once
// What an autosave could not write of the project's texts as the project
// file holds them, kept beside its copy so that the offer to recover the
// copy says it: the autosave cannot ask, so it writes the texts in this
// interface's code page when the project's lacks some of their characters,
// and writes '?' for a character neither code page has
// (document/ProjectTextsInOneCodePage.h). It tells too what makes the
// project again as it was from the copy: the texts converted into the
// copy's code page with their bytes as held, and the origin of each (those
// whose code page was not known, written as they were, are not known
// again, so that the save asks about them as it would have). The note goes
// when a later copy holds every text as the project does.
#include "document/ProjectTextsInOneCodePage.h"

#include <cstdint>
#include <string>

namespace qv {

namespace AutosaveTextsText {
enum : int32_t { OtherCodePage = 70100, NotCarried = 70101 };
}

// The note's file beside the copy.
std::string AutosaveTextsNotePath(const std::string& copy);
// Writes the note of the copy just written, or removes an old one when there
// is nothing to say.
void KeepAutosaveTextsNote(const std::string& copy, const TextsWriteNote& note);
// What the offer to recover the copy says of its texts; empty when nothing.
std::string AutosaveTextsNoteText(const std::string& copy);
// The copy just read into the project: each text is made again as the
// project held it when the copy was written, with its origin.
void RestoreAutosaveTexts(const std::string& copy, ProjectDocument& doc, ProjectRecordTexts records);

} // namespace qv
