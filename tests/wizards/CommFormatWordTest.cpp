#include "wizards/CommFormatWord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::wizards {
namespace {

TEST(CommFormatWord, SettingsGiveTheWordAndItsOperand) {
    struct Case {
        CommFormat format;
        int family;
        const char* operand;
    };
    const Case cases[] = {
        // 8 data bits, even parity, 1 stop bit, 19200 baud (long list index 6).
        {{true, CommParity::Even, false, 6}, 0, "H87"},
        // 7 data bits, no parity, 2 stop bits, 300 baud.
        {{false, CommParity::None, true, 0}, 0, "H28"},
        // The short list starts at code 6.
        {{true, CommParity::Odd, false, 1}, 4, "H73"},
        {{true, CommParity::None, false, 0, true, true}, 1, "H321"},
        {{true, CommParity::None, false, 0, false, false, true}, 2, "H2021"},
        // 19200 is the same code in both lists.
        {{true, CommParity::None, false, 6}, 0, "H81"},
        {{true, CommParity::None, false, 2}, 5, "H81"},
        // 7 data bits, even parity, 2 stop bits, 9600; 8 data bits, odd
        // parity, 2 stop bits, 128000.
        {{false, CommParity::Even, true, 5}, 1, "H7E"},
        {{true, CommParity::Odd, true, 10}, 0, "HCB"},
        {{true, CommParity::Odd, true, 6}, 3, "HCB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommFormatOperand(CommFormatWord(c.format, c.family)), c.operand) << c.operand;
    }
}

TEST(CommFormatWord, TheMoveLoadsThePortsFormatRegister) {
    const CommFormat format{true, CommParity::Even, false, 6};
    EXPECT_EQ(FormatWordMove(format, 0, 0).operands, (std::vector<std::string>{"MOV", "H87", "D8120"}));
    EXPECT_EQ(FormatWordMove(format, 1, 0).operands[2], "D8320");
    EXPECT_EQ(FormatWordMove(format, 2, 0).operands[2], "D8300");
}

} // namespace
} // namespace qv::wizards
