/*
 * Turns a chooser's filter string into entries and works out which extension a typed name gets.
 * The chosen entry and the default go through ExtensionForFilter, whose result, possibly empty,
 * suits WithExtension.
 */
#include "platform/FileFilter.h"

#include "platform/ByteString.h"

namespace qv {
namespace {

// A plain extension: letters, digits, '_' and '-' only.
bool IsPlainExtension(const std::string& ext) {
    if (ext.empty()) return false;
    for (char c : ext)
        if (!IsAsciiAlnum(c) && c != '_' && c != '-') return false;
    return true;
}

} // namespace

std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilterEntry> entries;
    const std::vector<std::string> fields = Split(filter, '|');
    // Fields are taken in pairs, so a last text without a pattern field is dropped.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty()) break;
        FileFilterEntry entry{fields[i], {}};
        for (const std::string& pattern : Split(fields[i + 1], ';')) {
            const std::string p = Trim(pattern);
            if (!p.empty()) entry.patterns.push_back(p);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ExtensionForFilter(const FileFilterEntry* entry, const std::string& defaultExtension) {
    if (entry && !entry->patterns.empty()) {
        const std::string& first = entry->patterns.front();
        // "*.csv" gives "csv"; "*.*" and "*.tar.gz" leave a character that is not plain and fall
        // through to the default.
        if (StartsWith(first, "*.") && IsPlainExtension(first.substr(2))) return first.substr(2);
    }
    std::string ext = Trim(defaultExtension);
    // The star goes before the dot, so "*.zrc", ".zrc" and "zrc" all end as "zrc".
    if (StartsWith(ext, "*")) ext.erase(0, 1);
    if (StartsWith(ext, ".")) ext.erase(0, 1);
    return IsPlainExtension(ext) ? ext : std::string();
}

std::string WithExtension(const std::string& path, const std::string& ext) {
    if (ext.empty() || path.empty() || path.back() == '/') return path;
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Searching from the name's start ignores dots in folders: "a.b/c" with "csv" becomes
    // "a.b/c.csv", while ".c" stays as it is.
    if (path.find('.', nameStart) != std::string::npos) return path;
    return path + "." + ext;
}

} // namespace qv
