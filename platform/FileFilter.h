#pragma once
// The file choosers' filter lists, written as the platform wrote them:
// "text|pattern|text|pattern||", several patterns of one entry split by ';'
// ("文本文件(*.csv)|*.csv||"). What the choosers do with them that is not
// drawing: the entries, and the extension a name typed without one gets.
#include <string>
#include <vector>

namespace qv {

struct FileFilterEntry {
    std::string text;                  // what the list shows
    std::vector<std::string> patterns; // "*.csv", "*.*"
    bool operator==(const FileFilterEntry&) const = default;
};

// The entries in order; the list ends at an empty text or at a text without
// its pattern field. Blanks around patterns are dropped.
std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter);

// The extension (without the dot) a name typed without one gets: that of
// the entry's first pattern when it is "*.ext" with a plain ext, otherwise
// the default extension ("zrc", ".zrc" or "*.zrc"); empty when neither names
// one.
std::string ExtensionForFilter(const FileFilterEntry* entry, const std::string& defaultExtension);

// The path with ".ext" added when its file name has no extension (no '.'
// after the last '/') and ext is not empty.
std::string WithExtension(const std::string& path, const std::string& ext);

} // namespace qv
