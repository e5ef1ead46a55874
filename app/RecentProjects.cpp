#include "app/RecentProjects.h"

#include "platform/Settings.h"
#include "platform/ShownPath.h"

#include <algorithm>

namespace qv {

namespace {

std::string EntryName(size_t index) {
    return "MyFile" + std::to_string(index + 1);
}

// Characters, not bytes, of a path in the file system's bytes (UTF-8): the
// bytes that continue a character do not count.
size_t CharacterCount(const std::string& path) {
    return size_t(
        std::count_if(path.begin(), path.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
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
    // An '&' of the path is shown as one, not taken as the item's key.
    std::string shown;
    for (char c : AbbreviatePath(m_paths[index], kMaxShown))
        shown += c == '&' ? "&&" : std::string(1, c);
    return "&" + std::to_string(index + 1) + " " + ShownPath(shown);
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
