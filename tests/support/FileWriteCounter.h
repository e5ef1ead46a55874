#pragma once
// Counts the writes of one file as the system reports them: the file put in
// place by a rename, or written and closed where it is. The system queues
// the report while the write happens, so a count taken after the writer
// returned holds every write it made.
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace qv::test {

class FileWriteCounter {
public:
    // The file's folder must exist.
    explicit FileWriteCounter(const std::string& path) {
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
        m_name = slash == std::string::npos ? path : path.substr(slash + 1);
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0) ::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileWriteCounter() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileWriteCounter(const FileWriteCounter&) = delete;
    FileWriteCounter& operator=(const FileWriteCounter&) = delete;

    bool Watching() const { return m_fd >= 0; }

    // The writes since the counter was made or last asked.
    int Take() {
        int writes = 0;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && m_name == event->name) ++writes;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return writes;
    }

private:
    int m_fd = -1;
    std::string m_name;
};

} // namespace qv::test
