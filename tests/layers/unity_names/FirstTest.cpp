#include <gtest/gtest.h>

namespace fx {
namespace {

TEST(Suite, Case) {
    EXPECT_EQ(1, 1);
}

} // namespace
} // namespace fx
