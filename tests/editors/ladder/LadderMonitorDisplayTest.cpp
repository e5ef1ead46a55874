// The walk over the visible rows that tells the monitor which devices to
// read.
#include "editors/ladder/LadderViewGeometry.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/LadderVisibleCells.h"

#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

struct WalkRig {
    WalkRig() {
        test::BuildRows(program,
                        {". X:X0 - (:Y0", "<lamp", ". X:X1 - (:Y1", ". X:X2 - (:Y2", ". X:X3 - (:Y3"});
        program.commentDisplayFlags = {0, 1, 1, 0};
        SetLadderZoomFactor(1.0f);
        geometry.UpdateZoomMetrics();
        geometry.LayoutRows(program);
    }
    std::vector<std::string> Walk(int32_t top, int32_t bottom, bool skipEmpty) {
        std::vector<std::string> texts;
        WalkVisibleCells(program, geometry, top, bottom, skipEmpty,
                         [&](const std::string& text, LadderCellKind) { texts.push_back(text); });
        return texts;
    }
    CLadderProgram program;
    LadderViewGeometry geometry;
};

TEST(LadderVisibleCells, HandsOnEachVisibleRowOnce) {
    WalkRig rig;
    // Rows at y 0, 58 (comment), 76, 134, 192.
    struct Case {
        int32_t top, bottom;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 60, {"LD X0", "OUT Y0"}},
        {0, 100, {"LD X0", "OUT Y0", "LD X1", "OUT Y1"}},
        {77, 140, {"LD X1", "OUT Y1", "LD X2", "OUT Y2"}},
        {135, 1000, {"LD X2", "OUT Y2", "LD X3", "OUT Y3"}},
        {2000, 3000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.Walk(c.top, c.bottom, true), c.texts) << c.top;
    // Without skipping, every cell of the row comes (label, line and empty texts too).
    EXPECT_EQ(rig.Walk(0, 10, false).size(), 4u);
}

} // namespace
} // namespace qv
