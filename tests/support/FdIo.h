#pragma once
// Bounded reads and writes on a descriptor for the test peers: poll() with a
// time-out before each transfer, sockets written without SIGPIPE.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::test {

bool SendAllFd(int fd, bool socket, const std::vector<uint8_t>& bytes, int timeoutMs);
std::vector<uint8_t> ReceiveFd(int fd, bool socket, size_t count, int timeoutMs);
// Waits for fd to become readable (or to hang up); false at the time-out.
bool WaitReadableFd(int fd, int timeoutMs);

} // namespace qv::test
