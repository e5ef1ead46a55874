#pragma once
// A settings file of sections and entries:
//
//   [My Recent File List]
//   MyFile1=/home/user/a.zrc
//
// Names of sections and entries are found without regard to ASCII case and
// keep the case they were first written with; sections and entries keep
// their order. Values are bytes, held as given (code-page texts, paths):
// a backslash, a line break and blanks at either end are written escaped
// ("\\", "\n", "\r", "\s", "\t"), so every value reads back as it was.
// Lines starting with ';' or '#' are comments.
#include <optional>
#include <string>
#include <vector>

namespace qv {

class IniFile {
public:
    // Reads the file; a missing file reads as an empty one. False with a
    // reason when it exists but cannot be read.
    bool Load(const std::string& path, std::string* error = nullptr);
    // Writes the file through a temporary file of its own that is renamed
    // over it (ReplaceFileContent), so a failed write leaves the old file and
    // two writers never share a temporary file; the folder is made when
    // missing.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    void Parse(const std::string& text);
    std::string Serialise() const;

    std::optional<std::string> Get(const std::string& section, const std::string& entry) const;
    // False (and nothing changes) for a name the file cannot hold: an empty
    // one, or one with a line break, or a section name with ']' or an entry
    // name with '='.
    bool Set(const std::string& section, const std::string& entry, const std::string& value);
    void Remove(const std::string& section, const std::string& entry);
    void RemoveSection(const std::string& section);

    std::vector<std::string> Sections() const;
    std::vector<std::string> Entries(const std::string& section) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;

    std::vector<Section> m_sections;
};

} // namespace qv
