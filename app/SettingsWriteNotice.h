#pragma once
// Tells the user that a settings file cannot be written: once, naming the
// file and the reason, and not again for that file until a write of it has
// succeeded, so that a read-only folder or a full disk costs one message
// rather than one at every change.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace qv {

inline constexpr int32_t kSettingsNotSavedText = 64441; // the file and the reason

class SettingsWriteNotice {
public:
    // show receives the message (system code page).
    explicit SettingsWriteNotice(std::function<void(const std::string& text)> show);

    // The outcome of a write of the file at path; reason says why it failed
    // (system code page, as the platform's file functions give it).
    void Written(const std::string& path, bool written, const std::string& reason);

private:
    std::function<void(const std::string&)> m_show;
    std::set<std::string> m_said; // files whose failure was told and not yet followed by a write
};

} // namespace qv
