/*
 * Lists the process's threads from the proc file system and polls that list until only the caller
 * is left or the guard time passes.
 */
#include "support/RunningThreads.h"

#include "support/WaitGuard.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace qv::test {

std::vector<std::string> OtherThreads() {
    std::vector<std::string> names;
    const std::string self = std::to_string(::gettid());
    std::error_code ec;
    // If the folder cannot be opened, the error code keeps this from throwing and the list is
    // empty.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        if (task.path().filename() == self) continue;
        // A thread that ended while the folder was read has no name left.
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> ThreadsStillRunning() {
    // A steady clock keeps the limit unaffected by changes to the system time.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitGuardMs);
    std::vector<std::string> left = OtherThreads();
    while (!left.empty() && std::chrono::steady_clock::now() < guard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        left = OtherThreads();
    }
    return left;
}

} // namespace qv::test
