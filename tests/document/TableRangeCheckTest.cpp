/*
 * Checks which device ranges CheckTableRange accepts for a controller model, with 1 for a range
 * that fits and 0 for one that does not. Both ends belong to the range, so many cases come in
 * pairs, with the last number allowed and the one after it. The first test sets each family by its
 * number, and the second changes the limits of a model already set.
 */
#include "document/TableRangeCheck.h"
#include "core/controller/ModelFamilies.h"

#include "ValueTableAliases.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using K = int32_t;
constexpr K C = ValueTableKind::C16;

// In family 2 kind T has two separate parts, 0 to 39 and 196 to 255. A range from 30 to 200 begins
// in one and ends in the other, so it is refused. Kinds 7 and 99 have no upper limit here, but
// first must still not be above last.
TEST(TableRangeCheck, RangesByFamily) {
    struct Case {
        int32_t family;
        K kind;
        int32_t first, last;
        int32_t fits;
    } cases[] = {
        // Every family: numbers from 0 up, first not above last.
        {0, D, -1, 5, 0},
        {0, D, 0, -1, 0},
        {0, D, 10, 5, 0},
        {5, D, 3, 3, 1},
        {0, 7, 0, 99999, 1},
        {2, 99, 5, 9, 1},
        {2, 7, 9, 5, 0},
        // Families 0 and 1: fixed limits of the large models.
        {0, D, 0, 7999, 1},
        {0, D, 0, 8000, 0},
        {0, T, 0, 511, 1},
        {0, T, 0, 512, 0},
        {0, C, 0, 199, 1},
        {0, C, 0, 200, 0},
        {0, C32, 200, 255, 1},
        {0, C32, 199, 210, 0},
        {0, C32, 250, 256, 0},
        {0, M, 0, 7679, 1},
        {0, M, 0, 7680, 0},
        {0, S, 0, 4095, 1},
        {0, S, 0, 4096, 0},
        {0, W, 0, 0, 0},
        {1, D, 0, 7999, 1},
        {1, W, 0, 0, 0},
        // Families 2 and 3: the small models.
        {2, D, 0, 511, 1},
        {2, D, 0, 512, 0},
        {3, D, 500, 511, 1},
        {2, T, 0, 39, 1},
        {2, T, 0, 40, 0},
        {2, T, 196, 255, 1},
        {2, T, 195, 255, 0},
        {2, T, 196, 256, 0},
        {2, T, 30, 200, 0},
        {3, T, 50, 100, 0},
        {2, C, 0, 99, 1},
        {2, C, 0, 100, 0},
        {2, C32, 220, 255, 1},
        {2, C32, 219, 255, 0},
        {2, M, 0, 1535, 1},
        {2, M, 0, 1536, 0},
        {3, S, 0, 1023, 1},
        {3, S, 0, 1024, 0},
        {3, W, 0, 0, 0},
        // Families 4 and 5: the limits the model holds.
        {4, D, 0, 2047, 1},
        {4, D, 0, 2048, 0},
        {5, D, 0, 7999, 1},
        {5, D, 0, 8000, 0},
        {4, T, 0, 255, 1},
        {4, T, 0, 256, 0},
        {5, T, 0, 511, 1},
        {4, C, 0, 199, 1},
        {4, C, 0, 200, 0},
        {4, C32, 200, 255, 1},
        {4, C32, 200, 256, 0},
        {5, C32, 200, 511, 1},
        {5, C32, 199, 511, 0},
        {4, M, 0, 1535, 1},
        {4, M, 0, 1536, 0},
        {5, M, 0, 7679, 1},
        {4, S, 0, 1023, 1},
        {4, S, 0, 1024, 0},
        {5, S, 0, 4095, 1},
        {4, W, 0, 0, 0},
        {5, W, 0, 32767, 1},
        {5, W, 0, 32768, 0},
    };
    for (const auto& c : cases) {
        // A new model for each case keeps the limits of one family from reaching the next.
        CControllerModel model;
        model.SetModelMode(c.family);
        EXPECT_EQ(CheckTableRange(c.kind, c.first, c.last, model), c.fits)
            << "family " << c.family << " kind " << c.kind << " " << c.first << "-" << c.last;
    }
}

// Families 4 and 5 read the limits the model holds at the moment, not fixed
// numbers of the family.
TEST(TableRangeCheck, LimitedFamiliesReadTheModelsLimits) {
    CControllerModel model;
    model.SetModelMode(ModelMode::MV200);
    EXPECT_EQ(CheckTableRange(ValueTableKind::D, 0, 7999, model), 0);
    // Only the ranges change here, without another call of SetModelMode, and the range refused
    // before is now accepted.
    model.SetDeviceRanges(ModelMode::MV300);
    EXPECT_EQ(CheckTableRange(ValueTableKind::D, 0, 7999, model), 1);
}

} // namespace
} // namespace qv
