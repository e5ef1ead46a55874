// Which controller models a project may be carried to.
#include "core/controller/ModelCompatibility.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ModelCompatibilityTest, FamiliesAndSizeBits) {
    struct Case {
        int32_t first, second, compatible;
    };
    const Case cases[] = {
        {0x1101, 0x1139, 1},                  // both MV200
        {0x1201, 0x1215, 1},                  // both MV300
        {0x01, 0xC1, 1},                      // both QH, though their size bits differ
        {0x1000, 0x1033, 1},                  // both VB8
        {0x1101, 0x1201, 0},                  // MV200 and MV300
        {0x41, 0x40, 0},                      // QH has bit 0x01
        {0x90, 0x98, 1},                      // no 0x01 or 0x1000, 0x40 and 0x80 agree
        {0x10, 0x18, 1},     {0x90, 0x10, 0}, // 0x80 differs
        {0x90, 0xD0, 0},                      // 0x40 differs
        {0x90, 0x1090, 0},                    // 0x1000 on one side
        {0x90, 0x90, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelsCompatible(c.first, c.second), c.compatible) << c.first << " " << c.second;
        EXPECT_EQ(ModelsCompatible(c.second, c.first), c.compatible) << c.second << " " << c.first;
    }
}

} // namespace
} // namespace qv
