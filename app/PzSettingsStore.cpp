/*
 * Keeps two snapshots beside the live settings, the values last read or written and those of the
 * last failed write, and compares with both before touching the disk.
 */
#include "app/PzSettingsStore.h"

#include <utility>

namespace qv {

PzSettingsStore::PzSettingsStore(std::string path, PzSettings& settings, WriteListener listener)
    : m_path(std::move(path)), m_settings(settings), m_written(settings), m_listener(std::move(listener)) {}

bool PzSettingsStore::Load() {
    const bool read = ReadPzFile(m_path, m_settings);
    // Taken even when the read fails, so what the settings then hold is not written until
    // something changes.
    m_written = m_settings;
    m_failed.reset();
    return read;
}

bool PzSettingsStore::StoreIfChanged() {
    if (m_settings == m_written) {
        // Back to what the file holds: a later change is a new one.
        m_failed.reset();
        return true;
    }
    if (m_settings == m_failed) return true;
    std::string reason;
    const bool written = WritePzFile(m_path, m_settings, &reason);
    if (written) {
        m_written = m_settings;
        m_failed.reset();
    } else {
        m_failed = m_settings;
    }
    if (m_listener) m_listener(written, reason);
    return written;
}

} // namespace qv
