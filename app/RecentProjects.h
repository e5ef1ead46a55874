#pragma once
// The recent-project list of the File menu: four paths, newest first, kept in
// the settings under "My Recent File List" as MyFile1 to MyFile4. Programs
// running at once share the list: a change applies to the list as the file
// holds it then.
#include <functional>
#include <string>
#include <vector>

namespace qv {

class IniFile;
class Settings;

class RecentProjects {
public:
    static constexpr size_t kSize = 4;
    static constexpr size_t kMaxShown = 30; // characters of a path in the menu
    static constexpr const char* kSection = "My Recent File List";

    // Reads the list from the settings and from then on writes it there
    // whenever it changes, with one write of the file, so that a program
    // that ends without closing still leaves it behind.
    void Load(Settings& settings);
    // Writes this list in place of the file's, with one write.
    bool Save(Settings& settings) const;
    // Reads the list anew as the settings file holds it now, with what
    // another program changed since: the list the File menu shows when it
    // opens.
    void Refresh();

    // Puts the path first; an entry with the same path moves up instead of
    // appearing twice, and the oldest falls off a full list. Once loaded,
    // the list is first read anew from the file, so that what another
    // program added stays.
    void Add(const std::string& path);
    // Removes the path shown at index (from the file's list too).
    void Remove(size_t index);
    const std::vector<std::string>& Paths() const { return m_paths; }

    // The menu text of entry index: "&1 " and the path (a shown path, see
    // ShownPath), shortened to its first folder, "..." and its file name
    // when longer than 30 characters; an '&' of the path doubled.
    std::string MenuText(size_t index) const;

private:
    static std::vector<std::string> ListOf(const IniFile& file);
    static void Put(IniFile& file, const std::vector<std::string>& paths);
    // Applies the change to the file's list and writes it, or to this list
    // alone when none was loaded or the file cannot be read.
    void Change(const std::function<void(std::vector<std::string>&)>& change);

    std::vector<std::string> m_paths;
    Settings* m_settings = nullptr; // where Load read the list (not owned)
};

// A path shortened for a menu: whole when it fits in maxChars characters;
// else its first folder, "..." and as many trailing folders as fit before the
// file name; else the file name alone.
std::string AbbreviatePath(const std::string& path, size_t maxChars);

} // namespace qv
