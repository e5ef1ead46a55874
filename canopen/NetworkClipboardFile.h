#pragma once
// The network clipboard file "~vexornetworkcopy": a count and that many node
// records, in the layout the project file keeps nodes in, each text that is
// not ASCII alone as a token, then the table of the tokens' texts, framed
// (platform/TextTokens.h, document/ProjectFileTrailer.h). So a node pasted
// into a project of either code page, or in another running program, keeps
// every character. It lives in the user's private temporary folder,
// outlives the view and the program, and is written whole under another
// name before it replaces the old one. Reading checks every count and text
// length against the file and takes either every record or none.
#include "document/CNetworkNode.h"
#include "platform/CodePage.h"

#include <functional>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kNetworkClipboardFileName = "~vexornetworkcopy";

// The private temporary folder + "/~vexornetworkcopy"; "" when the folder
// cannot be made.
std::string NetworkClipboardPath();

// The bytes of the file: the count, then each node's record, then the
// table of their texts (none when every text is ASCII alone).
std::string NetworkClipboardBytes(const std::vector<const CNetworkNode*>& nodes);

// Writes the file; beforeReplace (when set) runs once the new file is
// written and before it takes the old one's place. False, with the old file
// left as it was, when the file cannot be written.
bool WriteNetworkClipboardFile(const std::string& path, const std::vector<const CNetworkNode*>& nodes,
                               const std::function<void()>& beforeReplace = {});

enum class ClipboardReadResult { Read, Missing, Damaged };

// The nodes of the file's bytes, each text with its characters. A file
// without a table (an older build's) holds its texts in the code page of
// the project it was copied from, taken to be textCodePage (the pasting
// project's). Damaged, with nodes empty and the reason in error, when a
// count or a text runs past the file, a text is longer than 99 bytes, a
// mapped object is larger than 64 bits, bytes are left after the last
// record, the table is damaged or lacks a token's text. Layout positions
// off the network are renumbered.
ClipboardReadResult ParseNetworkClipboard(const std::string& bytes, std::vector<CNetworkNode>& nodes,
                                          std::string* error = nullptr,
                                          CodePage textCodePage = SystemCodePage());
// Missing when the file cannot be read.
ClipboardReadResult ReadNetworkClipboardFile(const std::string& path, std::vector<CNetworkNode>& nodes,
                                             std::string* error = nullptr,
                                             CodePage textCodePage = SystemCodePage());

} // namespace qv
