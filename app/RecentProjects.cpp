#include "app/RecentProjects.h"

#include "platform/CodePage.h"
#include "platform/Settings.h"

#include <algorithm>

namespace qv {

namespace {

std::string EntryName(size_t index) {
    return "MyFile" + std::to_string(index + 1);
}

// Characters, not bytes: a double-byte character counts once.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i, ++count)
        if (IsLeadByte(uint8_t(text[i])) && i + 1 < text.size()) ++i;
    return count;
}

} // namespace

void RecentProjects::Load(Settings& settings) {
    m_settings = &settings;
    m_paths.clear();
    for (size_t i = 0; i < kSize; ++i) {
        std::string path = settings.GetString(kSection, EntryName(i));
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(std::move(path));
    }
}

void RecentProjects::Save(Settings& settings) const {
    for (size_t i = 0; i < kSize; ++i) {
        if (i < m_paths.size())
            settings.WriteString(kSection, EntryName(i), m_paths[i]);
        else
            settings.Remove(kSection, EntryName(i));
    }
}

void RecentProjects::Add(const std::string& path) {
    if (path.empty()) return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > kSize) m_paths.resize(kSize);
    Store();
}

void RecentProjects::Remove(size_t index) {
    if (index >= m_paths.size()) return;
    m_paths.erase(m_paths.begin() + std::ptrdiff_t(index));
    Store();
}

void RecentProjects::Store() const {
    if (m_settings) Save(*m_settings);
}

std::string RecentProjects::MenuText(size_t index) const {
    if (index >= m_paths.size()) return {};
    return "&" + std::to_string(index + 1) + " " + AbbreviatePath(m_paths[index], kMaxShown);
}

std::string AbbreviatePath(const std::string& path, size_t maxChars) {
    if (CharacterCount(path) <= maxChars) return path;
    const size_t lastSlash = path.rfind('/');
    if (lastSlash == std::string::npos) return path;
    const std::string fileName = path.substr(lastSlash + 1);
    // The first folder: the root slash and the name after it.
    const size_t firstEnd = path.find('/', path[0] == '/' ? 1 : 0);
    const std::string head = path.substr(0, firstEnd + 1) + ".../";
    std::string tail = fileName;
    size_t cut = lastSlash;
    while (cut > firstEnd) {
        const size_t previous = path.rfind('/', cut - 1);
        if (previous == std::string::npos || previous < firstEnd) break;
        const std::string longer = path.substr(previous + 1, cut - previous) + tail;
        if (CharacterCount(head + longer) > maxChars) break;
        tail = longer;
        cut = previous;
    }
    if (CharacterCount(head + tail) <= maxChars && firstEnd < lastSlash) return head + tail;
    return fileName;
}

} // namespace qv
