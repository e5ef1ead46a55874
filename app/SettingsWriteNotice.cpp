/*
 * Turns write outcomes into messages, with the set's insert result as the test for a failure
 * already told.
 */
#include "app/SettingsWriteNotice.h"

#include "document/MessageText.h"
#include "platform/ShownPath.h"

#include <utility>

namespace qv {

SettingsWriteNotice::SettingsWriteNotice(std::function<void(const std::string& text)> show)
    : m_show(std::move(show)) {}

void SettingsWriteNotice::Written(const std::string& path, bool written, const std::string& reason) {
    if (written) {
        m_said.erase(path);
        return;
    }
    // The path is entered even when no callback is set.
    if (!m_said.insert(path).second) return;
    if (m_show) m_show(FormatMessageArgs(kSettingsNotSavedText, {QuotedPath(path), reason}));
}

} // namespace qv
