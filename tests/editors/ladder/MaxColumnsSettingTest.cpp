// The limits of the maximum-columns setting.
#include "editors/ladder/MaxColumnsSetting.h"

#include "core/ladder/CLadderProgram.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MaxColumnsSetting, LimitsFollowTheWidestElement) {
    CLadderProgram program{ProgramSfcBlock};
    EXPECT_EQ(MinimumColumns(program), 5) << "never below five";
    // The box takes five cells, from its head to E:D4, and raises the minimum to 6. The wider row
    // of empty cells does not count.
    test::BuildRows(program, {". X:X0 B:DMOV#5 b:D0 b:D2 b:K1 E:D4", ". . . . . . ."});
    const int32_t minimum = MinimumColumns(program);
    EXPECT_EQ(minimum, 6);

    struct Case {
        uint32_t columns;
        int32_t messageId, limit;
    };
    // A message id of 0 means accepted, and both ends of the range are. The limit tells the user
    // the nearest allowed value. The count is unsigned, so 0xFFFFFFFF is refused as too large, not
    // as too small.
    const Case cases[] = {
        {0, 62922, minimum},       {uint32_t(minimum - 1), 62922, minimum},
        {uint32_t(minimum), 0, 0}, {100, 0, 0},
        {101, 62921, 100},         {0xFFFFFFFFu, 62921, 100},
    };
    for (const Case& c : cases) {
        const MaxColumnsRefusal refusal = CheckMaxColumns(c.columns, minimum);
        EXPECT_EQ(refusal.messageId, c.messageId) << c.columns;
        EXPECT_EQ(refusal.limit, c.limit) << c.columns;
    }
}

} // namespace
} // namespace qv
