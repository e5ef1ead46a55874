#pragma once
// The FBD clipboard file with its comments as they are: each comment beyond
// ASCII goes into the file as a token and the tokens' table follows the last
// network, framed, so that a paste into any project (of either code page)
// or another running copy of the program reads every character as copied.
#include "core/fbd/CFBDClipNetwork.h"
#include "core/fbd/CFBDNetwork.h"
#include "platform/CodePage.h"

#include <string>
#include <vector>

namespace qv {

// Writes the clipboard network list; false (the old file left) on failure.
bool WriteFBDClipboardWithTexts(const std::string& path, const std::vector<CFBDClipNetwork>& clip);
// Reads the file as ReadFBDClipboardFile does, every comment given back
// through the file's table. A file that carries no table (an older build's)
// holds its comments in a code page: they are read in untold, the pasting
// project's. False, with networks empty, for a missing or damaged file (a
// table that does not hold, a token it does not name).
bool ReadFBDClipboardWithTexts(const std::string& path, std::vector<CFBDNetwork>& networks, CodePage untold,
                               std::string* error = nullptr);

} // namespace qv
