#pragma once
// The network clipboard file "~vexornetworkcopy": a count and that many node
// records, in the layout the project file keeps nodes in. It lives in the
// user's private temporary folder, outlives the view and the program, and
// is written whole under another name before it replaces the old one.
// Reading checks every count and text length against the file and takes
// either every record or none.
#include "document/CNetworkNode.h"

#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kNetworkClipboardFileName = "~vexornetworkcopy";

// The private temporary folder + "/~vexornetworkcopy"; "" when the folder
// cannot be made.
std::string NetworkClipboardPath();

// The bytes of the file: the count, then each node's record.
std::string NetworkClipboardBytes(const std::vector<const CNetworkNode*>& nodes);

// Writes the file; beforeReplace (when set) runs once the new file is
// written and before it takes the old one's place. False, with the old file
// left as it was, when the file cannot be written.
bool WriteNetworkClipboardFile(const std::string& path, const std::vector<const CNetworkNode*>& nodes,
                               const std::function<void()>& beforeReplace = {});

enum class ClipboardReadResult { Read, Missing, Damaged };

// The nodes of the file's bytes. Damaged, with nodes empty and the reason
// in error, when a count or a text runs past the file, a text is longer
// than 99 bytes, a mapped object is larger than 64 bits or bytes are left
// after the last record. Layout positions off the network are renumbered.
ClipboardReadResult ParseNetworkClipboard(const std::string& bytes, std::vector<CNetworkNode>& nodes,
                                          std::string* error = nullptr);
// Missing when the file cannot be read.
ClipboardReadResult ReadNetworkClipboardFile(const std::string& path, std::vector<CNetworkNode>& nodes,
                                             std::string* error = nullptr);

} // namespace qv
