/*
 * Builds the failure texts by filling a string-table message with the quoted path and then the
 * reason, and shows a finished text with a warning icon. The order of the two arguments must match
 * the placeholders in the resource text.
 */
#include "document/FileFailureMessages.h"

#include "document/MessageText.h"
#include "platform/ShownPath.h"
#include "platform/UiServices.h"

namespace qv {

std::string CannotSaveFileText(const std::string& path, const std::string& reason) {
    return FormatMessageArgs(kCannotSaveNamedFileText, {QuotedPath(path), reason});
}

std::string CannotOpenFileText(const std::string& path, const std::string& reason) {
    return FormatMessageArgs(kCannotOpenNamedFileText, {QuotedPath(path), reason});
}

std::string RecentFileDroppedText(const std::string& path, const std::string& reason) {
    return FormatMessageArgs(kRecentFileDroppedText, {QuotedPath(path), reason});
}

void ShowFileFailure(const std::string& text) {
    Ui().MessageBox(text, {}, MsgBox::Ok | MsgBox::IconWarning);
}

} // namespace qv
