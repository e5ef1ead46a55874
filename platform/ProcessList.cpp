#include "platform/ProcessList.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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
// so it runs from the first '(' to the last ')'.
bool ParseStat(const std::string& stat, std::string& name, char& state) {
    size_t open = stat.find('(');
    size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= stat.size())
        return false;
    name = stat.substr(open + 1, close - open - 1);
    state = stat[close + 2];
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
        if (!ParseStat(ReadSmallFile(m_root + "/" + entry->d_name + "/stat"), info.name, state)) continue;
        if (state == 'Z' || state == 'X' || state == 'x') continue;
        processes.push_back(std::move(info));
    }
    ::closedir(dir);
    return true;
}

} // namespace qv
