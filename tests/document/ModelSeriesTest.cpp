/*
 * Checks how a model code selects its series and how a series selects its description file.
 */
#include "document/ModelSeries.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A code whose high byte matches no series keeps the current one: 0x1300 with 2 stays 2. Negative
// codes do too, although -1 / 256 would truncate to 0.
TEST(ModelSeries, SeriesOfAModelCodeIsItsHighByte) {
    struct Case {
        int32_t code;
        int32_t current;
        int32_t series;
    } cases[] = {
        {0, 1, 0},      {217, 1, 0},  {4096, 0, 1}, {4196, 0, 1}, // 4196 is an MV200 model listed under VA100
        {4353, 0, 2},   {4413, 0, 2}, {4609, 0, 3}, {4669, 0, 3}, {0x1300, 2, 2},
        {0x0100, 3, 3}, {-1, 1, 1},   {-256, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesOfModelCode(c.code, c.current), c.series) << c.code;
}

// An index outside the series table gives an empty path.
TEST(ModelSeries, FileOfASeries) {
    EXPECT_EQ(ModelDescriptionPath("/opt/data", 0), "/opt/data/kvx03.spe");
    EXPECT_EQ(ModelDescriptionPath("/opt/data/", 3), "/opt/data/kvx04_3.spe");
    EXPECT_EQ(ModelDescriptionPath("/opt/data", 4), "");
    EXPECT_EQ(ModelDescriptionPath("/opt/data", -1), "");
    EXPECT_STREQ(kModelSeries[kDefaultModelSeries].entry, "VA100");
}

} // namespace
} // namespace qv
