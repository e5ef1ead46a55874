#pragma once
// The messages of a file that could not be saved or opened: they name the
// file the user chose, once and set apart (never a temporary file), give the
// reason in the interface language and carry the warning icon.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kCannotSaveNamedFileText = 64401; // the file and the reason
inline constexpr int32_t kCannotOpenNamedFileText = 64480; // the file and the reason
inline constexpr int32_t kRecentFileDroppedText = 64481;   // the file and the reason

// The message text of a file that could not be written, or read.
std::string CannotSaveFileText(const std::string& path, const std::string& reason);
std::string CannotOpenFileText(const std::string& path, const std::string& reason);
// The message text of a recent-list entry that could not be opened, and so
// left the list.
std::string RecentFileDroppedText(const std::string& path, const std::string& reason);

// Shows a message of a file that could not be saved or opened.
void ShowFileFailure(const std::string& text);

} // namespace qv
