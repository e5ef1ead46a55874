/*
 * Moves bytes over a descriptor under one deadline for the whole call, not one per transfer.
 * Sending tries the transfer first and polls when the descriptor would block; receiving polls
 * before each read. Both wait through PollFd, which turns the time left into each poll's time-out.
 */
#include "support/FdIo.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qv::test {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.4 ms left polls for 1 ms; rounding down would give 0 and spin until the
// deadline.
int LeftMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// poll() until the deadline; the events that occurred, or 0.
short PollFd(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, LeftMs(deadline));
        if (n > 0) return p.revents;
        if (n == 0 && Clock::now() >= deadline) return 0;
        // An interrupted poll goes round again with only the time left, so signals cannot stretch
        // the wait.
        if (n < 0 && errno != EINTR) return POLLERR;
    }
}

} // namespace

bool SendAllFd(int fd, bool socket, const std::vector<uint8_t>& bytes, int timeoutMs) {
    if (fd < 0) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            socket ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT)
                   : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const short revents = PollFd(fd, POLLOUT, deadline);
        // A hang-up or error without POLLOUT ends the send, although part of the bytes may already
        // have gone out.
        if (revents == 0 || !(revents & POLLOUT)) return false;
    }
    return true;
}

// Returns what arrived by the deadline, possibly fewer than count bytes or none.
std::vector<uint8_t> ReceiveFd(int fd, bool socket, size_t count, int timeoutMs) {
    std::vector<uint8_t> out;
    if (fd < 0) return out;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buffer[512];
    while (out.size() < count) {
        const short revents = PollFd(fd, POLLIN, deadline);
        // Hang-up and error events go on to the read, which takes bytes still queued before it
        // reports the end.
        if (revents == 0) break;
        // Never takes more than was asked, leaving later bytes for the next call: a count of 600
        // reads at most 512, then 88.
        const size_t want = std::min(sizeof buffer, count - out.size());
        const ssize_t n = socket ? ::recv(fd, buffer, want, MSG_DONTWAIT) : ::read(fd, buffer, want);
        if (n > 0) {
            out.insert(out.end(), buffer, buffer + n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        break; // end of stream, or the other side closed the terminal
    }
    return out;
}

bool WaitReadableFd(int fd, int timeoutMs) {
    if (fd < 0) return false;
    return PollFd(fd, POLLIN, Clock::now() + std::chrono::milliseconds(timeoutMs)) != 0;
}

} // namespace qv::test
