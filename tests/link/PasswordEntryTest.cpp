// The text the password entry dialogs accept.
#include "link/PasswordEntry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PasswordEntry, EightHexadecimalDigitsInEitherCase) {
    struct Case {
        std::string text;
        int32_t message;
    } cases[] = {
        {"0123abCD", 0},
        {"FFFFFFFF", 0},
        {"5B8E2D7C", 0},
        {"", 62723},
        {"1234567", 62723},
        {"123456789", 62723},
        // Length is judged before the digits.
        {"xyz", 62723},
        {"1234567G", 62724},
        {"1234 567", 62724},
        {"-1234567", 62724},
        // Four Chinese characters are 8 bytes (12 in memory), but no digits.
        {"中文字符", 62724},
        {"中文字符1", 62723},
        {std::string("1234\0"
                     "567",
                     8),
         62724},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordEntryMessage(c.text), c.message) << c.text;
}

} // namespace
} // namespace qv
