#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace qv {
namespace {

int NiceOfThisThread() {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// The lowered thread runs one step below the others; the thread that
// started it keeps its priority.
TEST(ThreadPriority, OnlyTheCallingThreadIsLowered) {
    const int before = NiceOfThisThread();
    int lowered = before;
    bool done = false;
    std::thread worker([&] {
        done = LowerCurrentThreadPriority();
        lowered = NiceOfThisThread();
    });
    worker.join();
    if (before >= 19) GTEST_SKIP() << "already at the lowest priority";
    EXPECT_TRUE(done);
    EXPECT_EQ(lowered, before + 1);
    EXPECT_EQ(NiceOfThisThread(), before);
}

} // namespace
} // namespace qv
