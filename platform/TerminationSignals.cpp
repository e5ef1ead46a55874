/*
 * Turns a termination signal into one byte on a pipe that an event loop can watch. The handler
 * finds the write end through an atomic, so the pipe is made and stored before the handlers are
 * installed. The reader gets the signal number back from the byte.
 */
#include "platform/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace qv {
namespace {

std::atomic<int> g_terminationWriteFd{-1};

// Only what is safe in a signal handler: one write, errno kept.
void OnTerminationSignal(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    const int fd = g_terminationWriteFd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        ssize_t written;
        do {
            written = ::write(fd, &byte, 1);
        } while (written < 0 && errno == EINTR);
    }
    errno = saved;
}

int MakeTerminationPipe() {
    int fds[2];
    // Non-blocking at both ends: a full pipe cannot hold up the handler, and a read with nothing
    // waiting returns at once.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    g_terminationWriteFd.store(fds[1]);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGHUP, &action, nullptr) != 0) {
        // SIGTERM may already be handled when SIGHUP fails, so both are reset before the
        // descriptors close.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        g_terminationWriteFd.store(-1);
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    return fds[0];
}

} // namespace

int InstallTerminationPipe() {
    static std::once_flag once;
    static int readFd = -1;
    std::call_once(once, [] { readFd = MakeTerminationPipe(); });
    return readFd;
}

int TakeTerminationSignal(int fd) {
    char byte = 0;
    ssize_t n;
    do {
        n = ::read(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1 ? int(static_cast<unsigned char>(byte)) : 0;
}

} // namespace qv
