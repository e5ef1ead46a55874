// The monitor value lists of the ladder view and the walk over the visible
// rows that tells the monitor which devices to read.
#include "editors/ladder/LadderMonitorValues.h"
#include "editors/ladder/LadderVisibleCells.h"

#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qv {
namespace {

MonitorValueRecord Value(const char* name, int32_t value) {
    MonitorValueRecord record;
    std::memcpy(record.name, name, std::min(std::strlen(name), sizeof record.name));
    record.value = value;
    return record;
}

TEST(LadderMonitorValues, ANewListPushesTheCurrentOneBack) {
    LadderMonitorValues values;
    std::vector<MonitorValueRecord> sent = {Value("X000", 1), Value("D0", 42)};
    values.OnMonitorValues(sent);
    sent[1].value = 7; // the sender reuses its list
    values.OnMonitorValues({Value("D0", 43)});
    ASSERT_EQ(values.Previous().size(), 2u);
    EXPECT_EQ(values.Previous()[1].value, 42);
    ASSERT_EQ(values.Current().size(), 1u);
    EXPECT_EQ(values.Current()[0].Name(), "D0");
    EXPECT_EQ(Value("ABCDEFGHIJKLMN", 0).Name(), "ABCDEFGHIJKL"); // a full name has no terminator
}

struct WalkRig {
    WalkRig() {
        test::BuildRows(program,
                        {". X:X0 - (:Y0", "<lamp", ". X:X1 - (:Y1", ". X:X2 - (:Y2", ". X:X3 - (:Y3"});
        program.commentDisplayFlags = {0, 1, 1, 0};
        metrics = MakeLadderViewMetrics(1.0, &program);
        LayoutLadderRows(program, metrics);
    }
    std::vector<std::string> Walk(int32_t top, int32_t bottom, bool skipEmpty) {
        std::vector<std::string> texts;
        WalkVisibleCells(program, metrics, top, bottom, skipEmpty,
                         [&](const std::string& text, LadderCellKind) { texts.push_back(text); });
        return texts;
    }
    CLadderProgram program;
    LadderViewMetrics metrics;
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
