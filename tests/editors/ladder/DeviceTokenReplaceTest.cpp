// Token-exact device replacement in operand texts.
#include "editors/ladder/DeviceTokenReplace.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct TokenCase {
    const char* text;
    const char* oldDevice;
    const char* newDevice;
    const char* expected;
};

TEST(DeviceTokenReplace, ReplacesWholeTokensOnly) {
    // A token ends where its digits do, so D1 is not found in D10V0, but a letter starts a new
    // one, so V0 is. Both operands of MOV D0 D0 change, and a double blank stays double.
    const TokenCase cases[] = {
        {"MOV D1 D10", "D1", "D5", "MOV D5 D10"},
        {"MOV D0 D0", "D0", "D1", "MOV D1 D1"},
        {"D10V0", "V0", "V1", "D10V1"},
        {"D10V0", "D10", "D20", "D20V0"},
        {"D10V0", "D1", "D5", "D10V0"},
        {"K4M0", "M0", "M10", "K4M10"},
        {"K4M10", "M1", "M2", "K4M10"},
        {"T0 K10", "T0", "T1", "T1 K10"},
        {"T0  K10", "T0", "T7", "T7  K10"},
        {"X000", "X000", "X000", "X000"},
        {"", "D0", "D1", ""},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(ReplaceDeviceTokens(c.text, c.oldDevice, c.newDevice), c.expected)
            << c.text << " " << c.oldDevice;
}

// Looks for the same whole tokens: M0 counts inside K4M0, but D1 does not inside D10.
TEST(DeviceTokenReplace, TellsWhetherATextUsesTheDevice) {
    EXPECT_TRUE(TextUsesDevice("MOV D10V0 D2", "V0"));
    EXPECT_TRUE(TextUsesDevice("K4M0", "M0"));
    EXPECT_FALSE(TextUsesDevice("MOV D10 D2", "D1"));
}

} // namespace
} // namespace qv
