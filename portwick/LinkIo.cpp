/*
 * Moves bytes over a descriptor under one absolute deadline. ReadSome, WriteAll and WaitReadable
 * all wait through PollUntil, which works out the remaining time afresh on each turn, so signals
 * and partial transfers do not lengthen the total. ReadSome polls before it reads; WriteAll writes
 * first and polls only when the descriptor takes nothing. Nothing is kept between calls, and the
 * descriptor stays the caller's to close.
 */
#include "portwick/LinkIo.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <thread>

namespace qv::linkio {

namespace {

// Milliseconds left until the deadline, rounded up so a wait never ends early.
int RemainingMs(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    // 0 makes poll look once and return; a negative time-out would make it wait without end.
    if (left <= Clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // poll takes an int, so a wait of more than about 24 days is cut to INT_MAX; PollUntil then
    // polls again for the rest.
    return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
}

// Errors that mean the port or the peer is gone. ErrorResult reports the others, EINVAL for
// example, as Failed.
bool IsLostError(int error) {
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case EPIPE:
    case ECONNRESET:
    case ECONNABORTED:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case EBADF:
        return true;
    default:
        return false;
    }
}

IoResult ErrorResult(int error, size_t count) {
    return {IsLostError(error) ? IoStatus::Lost : IoStatus::Failed, count, error};
}

} // namespace

Clock::time_point DeadlineAfter(uint64_t milliseconds) {
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

int PollUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, RemainingMs(deadline));
        // poll can set POLLERR, POLLHUP and POLLNVAL without being asked for them, so callers must
        // test the bits and not take a positive result as ready.
        if (n > 0) return p.revents;
        if (n == 0) {
            if (Clock::now() >= deadline) return 0;
            continue; // poll may wake a little early
        }
        if (errno != EINTR) return -1;
    }
}

IoResult ReadSome(int fd, bool socket, void* buffer, size_t length, Clock::time_point deadline) {
    // Must come before the read: reading zero bytes returns 0, which would be taken for an end of
    // stream below.
    if (length == 0) return {};
    for (;;) {
        // Poll first: a terminal read without data returns 0 at once, which
        // is only an end of stream after poll has reported the descriptor
        // readable or hung up.
        const int revents = PollUntil(fd, POLLIN, deadline);
        if (revents == 0) return {IoStatus::TimedOut, 0, ETIMEDOUT};
        if (revents < 0) return ErrorResult(errno, 0);
        if (revents & POLLNVAL) return {IoStatus::Lost, 0, EBADF};

        const ssize_t n = socket ? ::recv(fd, buffer, length, MSG_DONTWAIT) : ::read(fd, buffer, length);
        if (n > 0) return {IoStatus::Done, static_cast<size_t>(n), 0};
        if (n == 0) return {IoStatus::Lost, 0, socket ? ECONNRESET : EIO}; // end of stream or hang-up
        // What poll reported may be gone by the time of the read; the loop then waits again, still
        // under the same deadline.
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return ErrorResult(errno, 0);
    }
}

IoResult WriteAll(int fd, bool socket, const void* data, size_t length, Clock::time_point deadline) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    // If 6 of 10 bytes are taken, done is 6 and the next turn offers the last 4; a time-out then
    // reports a count of 6. Because the write comes before the wait, one attempt is made even when
    // the deadline has already passed.
    while (done < length) {
        const ssize_t n = socket ? ::send(fd, bytes + done, length - done, MSG_NOSIGNAL | MSG_DONTWAIT)
                                 : ::write(fd, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return ErrorResult(errno, done);

        const int revents = PollUntil(fd, POLLOUT, deadline);
        if (revents == 0) return {IoStatus::TimedOut, done, ETIMEDOUT};
        if (revents < 0) return ErrorResult(errno, done);
        if (revents & POLLNVAL) return {IoStatus::Lost, done, EBADF};
        // While POLLOUT is also set, the next write is tried and its errno decides the result.
        if ((revents & (POLLHUP | POLLERR)) && !(revents & POLLOUT)) return {IoStatus::Lost, done, EIO};
    }
    return {IoStatus::Done, done, 0};
}

bool DiscardPending(int fd, bool socket, bool output) {
    if (!socket) {
        // A port whose device is gone no longer takes the flush.
        return ::tcflush(fd, output ? TCIOFLUSH : TCIFLUSH) == 0 || !IsLostError(errno);
    }
    uint8_t sink[512];
    for (;;) {
        const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n == 0) return false;
        if (errno == EINTR) continue;
        // An empty receive queue is the normal way out of the loop; other errors count as a lost
        // link.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void DrainOutput(int fd, Clock::time_point deadline) {
    int queued = 0;
    // A failing ioctl ends the loop too, so a port that has vanished does not hold the caller
    // until the deadline.
    while (::ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

int WaitingCount(int fd) {
    int count = 0;
    if (::ioctl(fd, FIONREAD, &count) != 0) return -1;
    return count;
}

IoStatus WaitReadable(int fd, Clock::time_point deadline) {
    const int revents = PollUntil(fd, POLLIN, deadline);
    if (revents == 0) return IoStatus::TimedOut;
    if (revents < 0 || (revents & POLLNVAL)) return IoStatus::Lost;
    // Data waiting means ready even when the peer has also hung up.
    if (WaitingCount(fd) > 0) return IoStatus::Done;
    // Readable with no byte to count is an end of stream or a hang-up.
    return (revents & (POLLHUP | POLLERR | POLLIN)) ? IoStatus::Lost : IoStatus::TimedOut;
}

} // namespace qv::linkio
