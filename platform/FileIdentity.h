#pragma once
// Whether two paths name the same file, and whether a path lies in a folder,
// however the paths are written: through symbolic links, with "." and ".."
// or doubled slashes. Files and folders that exist are compared by what the
// system knows them by (device and inode), so that two names of one file
// (links, a folder mounted twice) count as one; a path that does not exist
// (yet) is compared by its canonical form.
#include <string>

namespace qv {

// The path made absolute, its symbolic links followed and "." and ".."
// resolved as far as it exists, the rest as written; the path itself when
// it cannot be resolved.
std::string CanonicalPath(const std::string& path);

// The two paths name one file (or folder).
bool SameFile(const std::string& a, const std::string& b);

// The path names a file or folder inside folder, or below it (not the
// folder itself).
bool IsInFolder(const std::string& folder, const std::string& path);

} // namespace qv
