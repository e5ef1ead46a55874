#include "app/StatusPaneWidths.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(StatusPaneWidths, FollowTheClientWidth) {
    struct Case {
        int32_t width;
        std::array<int32_t, 9> panes;
    };
    const Case cases[] = {
        {1100, {200, 100, 200, 50, 100, 50, 150, 100, 150}},
        // 1000/22 = 45.45 and 3000/22 = 136.36 are truncated; 2000/11 = 181.8.
        {1000, {181, 90, 181, 45, 90, 45, 136, 90, 136}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusPaneWidths(c.width), c.panes) << c.width;
}

} // namespace
} // namespace qv::test
