/*
 * Checks how register and count operands are spelled. IndexedRegister turns a list position into
 * an index suffix, FilterCountText corrects a count while it is edited, and CountOperand writes
 * the final operand.
 */
#include "wizards/WizardOperandText.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

TEST(WizardOperandText, IndexListPositionsGiveNoneThenVThenZ) {
    EXPECT_EQ(IndexedRegister(100, 0), "D100");
    EXPECT_EQ(IndexedRegister(100, 1), "D100V0");
    EXPECT_EQ(IndexedRegister(100, 15), "D100V14");
    EXPECT_EQ(IndexedRegister(100, 16), "D100V15");
    // V takes positions 1 to 16 and Z the 16 after them, so the suffix is the position less 1 for
    // V and less 17 for Z: 17 - 17 = 0 gives Z0.
    EXPECT_EQ(IndexedRegister(200, 17), "D200Z0");
    EXPECT_EQ(IndexedRegister(200, kIndexPositions - 1), "D200Z15");
}

TEST(WizardOperandText, CountEditsKeepWhatTheirPrefixAllows) {
    DeviceRanges model{};
    model.dMin = 0, model.dFirstMax = 7999;
    struct Case {
        const char* text;
        int32_t prefix, family;
        const char* kept;
    };
    // A text with a wrong character is replaced by 0 as a whole, while a number that is too high
    // drops to the limit, 255 or FF. The last row is too long for any integer type and must still
    // end at 255. For D the limit depends on the family, and family 5 takes it from the model.
    const Case cases[] = {
        {"12", PrefixK, 0, "12"},   {"300", PrefixK, 0, "255"},   {"1G", PrefixH, 0, "0"},
        {"1f", PrefixH, 0, "1f"},   {"100", PrefixH, 0, "FF"},    {"0", PrefixK, 0, "0"},
        {"", PrefixK, 0, "0"},      {"12a", PrefixK, 0, "0"},     {"9000", PrefixD, 1, "8000"},
        {"600", PrefixD, 2, "511"}, {"8000", PrefixD, 5, "7999"}, {"99999999999999999999", PrefixK, 0, "255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterCountText(c.text, c.prefix, c.family, model), c.kept) << c.text;
    EXPECT_EQ(CountOperand(PrefixH, "0a"), "HA");
    EXPECT_EQ(CountOperand(PrefixK, "007"), "K7");
    EXPECT_EQ(CountOperand(PrefixD, "12"), "D12");
}

} // namespace
} // namespace qv::wizards
