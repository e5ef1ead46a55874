#include "link/LinkMutex.h"

#include <gtest/gtest.h>

#include <future>

namespace qv {
namespace {

// A multi-frame exchange takes the lock again inside each frame; another
// thread must wait until the outer hold ends.
TEST(LinkMutexTest, IsReentrantForOneThreadAndExcludesOthers) {
    std::unique_lock outer(LinkMutex());
    {
        std::unique_lock inner(LinkMutex());
        EXPECT_TRUE(inner.owns_lock());
    }
    auto other = std::async(std::launch::async, [] {
        std::unique_lock attempt(LinkMutex(), std::try_to_lock);
        return attempt.owns_lock();
    });
    EXPECT_FALSE(other.get());
}

} // namespace
} // namespace qv
