#pragma once
// The notes on the controller's special devices (M8000, D8001 ...), read
// from the text file shipped in the data folder into the notes store.
#include <string>

namespace qv {

class CDeviceCommentStore;

inline constexpr const char* kSpecialElemNoteFile = "SpecialElemNote.dat";

// A line holding "TYPE:" opens a section, its sixth character naming the
// class (M or D); every other line is a device, "$$$$" and the note. A file
// that cannot be opened leaves the store as it was.
void LoadSpecialElemNotes(const std::string& path, CDeviceCommentStore& notes);

} // namespace qv
