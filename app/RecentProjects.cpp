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

// The list of entries MyFile1 to MyFile4 as read(entry) gives them: empty
// ones and repeats left out.
template <class Read> std::vector<std::string> ReadRecentList(const Read& read) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < RecentProjects::kSize; ++i) {
        std::string path = read(EntryName(i));
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace

std::vector<std::string> RecentProjects::ListOf(const IniFile& file) {
    return ReadRecentList(
        [&file](const std::string& entry) { return file.Get(kSection, entry).value_or(std::string()); });
}

void RecentProjects::Put(IniFile& file, const std::vector<std::string>& paths) {
    for (size_t i = 0; i < kSize; ++i) {
        if (i < paths.size())
            file.Set(kSection, EntryName(i), paths[i]);
        else
            file.Remove(kSection, EntryName(i));
    }
}

void RecentProjects::Load(Settings& settings) {
    m_settings = &settings;
    m_paths =
        ReadRecentList([&settings](const std::string& entry) { return settings.GetString(kSection, entry); });
}

void RecentProjects::Refresh() {
    if (!m_settings) return;
    m_settings->Reload();
    Load(*m_settings);
}

bool RecentProjects::Save(Settings& settings) const {
    return settings.Update([this](IniFile& file) {
        Put(file, m_paths);
        return true;
    });
}

void RecentProjects::Change(const std::function<void(std::vector<std::string>&)>& change) {
    // The change applies to the list as the file holds it now, which another
    // program may have changed since: its entries stay beside this one.
    bool applied = false;
    if (m_settings)
        m_settings->Update([&](IniFile& file) {
            m_paths = ListOf(file);
            change(m_paths);
            Put(file, m_paths);
            applied = true;
            return true;
        });
    if (!applied) change(m_paths);
}

void RecentProjects::Add(const std::string& path) {
    if (path.empty()) return;
    Change([&path](std::vector<std::string>& paths) {
        paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
        paths.insert(paths.begin(), path);
        if (paths.size() > kSize) paths.resize(kSize);
    });
}

void RecentProjects::Remove(size_t index) {
    if (index >= m_paths.size()) return;
    const std::string path = m_paths[index];
    Change([&path](std::vector<std::string>& paths) {
        paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    });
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
