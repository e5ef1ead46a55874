#pragma once
// comfile.ini, the connect dialog's memory of network modules: the port entry
// chosen at the last connection, the MAC of the module connected to, and the
// names the user gave to modules. Lines end in a line feed:
//   the port entry ("COM3 : USB Serial Port", "TCPIP")
//   the MAC of the module list box (only after "TCPIP")
//   then, when modules are listed: their count N and N pairs of lines, the
//   MAC and the name (a single blank for no name), in UTF-8; a file of an
//   older build holds the names in a code page, decoded on reading.
#include "link/NetModuleSearch.h"

#include <string>

namespace qv {

inline constexpr const char* kComFileName = "comfile.ini";

// The file in the data folder.
std::string ComFilePath(const std::string& programDir);
// The file in the user's temporary folder, used when the data folder's
// cannot be opened.
std::string TemporaryComFilePath();

// Reads the file (or, when it cannot be opened, the temporary one). A file
// of 3 bytes or less is ignored. After "TCPIP" the MAC line becomes
// rememberedMac; each module whose MAC equals a pair's MAC byte by byte takes
// its name (none for a single blank). False when nothing was read.
bool ReadComFile(const std::string& path, NetModuleList& modules, std::string& rememberedMac);
// Rewrites the file from scratch (or the temporary one when it cannot be
// opened). False when neither could be written.
bool WriteComFile(const std::string& path, const std::string& portEntry, const std::string& listedMac,
                  const NetModuleList& modules);

} // namespace qv
