#pragma once
// The notes on the controller's special devices (M8000, D8001 ...), read
// from the note file shipped in the data folder into the notes store.
#include <string>

namespace qv {

class CDeviceCommentStore;

inline constexpr const char* kSpecialElemNoteFile = "SpecialElemNote.dat";

// Adds a table to notes for every section of the file (ReadSpecialElemNoteFile)
// and sets its notes in file order. A file that cannot be read leaves the
// store as it was.
void LoadSpecialElemNotes(const std::string& path, CDeviceCommentStore& notes);

} // namespace qv
