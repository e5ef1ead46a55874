#pragma once
// The FBD clipboard file "~vexorfbdcopy": a network count and that many
// network bodies, so that a copy outlives the view and can be pasted into
// another program. It lives in a per-user temporary folder and is written
// whole under another name, then renamed over the old one. The reader checks
// the count against the file's size and refuses a damaged file whole.
#include "core/fbd/CFBDClipNetwork.h"
#include "core/fbd/CFBDNetwork.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* kFbdClipboardFileName = "~vexorfbdcopy";
// A network body holds at least its three counts.
inline constexpr int64_t kMinNetworkBodyBytes = 12;

// $TMPDIR (else /tmp) + "/qorven-<uid>" + "/~vexorfbdcopy"; "" when the
// private folder cannot be made.
std::string FBDClipboardPath();

// A text of the clipboard file: a comment as the file holds it (written), or
// as the file held it (read).
using FBDClipboardText = std::function<std::string(const std::string&)>;

// Writes the clipboard network list; false (the old file left) on failure.
// fileText (when set) gives each line and element comment as the file holds
// it; the program keeps its own. after (when set) gives, once every network
// is written, the bytes that follow the last one.
bool WriteFBDClipboardFile(const std::string& path, const std::vector<CFBDClipNetwork>& clip,
                           const FBDClipboardText& fileText = {},
                           const std::function<std::string()>& after = {});
// Reads the file into connected networks that own their new elements, with
// their links rebuilt from the element relations. False, with networks
// empty and nothing allocated left, when the file is missing, short or
// damaged.
bool ReadFBDClipboardFile(const std::string& path, std::vector<CFBDNetwork>& networks,
                          std::string* error = nullptr);
// The same from the file's own bytes (those before anything written after
// its last network); text (when set) gives each line and element comment
// from the one the file holds.
bool ReadFBDClipboardBytes(std::string_view bytes, std::vector<CFBDNetwork>& networks,
                           const FBDClipboardText& text = {}, std::string* error = nullptr);

} // namespace qv
