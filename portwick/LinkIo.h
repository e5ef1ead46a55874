#pragma once
// Bounded reads and writes on the link's file descriptor: a serial port or a
// connected TCP socket, both opened non-blocking. Every wait ends at a
// deadline; a hang-up, an end of stream or an I/O error on the descriptor is
// reported as a lost link so the caller can close it.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace qv::linkio {

using Clock = std::chrono::steady_clock;

enum class IoStatus {
    Done,     // count bytes moved
    TimedOut, // the deadline passed first (count bytes moved before it)
    Lost,     // the peer closed or the port vanished
    Failed,   // another error (error holds its errno value)
};

struct IoResult {
    IoStatus status = IoStatus::Done;
    size_t count = 0;
    int error = 0;
};

// Reads at most length bytes: returns as soon as some have arrived, or at the deadline.
IoResult ReadSome(int fd, bool socket, void* buffer, size_t length, Clock::time_point deadline);

// Writes all length bytes before the deadline. Sockets are written with
// MSG_NOSIGNAL, so a closed peer gives a lost link instead of SIGPIPE.
IoResult WriteAll(int fd, bool socket, const void* data, size_t length, Clock::time_point deadline);

// Drops bytes received and not yet read, and with output also bytes written
// and not yet sent (serial ports only). Returns false when that shows the
// link lost.
bool DiscardPending(int fd, bool socket, bool output);

// Waits until the serial port has sent what was written to it, at most until
// the deadline.
void DrainOutput(int fd, Clock::time_point deadline);

// Bytes received and not yet read, -1 on error.
int WaitingCount(int fd);

// Whether the descriptor has data to read within timeoutMs, without reading
// it. Ready, TimedOut or Lost.
IoStatus WaitReadable(int fd, Clock::time_point deadline);

Clock::time_point DeadlineAfter(uint64_t milliseconds);

// poll() for events on fd until the deadline, resuming after signals.
// Returns the events that occurred, 0 at the deadline, -1 with errno on error.
int PollUntil(int fd, short events, Clock::time_point deadline);

} // namespace qv::linkio
