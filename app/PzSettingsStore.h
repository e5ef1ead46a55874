#pragma once
// PZ.DAT kept up to date while the program runs: the values are written
// whenever they differ from those last read or written, so that a program
// that ends without closing (a crash, a kill) still leaves the user's link
// choices and zoom factors behind. A write that fails is tried again at the
// next change, not at every call: the caller asks at every idle turn.
#include "core/services/PzSettings.h"

#include <functional>
#include <optional>
#include <string>

namespace qv {

class PzSettingsStore {
public:
    // Told after every attempt to write: whether the file was written, and
    // when not, why.
    using WriteListener = std::function<void(bool written, const std::string& reason)>;

    // The file and the settings it keeps (not owned).
    PzSettingsStore(std::string path, PzSettings& settings, WriteListener listener = {});

    // Reads the file into the settings; what it then holds counts as written.
    bool Load();
    // Writes the settings when they changed since the last read, write or
    // failed attempt. False only when a write was due and failed.
    bool StoreIfChanged();

private:
    std::string m_path;
    PzSettings& m_settings;
    PzSettings m_written;
    std::optional<PzSettings> m_failed; // the values of the last write that failed
    WriteListener m_listener;
};

} // namespace qv
