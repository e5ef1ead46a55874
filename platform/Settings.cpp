#include "platform/Settings.h"

#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/Paths.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

Settings::Settings(std::string path) : m_path(std::move(path)) {
    Reload();
}

void Settings::Reload() {
    m_file.Load(m_path, &m_error);
    ApplyUnwritten(m_file);
}

void Settings::KeepUnwritten(const IniFile& before, const IniFile& after) {
    for (const std::string& section : after.Sections())
        for (const std::string& entry : after.Entries(section)) {
            const std::optional<std::string> value = after.Get(section, entry);
            if (before.Get(section, entry) == value) continue;
            m_unwrittenValues.Set(section, entry, *value);
            m_unwrittenRemovals.Remove(section, entry);
        }
    for (const std::string& section : before.Sections())
        for (const std::string& entry : before.Entries(section)) {
            if (after.Get(section, entry)) continue;
            m_unwrittenRemovals.Set(section, entry, {});
            m_unwrittenValues.Remove(section, entry);
        }
}

void Settings::ApplyUnwritten(IniFile& file) const {
    for (const std::string& section : m_unwrittenRemovals.Sections()) {
        for (const std::string& entry : m_unwrittenRemovals.Entries(section))
            file.Remove(section, entry);
        // A section whose last entry went goes too, as a removed section did.
        if (file.Entries(section).empty()) file.RemoveSection(section);
    }
    for (const std::string& section : m_unwrittenValues.Sections())
        for (const std::string& entry : m_unwrittenValues.Entries(section))
            file.Set(section, entry, m_unwrittenValues.Get(section, entry).value_or(std::string()));
}

namespace {

// Holds an exclusive lock on the settings file's folder while a change reads
// and writes the file, so that two programs changing it at the same moment
// take turns instead of one writing over what the other just read. The
// folder itself is locked, so no lock file is left beside the settings. A
// folder that cannot be made, opened or locked goes on without the lock.
class SettingsFolderLock {
public:
    explicit SettingsFolderLock(const std::string& settingsPath) {
        const size_t slash = settingsPath.rfind('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : settingsPath.substr(0, slash);
        // The write makes the folder when it is missing; made here, the
        // first change is taken in turn too.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) break;
        }
    }
    ~SettingsFolderLock() {
        if (m_fd >= 0) ::close(m_fd); // closing the last descriptor releases the lock
    }
    SettingsFolderLock(const SettingsFolderLock&) = delete;
    SettingsFolderLock& operator=(const SettingsFolderLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace

bool Settings::Update(const std::function<bool(IniFile&)>& edit) {
    m_error.clear();
    const SettingsFolderLock lock(m_path);
    IniFile current;
    // A file that is there but cannot be read is never replaced by one that
    // holds only this change: the change waits, made to what was read last.
    const bool readable = current.Load(m_path, &m_error);
    if (readable)
        ApplyUnwritten(current);
    else
        current = m_file;
    const IniFile before = current;
    if (!edit(current)) {
        if (readable) m_file = std::move(current);
        return false;
    }
    const bool written = readable && current.Save(m_path, &m_error);
    if (written) {
        m_unwrittenValues = {};
        m_unwrittenRemovals = {};
    } else {
        KeepUnwritten(before, current);
    }
    m_file = std::move(current);
    if (m_listener) m_listener(written);
    return written;
}

int32_t Settings::GetInt(const std::string& section, const std::string& entry, int32_t defaultValue) const {
    const std::optional<std::string> text = m_file.Get(section, entry);
    if (!text) return defaultValue;
    return ParseDialogInt(*text).value_or(defaultValue);
}

bool Settings::WriteInt(const std::string& section, const std::string& entry, int32_t value) {
    return WriteString(section, entry, std::to_string(value));
}

std::string Settings::GetString(const std::string& section, const std::string& entry,
                                const std::string& defaultValue) const {
    return m_file.Get(section, entry).value_or(defaultValue);
}

bool Settings::WriteString(const std::string& section, const std::string& entry, const std::string& value) {
    bool valid = true;
    const bool written = Update([&](IniFile& file) { return valid = file.Set(section, entry, value); });
    if (!valid) m_error = "invalid settings name";
    return written;
}

bool Settings::GetBinary(const std::string& section, const std::string& entry,
                         std::vector<uint8_t>& bytes) const {
    const std::optional<std::string> text = m_file.Get(section, entry);
    if (!text || text->size() % 2 != 0) return false;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text->size(); i += 2) {
        if (!IsHexDigit((*text)[i]) || !IsHexDigit((*text)[i + 1])) return false;
        out.push_back(uint8_t(std::stoi(text->substr(i, 2), nullptr, 16)));
    }
    bytes = std::move(out);
    return true;
}

bool Settings::WriteBinary(const std::string& section, const std::string& entry,
                           const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t b : bytes)
        text += Format("%02X", b);
    return WriteString(section, entry, text);
}

bool Settings::Remove(const std::string& section, const std::string& entry) {
    return Update([&](IniFile& file) {
        file.Remove(section, entry);
        return true;
    });
}

bool Settings::RemoveSection(const std::string& section) {
    return Update([&](IniFile& file) {
        file.RemoveSection(section);
        return true;
    });
}

namespace {
std::atomic<Settings*> g_profile{nullptr};
} // namespace

Settings& Profile() {
    if (Settings* s = g_profile.load()) return *s;
    static Settings program(JoinPath(ConfigFolder(), kSettingsFileName));
    return program;
}

void SetProfile(Settings* settings) {
    g_profile.store(settings);
}

} // namespace qv
