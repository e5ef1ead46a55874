#include "app/PzSettingsStore.h"

#include <utility>

namespace qv {

PzSettingsStore::PzSettingsStore(std::string path, PzSettings& settings)
    : m_path(std::move(path)), m_settings(settings), m_written(settings) {}

bool PzSettingsStore::Load() {
    const bool read = ReadPzFile(m_path, m_settings);
    m_written = m_settings;
    return read;
}

bool PzSettingsStore::StoreIfChanged() {
    if (m_settings == m_written) return true;
    if (!WritePzFile(m_path, m_settings)) return false;
    m_written = m_settings;
    return true;
}

} // namespace qv
