#pragma once
// The program's settings, kept in an INI file under the user's config
// folder (qorven.ini) where the original kept them in its registry key:
// numbers, texts and byte blocks by section and entry. Every write reaches
// the file at once, as a registry write did; a missing or unreadable value
// reads as the default given. Two programs may share the file: a write reads
// it anew and changes only what it writes, so that each keeps the other's
// changes. A change that could not be written is kept and written with the
// next change.
#include "platform/IniFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class Settings {
public:
    // The settings of the file at path, read now (a missing file is empty).
    explicit Settings(std::string path);

    const std::string& Path() const { return m_path; }

    // A whole number written in decimal (a sign and digits, blanks around);
    // anything else, or a number beyond 32 bits, reads as the default.
    int32_t GetInt(const std::string& section, const std::string& entry, int32_t defaultValue) const;
    bool WriteInt(const std::string& section, const std::string& entry, int32_t value);
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& defaultValue = {}) const;
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value);
    // Bytes, written as hexadecimal digits; a malformed value reads as none.
    bool GetBinary(const std::string& section, const std::string& entry, std::vector<uint8_t>& bytes) const;
    bool WriteBinary(const std::string& section, const std::string& entry, const std::vector<uint8_t>& bytes);
    // Removes an entry, or a whole section.
    bool Remove(const std::string& section, const std::string& entry);
    bool RemoveSection(const std::string& section);

    // One change of any number of entries: reads the file anew, lets edit
    // change what it holds and writes the result once, so that what another
    // program wrote since the last read stays beside the change. edit
    // returns false to write nothing. False when nothing was written: edit
    // declined, or the file could not be read or written (LastError says
    // why). The entries a change could not write wait, and every later
    // change (which edit sees with them) writes them too, until one is
    // written. The values read from now on are the file's with the change
    // and with those waiting.
    bool Update(const std::function<bool(IniFile&)>& edit);

    // Reads the file again (another program may have changed it), with the
    // changes still waiting to be written.
    void Reload();
    // Why the last write failed; empty after a good one.
    const std::string& LastError() const { return m_error; }
    // Told after every attempt to write the file: whether it was written
    // (when not, LastError says why).
    void SetWriteListener(std::function<void(bool written)> listener) { m_listener = std::move(listener); }

private:
    // Keeps the entries that differ between before and after as waiting.
    void KeepUnwritten(const IniFile& before, const IniFile& after);
    // Puts the waiting entries into file.
    void ApplyUnwritten(IniFile& file) const;

    std::string m_path;
    IniFile m_file;
    // The changes not yet in the file: entries with their new values, and
    // entries removed (their values unused).
    IniFile m_unwrittenValues;
    IniFile m_unwrittenRemovals;
    std::string m_error;
    std::function<void(bool)> m_listener;
};

// The name of the program's settings file in the config folder.
inline constexpr const char* kSettingsFileName = "qorven.ini";

// The settings in force: those installed, else the program's file in the
// config folder (made on first use).
Settings& Profile();
// Installs settings (not owned; null goes back to the program's file).
void SetProfile(Settings* settings);

} // namespace qv
