// The checks of the password dialogs, in their order, and the note on
// passwords that take effect with the next program write.
#include "link/PasswordDialogChecks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Codes: 62723 for a length other than eight, 62724 for eight characters that are not all
// hexadecimal digits, 62725 for a confirmation that differs, and 0 when everything passes. The
// confirmation must match in case too, although digits of either case are accepted.
TEST(PasswordDialogChecks, ChangeChecksTheOldThenTheConfirmationThenTheNew) {
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        const char* confirmation;
        int32_t message;
    } cases[] = {
        {"", "12345678", "12345678", 62723},
        {"1234567", "12345678", "12345678", 62723},
        {"1234567g", "12345678", "12345678", 62724},
        // The old one is checked before the pair even when both are wrong.
        {"123", "1", "2", 62723},
        {"12345678", "abcdef01", "ABCDEF01", 62725},
        {"12345678", "abcdef01", "abcdef0", 62725},
        {"12345678", "abcdef0", "abcdef0", 62723},
        {"12345678", "abcdefgh", "abcdefgh", 62724},
        {"12345678", "", "", 62723},
        {"aBcDeF09", "0a1B2c3D", "0a1B2c3D", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordChangeMessage(c.oldPassword, c.newPassword, c.confirmation), c.message)
            << c.oldPassword << " " << c.newPassword << " " << c.confirmation;
}

// "12" against "13" gives 62725 although both are too short, because the pair is compared first.
// Two empty texts match, so they get as far as the length check and give 62723.
TEST(PasswordDialogChecks, FirstSetChecksTheConfirmationFirst) {
    struct Case {
        const char* password;
        const char* confirmation;
        int32_t message;
    } cases[] = {
        {"12", "13", 62725},           {"abcdef01", "ABCDEF01", 62725}, {"", "", 62723},
        {"1234567", "1234567", 62723}, {"1234567X", "1234567X", 62724}, {"Ab12Cd34", "Ab12Cd34", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordFirstSetMessage(c.password, c.confirmation), c.message)
            << c.password << " " << c.confirmation;
}

TEST(PasswordDialogChecks, TheNoteOnlyWhileConnectedToFamiliesTwoToFive) {
    // Runs one step past the family range on both sides, so -1 and 6 must give no note.
    for (int32_t family = -1; family <= 6; ++family) {
        const bool noted = family >= 2 && family <= 5;
        // The last argument only picks between the two notes; without a connection the result is 0
        // whatever its value.
        EXPECT_EQ(PasswordEffectNote(true, family, true), noted ? 62777 : 0) << family;
        EXPECT_EQ(PasswordEffectNote(true, family, false), noted ? 62778 : 0) << family;
        EXPECT_EQ(PasswordEffectNote(false, family, true), 0) << family;
        EXPECT_EQ(PasswordEffectNote(false, family, false), 0) << family;
    }
}

} // namespace
} // namespace qv
