/*
 * Reads and writes files through a POSIX descriptor, or through a string and a position for files
 * in memory. The descriptor version repeats short transfers until the count is met, the file ends
 * or an error occurs, and records a failed transfer's errno and text together. Open clears these
 * records and Close leaves them, so they can still be read after closing. The whole-file helpers
 * build on this: one reads through a local CFile, the other hands over to ReplaceFileContent.
 */
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

// Calls the system directly, since a virtual call made here would not reach a derived class. A
// memory file's descriptor stays -1, so nothing is closed for it.
CFile::~CFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void CFile::SetError(int error) {
    m_lastErrorNumber = error;
    m_lastError = FileErrorReason(error);
}

bool CFile::Open(const std::string& path, unsigned flags, std::string* error) {
    Close();
    m_path = path;
    m_writeError = false;
    m_lastError.clear();
    m_lastErrorNumber = 0;
    int oflags = O_CLOEXEC;
    if (flags & modeReadWrite)
        oflags |= O_RDWR;
    else if (flags & modeWrite)
        oflags |= O_WRONLY;
    else
        oflags |= O_RDONLY;
    // modeExclusive wins over modeNoTruncate, and without modeCreate neither has any effect.
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (flags & modeExclusive)
            oflags |= O_EXCL;
        else if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    m_fd = ::open(path.c_str(), oflags, 0644);
    if (m_fd < 0) {
        SetError(errno);
        // SetError has saved errno by now. Only its text is replaced, as the path lets an overlong
        // path be told from an overlong name.
        m_lastError = FileErrorReason(m_lastErrorNumber, path);
        if (error) *error = m_lastError;
        return false;
    }
    // The system opens a folder for reading without complaint, so the type has to be checked on
    // the open descriptor.
    struct stat st {};
    if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        SetError(EISDIR);
        if (error) *error = m_lastError;
        Close();
        return false;
    }
    return true;
}

void CFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

uint32_t CFile::Read(void* buffer, uint32_t count) {
    if (m_fd < 0) return 0;
    uint32_t done = 0;
    auto* p = static_cast<char*>(buffer);
    // One call may deliver less than asked: for count 10, reads of 4 and 6 bytes fill the buffer
    // in two rounds. A signal that interrupts a call only repeats it.
    while (done < count) {
        ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Bytes read before an error still count, so a short result alone does not tell the end
        // from a failure; the recorded error does.
        if (n <= 0) {
            if (n < 0) SetError(errno);
            break;
        }
        done += uint32_t(n);
    }
    return done;
}

bool CFile::Write(const void* buffer, uint32_t count) {
    if (m_fd < 0) {
        m_writeError = true;
        return false;
    }
    uint32_t done = 0;
    auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes no byte without saying why found no room.
            SetError(n < 0 ? errno : ENOSPC);
            m_writeError = true;
            return false;
        }
        done += uint32_t(n);
    }
    return true;
}

int64_t CFile::Seek(int64_t offset, SeekPosition from) {
    if (m_fd < 0) return -1;
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(m_fd, off_t(offset), whence);
    return r < 0 ? -1 : int64_t(r);
}

int64_t CFile::GetPosition() const {
    if (m_fd < 0) return -1;
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    return r < 0 ? -1 : int64_t(r);
}

int64_t CFile::GetLength() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return int64_t(st.st_size);
}

bool CFile::Flush() {
    if (m_fd < 0) return false;
    if (::fsync(m_fd) == 0) return true;
    SetError(errno);
    return false;
}

const char* CFile::PeekBytes(uint32_t, size_t& ready) {
    ready = 0;
    return nullptr;
}

const char* CMemFile::PeekBytes(uint32_t, size_t& ready) {
    // A seek may have left the position past the end, where the subtraction would wrap round.
    ready = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
    return ready > 0 ? m_data.data() + m_pos : nullptr;
}

uint32_t CMemFile::Read(void* buffer, uint32_t count) {
    size_t avail = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
    size_t n = count < avail ? count : avail;
    if (n) std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return uint32_t(n);
}

bool CMemFile::Write(const void* buffer, uint32_t count) {
    // Writing past the end first fills the gap with zero bytes, which also keeps the subtraction
    // below from wrapping.
    if (m_pos > m_data.size()) m_data.resize(m_pos, '\0');
    // Overwrites what exists and appends the rest: with 10 bytes held, position 8 and count 5, 2
    // bytes are replaced, 3 appended, and the position becomes 13.
    size_t overlap = std::min<size_t>(count, m_data.size() - m_pos);
    std::memcpy(m_data.data() + m_pos, buffer, overlap);
    m_data.append(static_cast<const char*>(buffer) + overlap, count - overlap);
    m_pos += count;
    return true;
}

int64_t CMemFile::Seek(int64_t offset, SeekPosition from) {
    int64_t base = from == begin ? 0 : from == current ? int64_t(m_pos) : int64_t(m_data.size());
    // A target before the start is refused and the position kept; one past the end is allowed.
    if (base + offset < 0) return -1;
    m_pos = size_t(base + offset);
    return int64_t(m_pos);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error) {
    CFile f;
    if (!f.Open(path, CFile::modeRead, error)) return false;
    int64_t len = f.GetLength();
    // Read takes a 32-bit count, so a longer file is refused instead of being cut.
    if (len < 0 || len > int64_t(UINT32_MAX)) {
        if (error) *error = FileErrorReason(len < 0 ? EIO : EFBIG);
        return false;
    }
    bytes.assign(size_t(len), '\0');
    uint32_t n = f.Read(bytes.data(), uint32_t(len));
    bytes.resize(n);
    // Fewer bytes than measured is a failure even without a read error, as when the file shrank
    // meanwhile; EIO then stands in as the reason.
    if (int64_t(n) != len) {
        if (error) *error = f.LastError().empty() ? FileErrorReason(EIO) : f.LastError();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    return ReplaceFileContent(path, bytes, LinkAtPath::WriteThrough, error);
}

} // namespace qv
