#pragma once
// Saving a copy of a node's EDS file where the user chooses.
#include <string>

namespace qv {

// Copies the file block by block; false, with nothing copied, when either
// file cannot be opened, and false when a write fails.
bool ExportEdsFile(const std::string& source, const std::string& target);

} // namespace qv
