#pragma once
// What tests of file replacement use: whether a folder still holds a
// temporary file ("*.tmp~") of a replacement, and a file whose temporary
// file cannot be made, also for root.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace qv::test {

inline bool HoldsTemporaryFile(const std::string& folder) {
    bool found = false;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            found = found || (name.size() >= 5 && name.substr(name.size() - 5) == ".tmp~");
        }
        ::closedir(dir);
    }
    return found;
}

// A file made in folder (in folders made for it) whose path the system
// takes, while its folder's path leaves no room for a temporary file's name
// beside it, however short: a file that cannot be replaced, also for root.
// The file holds bytes.
inline std::string FileWithoutRoomForATemporaryFile(const std::string& folder, const std::string& bytes) {
    // PATH_MAX (4096) counts the terminating zero; a temporary name needs
    // 12 bytes after the folder's slash.
    constexpr size_t kLength = 4095;
    constexpr size_t kFolderLength = 4086;
    constexpr size_t kFolderName = 200;
    std::string path = folder;
    ::mkdir(path.c_str(), 0755);
    while (path.size() < kFolderLength) {
        const size_t left = kFolderLength - path.size() - 1;
        path += "/" + std::string(left > kFolderName + 1 ? kFolderName : left, 'd');
        ::mkdir(path.c_str(), 0755);
    }
    path += "/" + std::string(kLength - path.size() - 1, 'n');
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) path.clear();
        ::close(fd);
    } else {
        path.clear();
    }
    return path;
}

} // namespace qv::test
