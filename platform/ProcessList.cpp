#include "platform/ProcessList.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

// The first bytes of a small file; empty when it cannot be read.
std::string ReadSmallFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096)
        text.append(buffer, size_t(n));
    ::close(fd);
    return text;
}

bool ParsePid(const char* name, int32_t& pid) {
    const char* end = name + std::strlen(name);
    if (name == end) return false;
    auto [p, ec] = std::from_chars(name, end, pid);
    return ec == std::errc() && p == end && pid > 0;
}

// "pid (name) state ...": the name may itself hold spaces and parentheses,
// so it runs from the first '(' to the last ')'. The start time is the 22nd
// field, the 20th after the name; 0 when the line ends before it.
bool ParseStat(const std::string& stat, ProcessInfo& info, char& state) {
    size_t open = stat.find('(');
    size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= stat.size())
        return false;
    info.name = stat.substr(open + 1, close - open - 1);
    state = stat[close + 2];
    size_t at = close + 2;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = stat.find(' ', at);
        if (at != std::string::npos) ++at;
    }
    info.startTime = 0;
    if (at != std::string::npos) {
        const char* end = stat.data() + stat.size();
        std::from_chars(stat.data() + at, end, info.startTime);
    }
    return true;
}

} // namespace

bool ProcProcessList::Snapshot(std::vector<ProcessInfo>& processes) {
    processes.clear();
    DIR* dir = ::opendir(m_root.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) {
        ProcessInfo info;
        if (!ParsePid(entry->d_name, info.pid)) continue;
        char state = 0;
        const std::string folder = m_root + "/" + entry->d_name;
        if (!ParseStat(ReadSmallFile(folder + "/stat"), info, state)) continue;
        if (state == 'Z' || state == 'X' || state == 'x') continue;
        // The process folder belongs to the process's user.
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) continue;
        info.uid = uint32_t(st.st_uid);
        processes.push_back(std::move(info));
    }
    ::closedir(dir);
    return true;
}

} // namespace qv
