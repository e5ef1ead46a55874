#pragma once
// The processes running on the system, each with its process id, the name
// of its executable, its user and its start time, read from /proc. Logic
// that needs the list takes a ProcessList, so that tests can hand it a list
// of their own.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kProcRoot = "/proc";

struct ProcessInfo {
    int32_t pid = 0;
    // The executable's file name without its folder, as the kernel keeps it
    // for the process (at most 15 bytes).
    std::string name;
    // The user the process runs as.
    uint32_t uid = 0;
    // When the process started, in clock ticks after the system's boot: a
    // later process that the system gives the same id started later.
    uint64_t startTime = 0;
};

class ProcessList {
public:
    virtual ~ProcessList() = default;
    // Fills processes with the running processes; false when the list
    // cannot be taken at all.
    virtual bool Snapshot(std::vector<ProcessInfo>& processes) = 0;
};

// The processes under a proc file system (kProcRoot on the system; tests
// build a tree of their own). A process that has ended but was not yet
// reaped by its parent (a zombie) is not running and is left out, as is a
// process that ends while the list is read.
class ProcProcessList : public ProcessList {
public:
    explicit ProcProcessList(std::string root = kProcRoot) : m_root(std::move(root)) {}
    bool Snapshot(std::vector<ProcessInfo>& processes) override;

private:
    std::string m_root;
};

} // namespace qv
