#pragma once
// Deleting a file or folder the way the desktop does, without asking and
// without showing anything: to the user's trash, from where it can be put
// back, or for good. The trash is the desktop's own (the freedesktop.org
// layout: the item under files/, a .trashinfo record of where it came from
// and when under info/).
#include <cstdint>
#include <string>

namespace qv {

// The user's trash folder: QORVEN_TRASH_DIR when set (tests point it at a
// temporary folder), else $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::string TrashFolder();

// Moves a file or folder into the trash folder given, under its own name or,
// when the trash already holds that name, under the first free
// "name.2.ext", "name.3.ext" ...; records its original absolute path and the
// deletion time. A name too long for its record's name is cut before its
// extension; a trash on another file system takes a copy and the item goes.
// 0 on success, else an errno value with the item untouched.
int32_t MoveToTrash(const std::string& path, const std::string& trashFolder);

// permanent 0 moves the item to the trash (TrashFolder()); any other value
// deletes it for good, a folder with everything in it. Silent: 0 on
// success, else an errno value, which callers may ignore.
int32_t ShellDeletePath(const std::string& path, int32_t permanent);

} // namespace qv
