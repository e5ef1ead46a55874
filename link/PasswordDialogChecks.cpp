/*
 * Chooses the message or note a password dialog shows, leaving the length and digit rules to
 * PasswordEntryMessage; zero means there is nothing to show.
 */
#include "link/PasswordDialogChecks.h"

#include "core/controller/ModelFamilies.h"
#include "link/PasswordEntry.h"

namespace qv {

int32_t PasswordChangeMessage(std::string_view oldPassword, std::string_view newPassword,
                              std::string_view confirmation) {
    if (const int32_t message = PasswordEntryMessage(oldPassword)) return message;
    // Compared before the new password's form is checked, so two differing entries report the
    // mismatch even when both are malformed.
    if (newPassword != confirmation) return kPasswordsDifferText;
    return PasswordEntryMessage(newPassword);
}

int32_t PasswordFirstSetMessage(std::string_view password, std::string_view confirmation) {
    if (confirmation != password) return kPasswordsDifferText;
    return PasswordEntryMessage(password);
}

int32_t PasswordEffectNote(bool connected, int32_t modelFamily, bool firstSet) {
    if (!connected || modelFamily < ModelMode::QH || modelFamily > ModelMode::MV300) return 0;
    return firstSet ? kPasswordSetLaterText : kNewPasswordLaterText;
}

} // namespace qv
