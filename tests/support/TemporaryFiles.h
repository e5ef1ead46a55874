#pragma once
// What tests of file replacement use: whether a folder still holds a
// temporary file ("*.tmp~") of a replacement, and a file whose temporary
// file cannot be made, also for root.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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

// A file made in a folder of its own that then takes no new file, also for
// root (its mode has no write bit and, where the file system has it, the
// folder is marked immutable): a file that cannot be replaced, since no
// temporary file can be made beside it. The folder is writable again when
// this goes, so that the test's folder can be removed.
class FileInAFolderThatTakesNoNewFile {
public:
    FileInAFolderThatTakesNoNewFile(const std::string& folder, const std::string& bytes)
        : m_folder(folder), m_path(folder + "/old") {
        ::mkdir(m_folder.c_str(), 0755);
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) m_path.clear();
        if (fd >= 0) ::close(fd);
        ::chmod(m_folder.c_str(), 0555);
        SetImmutable(true);
        // Where neither holds (root on a file system without the mark),
        // the file can be replaced after all: the test has no such file.
        const std::string probe = m_folder + "/probe";
        const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0) {
            ::close(made);
            ::unlink(probe.c_str());
            m_path.clear();
        }
    }
    ~FileInAFolderThatTakesNoNewFile() {
        SetImmutable(false);
        ::chmod(m_folder.c_str(), 0755);
    }
    FileInAFolderThatTakesNoNewFile(const FileInAFolderThatTakesNoNewFile&) = delete;
    FileInAFolderThatTakesNoNewFile& operator=(const FileInAFolderThatTakesNoNewFile&) = delete;

    // The file's path; empty where it could not be made so.
    const std::string& Path() const { return m_path; }

private:
    void SetImmutable(bool on) const {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    std::string m_folder;
    std::string m_path;
};

} // namespace qv::test
