#pragma once
// Texts as a file made for this program alone carries them: an undo step, a
// clipboard file, the autosave copy. Such a file goes through the writers of
// the project's formats, whose fields are measured in a code page's bytes,
// while a text in memory may hold characters no code page has. So a text of
// ASCII alone is written as it is and any other as a token of four bytes
// (0xFF and three bytes of its number, none of them NUL), which fits every
// field the formats give a text; the file carries the table of the tokens'
// texts beside it, and its reader puts every text back with each of its
// characters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

class TextTokenTable {
public:
    // The text as the file holds it: itself when it is ASCII alone, else
    // its token (one token for each distinct text).
    std::string Written(std::string_view text);
    // The text a field of the file holds: a token's text, any other field
    // as it is. Nothing for a token the table does not hold.
    std::optional<std::string> Read(std::string_view field) const;
    // Whether a field holds a token.
    static bool IsToken(std::string_view field);

    bool Empty() const { return m_texts.empty(); }
    // The table as bytes, and back; nothing for bytes that are no table.
    std::string Serialized() const;
    static std::optional<TextTokenTable> FromSerialized(std::string_view bytes);

private:
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, uint32_t> m_numbers;
};

} // namespace qv
