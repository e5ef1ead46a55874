// SIGTERM and SIGHUP arrive as bytes on the pipe instead of ending the
// process. Run in a child process, so that the test program keeps its own
// handling of the signals.
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

// The child's findings as its exit status: 0 when all held, else the number
// of the first check that failed.
int CheckSignalsInChild() {
    const int fd = InstallTerminationPipe();
    if (fd < 0) return 1;
    if (InstallTerminationPipe() != fd) return 2;
    if (TakeTerminationSignal(fd) != 0) return 3; // nothing yet
    if (::raise(SIGTERM) != 0) return 4;
    if (::raise(SIGHUP) != 0) return 5;
    if (TakeTerminationSignal(fd) != SIGTERM) return 6;
    if (TakeTerminationSignal(fd) != SIGHUP) return 7;
    if (TakeTerminationSignal(fd) != 0) return 8;
    return 0;
}

TEST(TerminationSignals, SigtermAndSighupReachThePipeAndEndNothing) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(CheckSignalsInChild());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check that failed";
}

} // namespace
} // namespace qv
