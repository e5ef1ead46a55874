/*
 * Holds the shared list file open under an exclusive flock, so that one instance at a time reads
 * the entries, changes them and writes them back. Read and Rewrite fail unless Open has succeeded.
 * The lock lasts until Close, so a read and the rewrite based on it belong within one hold, or
 * another instance's update could be overwritten. Create stands apart: it takes no lock and uses
 * link to make the file appear whole.
 */
#include "app/AutosaveListFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

bool ReadAt(int fd, char* buffer, size_t count, off_t offset) {
    while (count > 0) {
        ssize_t n = ::pread(fd, buffer, count, offset);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 means the file ended before count bytes were read, which is a failure like
        // any error.
        if (n <= 0) return false;
        buffer += n;
        count -= size_t(n);
        offset += n;
    }
    return true;
}

bool WriteAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
        offset += n;
    }
    return true;
}

bool FolderExists(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "list" gives ".", "/list" gives "/" and "/a/list" gives "/a".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

ListOpenResult AutosaveListFile::Open(const std::string& path) {
    // Any lock held from before goes first: a second open of the same file would conflict with
    // this object's own flock.
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return FolderExists(path) ? ListOpenResult::FileMissing : ListOpenResult::FolderMissing;
        return ListOpenResult::Failed;
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        // Taken before close, which may change errno.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? ListOpenResult::Locked : ListOpenResult::Failed;
    }
    m_fd = fd;
    return ListOpenResult::Opened;
}

ListOpenResult AutosaveListFile::OpenWithRetry(const std::string& path, const SleepFunction& sleep) {
    ListOpenResult result = Open(path);
    // At most 11 tries with 10 sleeps of 100 ms, about one second of waiting; any result but
    // Locked ends the loop at once.
    for (int32_t retry = 0; retry < kListOpenRetries && result == ListOpenResult::Locked; ++retry) {
        sleep(kListRetryDelayMs);
        result = Open(path);
    }
    return result;
}

bool AutosaveListFile::Read(std::vector<AutosaveEntry>& entries) const {
    entries.clear();
    if (m_fd < 0) return false;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return false;
    if (size_t(st.st_size) < kAutosaveCountBytes) return true; // an empty list
    std::string bytes(kAutosaveCountBytes, '\0');
    if (!ReadAt(m_fd, bytes.data(), bytes.size(), 0)) return false;
    // Only the entries the count names and the file holds; what the count
    // promises beyond the file is never asked for.
    const size_t count = AutosaveEntryCount(StoredAutosaveCount(bytes), uint64_t(st.st_size));
    bytes.resize(kAutosaveCountBytes + count * kAutosaveEntryBytes);
    if (!ReadAt(m_fd, bytes.data() + kAutosaveCountBytes, bytes.size() - kAutosaveCountBytes,
                off_t(kAutosaveCountBytes)))
        return false;
    entries = ParseAutosaveList(bytes);
    return true;
}

bool AutosaveListFile::Rewrite(const std::vector<AutosaveEntry>& entries) const {
    return m_fd >= 0 && WriteAt(m_fd, FormatAutosaveList(entries), 0);
}

void AutosaveListFile::Close() {
    if (m_fd < 0) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

ListCreateResult AutosaveListFile::Create(const std::string& path,
                                          const std::vector<AutosaveEntry>& entries) {
    // Written whole under a name of this process, then linked into place:
    // the link fails when the list exists, and never replaces it.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".new";
    // O_TRUNC empties a leftover that an earlier process with the same id may have left under this
    // name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ListCreateResult::Failed;
    const bool written = WriteAt(fd, FormatAutosaveList(entries), 0);
    ::close(fd);
    // Failed stands unless link succeeds or finds a list there. Removing the temporary name
    // afterwards leaves a linked list intact, since both names refer to the same file.
    ListCreateResult result = ListCreateResult::Failed;
    if (written) {
        if (::link(temporary.c_str(), path.c_str()) == 0)
            result = ListCreateResult::Created;
        else if (errno == EEXIST)
            result = ListCreateResult::Exists;
    }
    ::unlink(temporary.c_str());
    return result;
}

} // namespace qv
