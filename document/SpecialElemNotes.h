#pragma once
// The notes on the controller's special devices (M8000, D8001 ...), read
// from the note file shipped in the data folder into the notes store.
#include "document/LocalisedDataFile.h"

#include <string>

namespace qv {

class CDeviceCommentStore;

inline constexpr const char* kSpecialElemNoteFile = "SpecialElemNote.dat";

// Adds a table to notes for every section of the file (ReadSpecialElemNoteFile)
// and sets its notes in file order. A file that cannot be read leaves the
// store as it was. The file at a path is taken to be in GBK, as the
// simplified Chinese files ship; a file of one interface language is read
// in its own code page.
void LoadSpecialElemNotes(const std::string& path, CDeviceCommentStore& notes);
void LoadSpecialElemNotes(const LocalisedDataFile& file, CDeviceCommentStore& notes);

} // namespace qv
