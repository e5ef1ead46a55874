#pragma once
// PZ.DAT kept up to date while the program runs: the values are written
// whenever they differ from those last read or written, so that a program
// that ends without closing (a crash, a kill) still leaves the user's link
// choices and zoom factors behind.
#include "core/services/PzSettings.h"

#include <string>

namespace qv {

class PzSettingsStore {
public:
    // The file and the settings it keeps (not owned).
    PzSettingsStore(std::string path, PzSettings& settings);

    // Reads the file into the settings; what it then holds counts as written.
    bool Load();
    // Writes the settings when they changed since the last read or write.
    // False only when a write was due and failed (it is tried again on the
    // next call).
    bool StoreIfChanged();

private:
    std::string m_path;
    PzSettings& m_settings;
    PzSettings m_written;
};

} // namespace qv
