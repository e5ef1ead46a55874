#pragma once
// Where the program's files live. The executable and its three libraries stay
// in their install folder; files that the original kept "next to the program"
// and writes to (settings, error texts, model files, save/, temp/) live in the
// data folder, $XDG_DATA_HOME/qorven (~/.local/share/qorven), so that it is
// writable.
#include <string>

namespace qv {

// The folder of the running executable (from /proc/self/exe), without a
// trailing slash.
std::string ExecutableDir();

// The data folder. QORVEN_DATA_DIR overrides it (tests point it at a
// temporary folder). Not created by this call.
std::string DataFolder();

// Creates the data folder when it is missing and copies into it every file
// of the installed data folder (seedDir) that it does not hold yet; existing
// files are never overwritten. False with a reason when the folder cannot be
// made.
bool EnsureDataFolder(const std::string& seedDir, std::string* error = nullptr);

// The folder of the user's settings: QORVEN_CONFIG_DIR when set (tests point
// it at a temporary folder), else $XDG_CONFIG_HOME/qorven, else
// ~/.config/qorven. Not created by this call.
std::string ConfigFolder();

// The user's home folder: $HOME, else the account's, else "/".
std::string HomeFolder();

// The installed data/ folder next to the executable: <exe>/data when present
// (build tree), else <exe>/../share/qorven/data.
std::string InstalledDataDir();

// Where a library of the program lies: beside the executable (the build
// tree) when it is there, else in ../lib beside it (the installed layout).
std::string ProgramLibraryPath(const std::string& fileName);

// Joins two path pieces with exactly one '/'.
std::string JoinPath(const std::string& a, const std::string& b);

// The user's private folder for the editors' clipboard files: $TMPDIR (else
// /tmp) + "/qorven-<uid>", created with mode 0700 when missing; "" when it
// cannot be made or is not a private folder of the user (another user's
// folder or a link planted under the name is never used).
std::string PrivateTempFolder();

} // namespace qv
