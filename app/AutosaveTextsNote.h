#pragma once
// What an autosave could not write of the project's texts as the project
// file holds them, kept beside its copy so that the offer to recover the
// copy says it: the autosave cannot ask, so it writes the texts in this
// interface's code page when the project's lacks some of their characters,
// and writes '?' for a character neither code page has
// (document/ProjectTextsInOneCodePage.h). The note goes when a later copy
// holds every text as the project does.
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

} // namespace qv
