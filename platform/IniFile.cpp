/*
 * Holds settings as an ordered list of sections with ordered entries, and turns that list into
 * text and back. Load reads a file and hands its text to Parse, while Save passes the text of
 * Serialise to ReplaceFileContent; in between, Get, Set and the removals work on memory alone.
 * Parse and Serialise mirror each other through Unescape and Escape. Comments and lines that are
 * no entry are not stored, so a file that is loaded and saved comes back without them.
 */
#include "platform/IniFile.h"

#include "platform/ByteString.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

bool SameName(const std::string& a, const std::string& b) {
    return ToLower(a) == ToLower(b);
}

// A blank needs its escape only at an end of the value, because Parse trims the value before it
// unescapes it. The value " a b" is written as "\sa b", with the inner blank left alone.
std::string Escape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool edge = i == 0 || i + 1 == value.size();
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && edge)
            out += "\\s";
        else if (c == '\t' && edge)
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept as it stands; the test also
        // keeps the ++i below inside the text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 's':
            out += ' ';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default: // not an escape: kept as written
            out += '\\';
            out += text[i];
            break;
        }
    }
    return out;
}

// Accepts only names that Parse reads back unchanged. Parse trims names, so one with outer blanks
// would return as a different name, and forbidden is the character that ends the name in its line.
bool ValidName(const std::string& name, char forbidden) {
    return !name.empty() && name.find_first_of(std::string("\r\n") + forbidden) == std::string::npos &&
           Trim(name) == name;
}

} // namespace

// The pointer leads into m_sections, so it holds only until a section is added or removed.
IniFile::Section* IniFile::FindSection(const std::string& name) {
    for (Section& s : m_sections)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
    for (const Section& s : m_sections)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

void IniFile::Parse(const std::string& text) {
    m_sections.clear();
    // Stays null until the first section header, so entries standing before any header are
    // skipped.
    Section* current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            const std::string name = Trim(trimmed.substr(1, trimmed.size() - 2));
            // A header that repeats an earlier name, in whatever case, continues that section
            // instead of opening a second one, so lookups find the entries of both.
            current = FindSection(name);
            if (!current) {
                m_sections.push_back({name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them: "a=b=c" gives the
        // entry "a" with the value "b=c".
        const size_t eq = trimmed.find('=');
        if (!current || eq == std::string::npos) continue;
        const std::string entry = Trim(trimmed.substr(0, eq));
        if (entry.empty()) continue;
        bool seen = false;
        for (const auto& e : current->entries)
            seen = seen || SameName(e.first, entry);
        // The first of two entries of one name counts.
        if (!seen) current->entries.emplace_back(entry, Unescape(Trim(trimmed.substr(eq + 1))));
    }
}

std::string IniFile::Serialise() const {
    std::string out;
    for (const Section& s : m_sections) {
        if (!out.empty()) out += "\n";
        out += "[" + s.name + "]\n";
        for (const auto& [entry, value] : s.entries)
            out += entry + "=" + Escape(value) + "\n";
    }
    return out;
}

bool IniFile::Load(const std::string& path, std::string* error) {
    // Cleared before anything can fail, so a failed Load leaves no settings of an earlier file
    // behind.
    m_sections.clear();
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The reason alone: the message that reports it names the file.
        if (error) *error = FileErrorReason(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

bool IniFile::Save(const std::string& path, std::string* error) const {
    std::error_code ec;
    const fs::path target(path);
    // The result in ec is not examined here: without the folder no temporary file can be created
    // in it, and ReplaceFileContent reports that.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A settings file that is a link (a user's shared configuration) stays
    // one: the file it points to is replaced.
    return ReplaceFileContent(path, Serialise(), LinkAtPath::WriteThrough, error);
}

// An entry with an empty value gives an empty string, which differs from the nullopt of a missing
// entry.
std::optional<std::string> IniFile::Get(const std::string& section, const std::string& entry) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    for (const auto& [name, value] : s->entries)
        if (SameName(name, entry)) return value;
    return std::nullopt;
}

bool IniFile::Set(const std::string& section, const std::string& entry, const std::string& value) {
    // The first characters are refused because Parse would misread the line: ';' or '#' makes it a
    // comment, and an entry "[a" with the value "x]" would be written as "[a=x]", which reads as a
    // section header.
    if (!ValidName(section, ']') || !ValidName(entry, '=') || entry[0] == '[' || entry[0] == ';' ||
        entry[0] == '#')
        return false;
    Section* s = FindSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // An existing entry keeps its place and the spelling of its name; only the value changes.
    for (auto& [name, old] : s->entries)
        if (SameName(name, entry)) {
            old = value;
            return true;
        }
    s->entries.emplace_back(entry, value);
    return true;
}

// The section stays even when its last entry goes, and Serialise still writes its header;
// RemoveSection takes both away.
void IniFile::Remove(const std::string& section, const std::string& entry) {
    if (Section* s = FindSection(section))
        std::erase_if(s->entries, [&](const auto& e) { return SameName(e.first, entry); });
}

void IniFile::RemoveSection(const std::string& section) {
    std::erase_if(m_sections, [&](const Section& s) { return SameName(s.name, section); });
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> out;
    for (const Section& s : m_sections)
        out.push_back(s.name);
    return out;
}

std::vector<std::string> IniFile::Entries(const std::string& section) const {
    std::vector<std::string> out;
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            out.push_back(e.first);
    return out;
}

} // namespace qv
