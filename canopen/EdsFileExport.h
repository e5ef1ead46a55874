#pragma once
// Saving a copy of a node's EDS file where the user chooses.
#include <string>

namespace qv {

// Copies the source file whole to the target, which is replaced only once
// the copy is complete (the target may be the source itself). False, with
// the target unchanged, when the source cannot be read or the target
// cannot be written.
bool ExportEdsFile(const std::string& source, const std::string& target);

} // namespace qv
