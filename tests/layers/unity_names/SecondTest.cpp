#include "Table.h"

#include <gtest/gtest.h>

namespace fx {
namespace {

TEST(Suite, Case) {
    EXPECT_EQ(Rows(nullptr), 0);
}

} // namespace
} // namespace fx
